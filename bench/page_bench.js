// page_bench: measures the browser page, corvane.html, in Debian's Chromium
// (headless, driven by Playwright, served from 127.0.0.1), and prints the
// figures as a Markdown section that scripts/bench adds to
// docs/performance.md.
//
//   node bench/page_bench.js [--page PATH] [--rounds N] [--edits N] [--idle-seconds S]
//
// - First screen: from the navigation's start to the first complete screen
//   shown (the frame and record 0 of the sample, the command line on row
//   21: in the DOM, then the end of the first frame the browser renders
//   after it), beside a floor: a static page holding the same screen as HTML
//   (the page's own DOM at its first screen, its scripts taken out), in the
//   same browser, the two taking turns in each round, a fresh context each
//   time; a ratio per round. The moment the screen is in the DOM is reported
//   too, but the floor's comes while its HTML is parsed, before any style,
//   layout or paint, so the two are not the same moment of a load.
// - The page's size, and of it the WebAssembly and the script.
// - Key to repaint: from the keydown event to the screen's DOM changed, and
//   to the next frame after it; the DOM updates (mutation observer batches:
//   the changes made in one task) of each settled screen.
// - Idle: while the editor waits for a key, the page's main-thread task
//   time, the timers and animation frames it asks for, and the renderers'
//   CPU time, beside the floor's.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const { launch, serve } = require('../tests/support/chromium');

function options(argv) {
  const o = { page: path.resolve(__dirname, '../build-web/corvane.html'), rounds: 15, edits: 10, idleSeconds: 10 };
  const names = { '--page': 'page', '--rounds': 'rounds', '--edits': 'edits', '--idle-seconds': 'idleSeconds' };
  for (let i = 0; i < argv.length; i += 2) {
    const name = names[argv[i]];
    if (!name || i + 1 >= argv.length) throw new Error(`usage: page_bench.js ${Object.keys(names).map((n) => `[${n} V]`).join(' ')}`);
    o[name] = name === 'page' ? path.resolve(argv[i + 1]) : Number(argv[i + 1]);
  }
  return o;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const fixed = (v, d) => v.toFixed(d);
const met = (ok) => (ok ? 'met' : '**not met**');
const kB = (bytes) => bytes / 1000;
const progress = (what) => process.stderr.write(`page_bench: ${what}\n`);

// Before the page's scripts: the moment the first complete screen is in the
// DOM, the end of the first frame rendered after it (a task queued from the
// frame's animation callback runs once the frame is done), and (where
// `start`) the sample opened as soon as the page is parsed, as a click on
// "Try it on invented pilots" would.
function firstScreenProbe(start) {
  const complete = () => {
    const screen = document.getElementById('screen');
    return !!screen && screen.children.length === 25 && screen.children[0].textContent.includes('Corvane Editor') &&
      screen.children[20].textContent.includes('[S]ave');
  };
  new MutationObserver((_, observer) => {
    if (window.benchFirstScreen === undefined && complete()) {
      window.benchFirstScreen = performance.now();
      requestAnimationFrame(() => setTimeout(() => { window.benchFirstShown = performance.now(); }, 0));
      observer.disconnect();
    }
  }).observe(document, { childList: true, subtree: true, characterData: true });
  if (start) document.addEventListener('DOMContentLoaded', () => corvane.openSample());
}

async function firstScreen(browser, url, start) {
  const context = await browser.newContext();
  await context.addInitScript(firstScreenProbe, start);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.benchFirstShown !== undefined, null, { timeout: 10000 });
  const times = await page.evaluate(() => ({ dom: window.benchFirstScreen, shown: window.benchFirstShown }));
  await context.close();
  return times;
}

// The floor: the page as it shows its first screen, without its scripts.
async function floorPage(browser, url) {
  const context = await browser.newContext();
  await context.addInitScript(firstScreenProbe, true);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.benchFirstScreen !== undefined);
  const html = await page.evaluate(() => {
    document.querySelectorAll('script').forEach((script) => script.remove());
    return `<!doctype html>\n${document.documentElement.outerHTML}`;
  });
  await context.close();
  return html;
}

