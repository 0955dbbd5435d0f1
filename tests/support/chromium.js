// Debian's Chromium driven by Playwright (playwright-core, from npm ci),
// and pages served from 127.0.0.1 by the process itself: what the page's
// end-to-end tests (tests/e2e_web) and the benchmark (bench/page_bench.js)
// share. Playwright's own browsers are never used.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('playwright-core');

function onPath(name) {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, name);
    if (folder && fs.existsSync(candidate)) return candidate;
  }
  throw new Error(`${name} is not on PATH: install Debian's chromium, or set CORVANE_CHROMIUM`);
}

// CORVANE_CHROMIUM, or chromium on PATH, headless; as root it runs only
// without its sandbox.
function launch() {
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({
    executablePath: process.env.CORVANE_CHROMIUM || onPath('chromium'),
    args: asRoot ? ['--no-sandbox'] : [],
  });
}

// Serves `files` ({'/name.html': bytes}) on 127.0.0.1 at a free port; every
// request is noted, so that a caller can tell that a page fetched nothing
// else.
async function serve(files) {
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    const body = files[request.url];
    if (!body) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: (name) => `http://127.0.0.1:${server.address().port}${name}`,
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

module.exports = { launch, serve };