async function measureFirstScreens(browser, server, o) {
  const page = [], floor = [], ratios = [], pageDom = [], floorDom = [], domRatios = [];
  for (let round = 0; round < o.rounds; ++round) {
    // Each goes first in every other round.
    const order = round % 2 ? ['floor', 'page'] : ['page', 'floor'];
    const times = {};
    for (const which of order) {
      times[which] = await firstScreen(browser, server.url(`/${which === 'page' ? 'corvane' : 'floor'}.html`),
        which === 'page');
    }
    page.push(times.page.shown);
    floor.push(times.floor.shown);
    ratios.push(times.page.shown / times.floor.shown);
    pageDom.push(times.page.dom);
    floorDom.push(times.floor.dom);
    domRatios.push(times.page.dom / times.floor.dom);
  }
  return { page, floor, ratios, dom: { page: pageDom, floor: floorDom, ratios: domRatios } };
}

// The WebAssembly is gzipped, then base64 text, in the page.
function pageParts(html) {
  const text = html.toString('utf8');
  const wasm = /<script id="corvane-wasm" type="application\/gzip">([^<]*)<\/script>/.exec(text);
  const base64 = wasm ? wasm[1].length : 0;
  const gzipped = wasm ? Buffer.from(wasm[1], 'base64') : Buffer.alloc(0);
  const scripts = [...text.matchAll(/<script>([\s\S]*?)<\/script>/g)].reduce((n, m) => n + Buffer.byteLength(m[1]), 0);
  return { total: html.length, base64, gzipped: gzipped.length, wasm: wasm ? zlib.gunzipSync(gzipped).length : 0,
           script: scripts };
}

// Each keydown and the screen's DOM updates after it: the mutation
// observer's batches (the changes made in one task) that change a row or the
// cursor, each with the time of the next frame; those before the first key
// made the first screen. (The start of a run also sets #screen's state and
// size, which is no picture.)
function keyProbe() {
  window.benchKeys = [];
  window.benchFirstUpdates = 0;
  document.addEventListener('keydown', (e) => {
    window.benchKeys.push({ key: e.key, down: performance.now(), updates: [] });
  }, true);
  document.addEventListener('DOMContentLoaded', () => {
    const screen = document.getElementById('screen');
    const pictured = (record) => record.target !== screen || record.type !== 'attributes' ||
      record.attributeName.startsWith('data-cursor');
    new MutationObserver((records) => {
      if (!records.some(pictured)) return;
      const key = window.benchKeys[window.benchKeys.length - 1];
      if (!key) {
        window.benchFirstUpdates += 1;
        return;
      }
      const update = { at: performance.now() };
      key.updates.push(update);
      requestAnimationFrame(() => { update.frame = performance.now(); });
    }).observe(screen, { childList: true, subtree: true, characterData: true, attributes: true });
  });
}

const rowText = (page, row) => page.evaluate((r) => document.getElementById('screen').children[r - 1].textContent, row);

async function settled(page, what, predicate, argument, quiet = 150) {
  await page.waitForFunction(predicate, argument, { timeout: 10000, polling: 5 }).catch(async () => {
    throw new Error(`${what}: not shown; row 22: "${await rowText(page, 22)}"`);
  });
  await page.waitForTimeout(quiet);
}

const rowHas = ([row, text]) => document.getElementById('screen').children[row - 1].textContent.includes(text);
const rowBlank = (row) => document.getElementById('screen').children[row - 1].textContent.trim() === '';

async function measureKeys(browser, server, o) {
  const context = await browser.newContext();
  // The observer first: the sample's start may show the first screen at once.
  await context.addInitScript(keyProbe);
  await context.addInitScript(firstScreenProbe, true);
  const page = await context.newPage();
  await page.goto(server.url('/corvane.html'));
  await page.waitForFunction(() => window.benchFirstScreen !== undefined);
  await page.waitForTimeout(100);
  const firstUpdates = await page.evaluate(() => window.benchFirstUpdates);
  const names = [];
  const step = async (name, key, what, predicate, argument, quiet) => {
    names.push(name);
    await page.keyboard.press(key);
    await settled(page, what, predicate, argument, quiet);
  };
  for (let edit = 0; edit < o.edits; ++edit) {
    await step('score question: "5"', '5', 'the score question', rowHas, [22, 'Enter score:']);
    const digits = String(1000000 + edit * 1234);
    for (let i = 0; i < digits.length; ++i) {
      await step('a digit of the score, echoed', digits[i], 'the digit', rowHas, [22, `Enter score: ${digits.slice(0, i + 1)}`]);
    }
    await step('Enter: question cleared, record redrawn', 'Enter', 'the record', rowBlank, 22);
  }
  // The save: the confirmation, and after the pause the prompt area cleared.
  await step('save: "S", the confirmation and the clear after the pause', 'S', 'the confirmation', rowHas,
    [22, 'Roster record saved successfully']);
  await settled(page, 'the clear after the pause', rowBlank, 22, 300);
  const keys = await page.evaluate(() => window.benchKeys);
  await context.close();
  return { steps: keys.map((key, i) => ({ name: names[i], key })), firstUpdates };
}

// While the editor waits for a key: the page's main-thread task time, the
// timers and frames asked for, and the renderers' CPU (10 ms steps).
function idleProbe() {
  window.benchAsked = { timers: 0, frames: 0 };
  for (const name of ['setTimeout', 'setInterval']) {
    const original = window[name];
    window[name] = function (...args) { window.benchAsked.timers += 1; return original.apply(this, args); };
  }
  const frame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (...args) { window.benchAsked.frames += 1; return frame.apply(this, args); };
}

async function measureIdle(browser, server, o, which) {
  const context = await browser.newContext();
  await context.addInitScript(firstScreenProbe, which === 'page');
  await context.addInitScript(idleProbe);
  const page = await context.newPage();
  await page.goto(server.url(`/${which === 'page' ? 'corvane' : 'floor'}.html`));
  await page.waitForFunction(() => window.benchFirstScreen !== undefined);
  await page.waitForTimeout(1000);
  const cdp = await context.newCDPSession(page);
  const system = await browser.newBrowserCDPSession();
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const renderers = async () => (await system.send('SystemInfo.getProcessInfo')).processInfo
    .filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
  const before = { metrics: await metrics(), asked: await page.evaluate(() => ({ ...window.benchAsked })), cpu: await renderers() };
  await new Promise((resolve) => setTimeout(resolve, o.idleSeconds * 1000));
  const after = { metrics: await metrics(), asked: await page.evaluate(() => ({ ...window.benchAsked })), cpu: await renderers() };
  await context.close();
  return {
    task: (after.metrics.TaskDuration - before.metrics.TaskDuration) * 1000,
    script: (after.metrics.ScriptDuration - before.metrics.ScriptDuration) * 1000,
    timers: after.asked.timers - before.asked.timers,
    frames: after.asked.frames - before.asked.frames,
    renderers: (after.cpu - before.cpu) * 1000,
  };
}

function report(o, r) {
  const out = [];
  const line = (text = '') => out.push(text);
  const first = median(r.first.ratios);
  const ratioRange = `${fixed(Math.min(...r.first.ratios), 2)} to ${fixed(Math.max(...r.first.ratios), 2)}`;
  const byStep = new Map();
  for (const { name, key } of r.keys.steps) {
    if (!byStep.has(name)) byStep.set(name, []);
    byStep.get(name).push(key);
  }
  const mostUpdates = Math.max(...r.keys.steps.map(({ name, key }) =>
    key.updates.length - (name.startsWith('save') ? 1 : 0)));
  const idle = r.idle.page;

  line('## In a browser');
  line();
  line(`Measured by \`scripts/bench\` (\`bench/page_bench.js\`): \`${path.relative(process.cwd(), o.page)}\` in ` +
    `${r.browserVersion}, headless, driven by Playwright, the page served from 127.0.0.1 by the bench itself, ` +
    'the sample roster opened as soon as the page is parsed (`corvane.openSample()`, as the start view\'s ' +
    'button does). Medians; the targets are goals for this report, never checked by a test.');
  line();
  line('### Targets');
  line();
  line('| target | this run | |');
  line('|---|---|---|');
  line(`| first screen shown <= 2 x the floor's time (median of the rounds' ratios) | ${fixed(first, 2)} (${o.rounds} rounds: ${ratioRange}) | ${met(first <= 2)} |`);
  line(`| corvane.html <= 250 kB | ${fixed(kB(r.size.total), 1)} kB | ${met(kB(r.size.total) <= 250)} |`);
  line(`| one DOM update per settled screen | ${r.keys.firstUpdates} for the first screen, at most ${mostUpdates} for any later one | ${met(r.keys.firstUpdates === 1 && mostUpdates <= 1)} |`);
  line(`| 0 CPU while waiting for a key: no script run, no timer, no animation frame | ${fixed(idle.script, 3)} ms of script in ${o.idleSeconds} s, ${idle.timers} timers, ${idle.frames} animation frames (main-thread tasks ${fixed(idle.task, 3)} ms, the floor's ${fixed(r.idle.floor.task, 3)} ms) | ${met(idle.script === 0 && idle.timers === 0 && idle.frames === 0)} |`);
  line();
  line('### First screen');
  line();
  line('From the navigation\'s start to the first complete screen shown (the frame and record 0 with the ' +
    'command line on row 21 in the DOM, and the first frame the browser renders after it done), against a ' +
    'floor: a static page holding the same screen as HTML (the page\'s own DOM at its first screen with its ' +
    'scripts taken out: the same styles, rows and spans), which only has to be parsed and rendered. ' +
    `${o.rounds} rounds, the two taking turns (each first in every other round), each load in a fresh browser ` +
    'context; a ratio per round. The moment the screen is in the DOM is given too; the floor\'s comes while ' +
    'its HTML is parsed, before any style, layout or paint, where the page has laid itself out to fit the ' +
    'window by then, so the two are not the same moment of a load and the target is held to the screen shown.');
  line();
  const domFirst = median(r.first.dom.ratios);
  line('| page | size (kB) | shown, median (ms) | 90th percentile (ms) | page / floor, median of the rounds | in the DOM, median (ms) | page / floor |');
  line('|---|---:|---:|---:|---:|---:|---:|');
  line(`| corvane.html | ${fixed(kB(r.size.total), 1)} | ${fixed(median(r.first.page), 1)} | ${fixed(percentile(r.first.page, 90), 1)} | ${fixed(first, 2)} | ${fixed(median(r.first.dom.page), 1)} | ${fixed(domFirst, 2)} |`);
  line(`| the floor | ${fixed(kB(r.size.floor), 1)} | ${fixed(median(r.first.floor), 1)} | ${fixed(percentile(r.first.floor, 90), 1)} | | ${fixed(median(r.first.dom.floor), 1)} | |`);
  line();
  line(`| round | ${r.first.ratios.map((_, i) => i + 1).join(' | ')} | median |`);
  line(`|---|${r.first.ratios.map(() => '---:').join('|')}|---:|`);
  line(`| page (ms) | ${r.first.page.map((v) => fixed(v, 1)).join(' | ')} | ${fixed(median(r.first.page), 1)} |`);
  line(`| floor (ms) | ${r.first.floor.map((v) => fixed(v, 1)).join(' | ')} | ${fixed(median(r.first.floor), 1)} |`);
  line(`| ratio | ${r.first.ratios.map((v) => fixed(v, 2)).join(' | ')} | ${fixed(first, 2)} |`);
  line(`| ratio in the DOM | ${r.first.dom.ratios.map((v) => fixed(v, 2)).join(' | ')} | ${fixed(domFirst, 2)} |`);
  line();
  line('### Size');
  line();
  line('| part | kB |');
  line('|---|---:|');
  line(`| corvane.html | ${fixed(kB(r.size.total), 1)} |`);
  line(`| of it the WebAssembly, gzipped, as base64 text (gzipped: ${fixed(kB(r.size.gzipped), 1)} kB; inflated: ${fixed(kB(r.size.wasm), 1)} kB) | ${fixed(kB(r.size.base64), 1)} |`);
  line(`| of it the script | ${fixed(kB(r.size.script), 1)} |`);
  line(`| of it the rest: the page's HTML and styles | ${fixed(kB(r.size.total - r.size.base64 - r.size.script), 1)} |`);
  line();
  line('### Key to repaint');
  line();
  line(`${o.edits} score edits ("5", seven digits, Enter) and a save in one page: from the keydown event to the ` +
    'screen\'s DOM changed, and to the next animation frame after that change (when the browser paints it); ' +
    'the DOM updates are the mutation observer\'s batches, the changes made in one task, between the key and ' +
    'the settled screen (the save\'s are two screens: the confirmation, and after the pause the clear).');
  line();
  line('| key | times | to the DOM, median (ms) | 90th pct (ms) | to the next frame, median (ms) | DOM updates (most) |');
  line('|---|---:|---:|---:|---:|---:|');
  for (const [name, keys] of byStep) {
    const dom = keys.map((k) => k.updates[0].at - k.down);
    const frame = keys.map((k) => (k.updates[0].frame || k.updates[0].at) - k.down);
    line(`| ${name} | ${keys.length} | ${fixed(median(dom), 3)} | ${fixed(percentile(dom, 90), 3)} | ${fixed(median(frame), 1)} | ${Math.max(...keys.map((k) => k.updates.length))} |`);
  }
  line();
  line('### Idle');
  line();
  line(`While the editor waits ${o.idleSeconds} s for a key after its first screen (one second after it): the ` +
    'page\'s main-thread task and script time (DevTools\' performance metrics), the timers and animation frames ' +
    'it asked for, and the CPU time of the browser\'s renderer processes (in 10 ms steps), beside the floor\'s.');
  line();
  line('| page | main-thread tasks (ms) | of them script (ms) | timers | animation frames | renderers\' CPU (ms) |');
  line('|---|---:|---:|---:|---:|---:|');
  for (const [name, m] of [['corvane.html', r.idle.page], ['the floor', r.idle.floor]]) {
    line(`| ${name} | ${fixed(m.task, 3)} | ${fixed(m.script, 3)} | ${m.timers} | ${m.frames} | ${fixed(m.renderers, 0)} |`);
  }
  line();
  line(`This run: \`node bench/page_bench.js --rounds ${o.rounds} --edits ${o.edits} --idle-seconds ${o.idleSeconds}\` ` +
    `on ${os.cpus()[0].model.trim()}, ${os.cpus().length} CPUs, load average when it began ${r.load}.`);
  line();
  return out.join('\n');
}

async function main() {
  const o = options(process.argv.slice(2));
  const page = fs.readFileSync(o.page);
  const r = { load: os.loadavg().map((v) => fixed(v, 2)).join(', '), size: pageParts(page) };
  const browser = await launch();
  try {
    r.browserVersion = `Chromium ${browser.version()}`;
    const files = { '/corvane.html': page };
    const server = await serve(files);
    try {
      files['/floor.html'] = Buffer.from(await floorPage(browser, server.url('/corvane.html')));
      r.size.floor = files['/floor.html'].length;
      progress('first screen');
      r.first = await measureFirstScreens(browser, server, o);
      progress('keys');
      r.keys = await measureKeys(browser, server, o);
      progress('idle');
      r.idle = { page: await measureIdle(browser, server, o, 'page'), floor: await measureIdle(browser, server, o, 'floor') };
    } finally {
      await server.close();
    }
  } finally {
    await browser.close();
  }
  process.stdout.write(report(o, r));
}

main().catch((e) => {
  process.stderr.write(`page_bench: ${e.stack || e}\n`);
  process.exit(1);
});
