// What the page's end-to-end tests share: Debian's Chromium driven by
// Playwright and the page served from 127.0.0.1 by the test itself
// (support/chromium.js), the page's screen read from its DOM (web-page.md's
// surface and nothing else) and compared cell by cell with the terminal
// host's screens, and rosters handed in as files of the origin's private
// file system.
//
//   CORVANE_PAGE                   build-web/corvane.html
//   CORVANE_CHROMIUM               the browser (default: chromium on PATH)
//   CORVANE_EXPECTED_SCREENS       the JSON of web_expected_screens (default
//                                  build/tests/e2e_web/expected_screens.json)
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { launch, serve } = require('../support/chromium');

const root = path.resolve(__dirname, '../..');
const pagePath = process.env.CORVANE_PAGE || path.join(root, 'build-web/corvane.html');
const expected = JSON.parse(fs.readFileSync(
  process.env.CORVANE_EXPECTED_SCREENS || path.join(root, 'build-web/tests/e2e_web/expected_screens.json'), 'utf8'));

// Beeps are counted as the oscillators that start.
function countBeeps() {
  window.corvaneTestBeeps = 0;
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function (...args) {
    window.corvaneTestBeeps += 1;
    return start.apply(this, args);
  };
}

// A browser, the server, and a fresh context (its own private file system)
// with the page loaded for each test.
async function pageSession() {
  const browser = await launch();
  const server = await serve({ '/corvane.html': fs.readFileSync(pagePath) });
  const contexts = [];
  return {
    server,
    async open(url = server.url('/corvane.html')) {
      const context = await browser.newContext();
      contexts.push(context);
      await context.addInitScript(countBeeps);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e));
      await page.goto(url);
      page.errors = errors;
      return page;
    },
    async close() {
      for (const context of contexts) await context.close();
      await browser.close();
      await server.close();
    },
  };
}

// The screen as the page shows it: each row's cells from its spans (glyph,
// fN and bM), the cursor from #screen's data attributes.
function readScreen(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    const digit = (span, letter) => {
      const match = new RegExp(`(?:^|\\s)${letter}(\\d+)(?:\\s|$)`).exec(span.className || '');
      return match ? Number(match[1]).toString(16) : '?';
    };
    const text = [], fg = [], bg = [];
    for (const row of screen.children) {
      let glyphs = '', fore = '', back = '';
      for (const node of row.childNodes) {
        // A cell outside a span has no colour: '?' shows it.
        const isSpan = node.nodeType === Node.ELEMENT_NODE && node.tagName === 'SPAN';
        for (const glyph of node.textContent) {
          glyphs += glyph;
          fore += isSpan ? digit(node, 'f') : '?';
          back += isSpan ? digit(node, 'b') : '?';
        }
      }
      text.push(glyphs);
      fg.push(fore);
      bg.push(back);
    }
    const d = screen.dataset;
    return {
      text, fg, bg,
      cursor: [Number(d.cursorRow), Number(d.cursorCol)],
      visible: d.cursorVisible === 'true',
      state: d.state,
    };
  });
}

const cells = (row) => Array.from(row);

function screenText(image) {
  return image.text.map((row, i) => `${String(i + 1).padStart(2)} |${row}|`).join('\n') +
    `\ncursor ${image.cursor.join(',')} ${image.visible ? 'shown' : 'hidden'}`;
}

// What differs between the page's screen and the expected one: every cell,
// a blank by its background alone (a blank's foreground is seen nowhere, and
// the terminal does not resend it), and the cursor (a hidden one's place
// only where both screens keep it). '' when they are alike.
function screenDifference(actual, wanted) {
  if (actual.text.length !== wanted.text.length) {
    return `the page has ${actual.text.length} rows, expected ${wanted.text.length}`;
  }
  for (let r = 0; r < wanted.text.length; ++r) {
    const [glyphs, fore, back] = [cells(actual.text[r]), cells(actual.fg[r]), cells(actual.bg[r])];
    const [want, wantFore, wantBack] = [cells(wanted.text[r]), cells(wanted.fg[r]), cells(wanted.bg[r])];
    if (glyphs.length !== want.length) {
      return `row ${r + 1} has ${glyphs.length} cells, expected ${want.length}\n${screenText(actual)}`;
    }
    for (let c = 0; c < want.length; ++c) {
      const blank = glyphs[c] === ' ' && want[c] === ' ';
      if (glyphs[c] === want[c] && back[c] === wantBack[c] && (blank || fore[c] === wantFore[c])) continue;
      return `row ${r + 1} differs first at column ${c + 1}: '${glyphs[c]}' ${fore[c]}/${back[c]}, ` +
        `expected '${want[c]}' ${wantFore[c]}/${wantBack[c]}\n` +
        `  expected |${wanted.text[r]}|\n           |${wanted.fg[r]}|\n           |${wanted.bg[r]}|\n` +
        `  actual   |${actual.text[r]}|\n           |${actual.fg[r]}|\n           |${actual.bg[r]}|\n` +
        `the page's screen:\n${screenText(actual)}`;
    }
  }
  if (wanted.cursorCounts === false) return '';
  const placeCounts = actual.visible || wanted.visible || wanted.placed;
  if (actual.visible !== wanted.visible ||
      (placeCounts && actual.cursor.join() !== wanted.cursor.join())) {
    return `the cursor is at ${actual.cursor.join(',')} ${actual.visible ? 'shown' : 'hidden'}, expected ` +
      `${wanted.cursor.join(',')} ${wanted.visible ? 'shown' : 'hidden'}\nthe page's screen:\n${screenText(actual)}`;
  }
  return '';
}

// Until the page shows `wanted`; a time-out fails with what differs.
async function waitForScreen(page, wanted, what, timeout = 5000) {
  const until = Date.now() + timeout;
  for (;;) {
    const difference = screenDifference(await readScreen(page), wanted);
    if (!difference) return;
    if (Date.now() > until) assert.fail(`${what}: ${difference}`);
    await page.waitForTimeout(15);
  }
}

async function waitFor(page, what, predicate, argument, timeout = 5000) {
  try {
    await page.waitForFunction(predicate, argument, { timeout, polling: 15 });
  } catch (e) {
    assert.fail(`${what}: not within ${timeout} ms\nthe page's screen:\n${screenText(await readScreen(page))}`);
  }
}

const stateIs = (page, state) =>
  waitFor(page, `data-state ${state}`, (s) => document.getElementById('screen').dataset.state === s, state);

const beeps = (page) => page.evaluate(() => window.corvaneTestBeeps);

// Presses each step's key and waits for the terminal host's screen after it,
// and for as many beeps as the terminal rang bells. Every session ends with
// its last key: the terminal host then hands the terminal back and puts its
// cursor at the start of the row below, where the shell's prompt goes, while
// the page leaves it where the program did; there the cells are compared.
async function playSteps(page, steps, from = 0) {
  let rung = await beeps(page);
  for (let i = from; i < steps.length; ++i) {
    const step = steps[i];
    const what = `step ${i + 1}, ${step.key === null ? 'the pause after the save' : `key ${step.key}`}`;
    if (step.key !== null) await page.keyboard.press(step.key);
    const ends = i === steps.length - 1;
    await waitForScreen(page, ends ? { ...step.screen, cursorCounts: false } : step.screen, what);
    rung += step.bells;
    await waitFor(page, `${what}: ${rung} beeps in all`, (n) => window.corvaneTestBeeps >= n, rung);
    assert.equal(await beeps(page), rung, `${what}: beeps`);
  }
}

const fromHex = (hex) => Uint8Array.from(hex.match(/../g), (b) => parseInt(b, 16));
const toHex = (bytes) => Buffer.from(bytes).toString('hex');

// The bytes as a file of the origin's private file system.
function writePrivateFile(page, name, bytes) {
  return page.evaluate(async ([name, hex]) => {
    const folder = await navigator.storage.getDirectory();
    const handle = await folder.getFileHandle(name, { create: true });
    const stream = await handle.createWritable();
    await stream.write(Uint8Array.from(hex.match(/../g) || [], (b) => parseInt(b, 16)));
    await stream.close();
  }, [name, toHex(bytes)]);
}

async function readPrivateFile(page, name) {
  return fromHex(await page.evaluate(async (name) => {
    const folder = await navigator.storage.getDirectory();
    const file = await (await folder.getFileHandle(name)).getFile();
    return Array.from(new Uint8Array(await file.arrayBuffer()), (b) => b.toString(16).padStart(2, '0')).join('');
  }, name));
}

// Hands the page the private file `name`, as the "Open roster" button hands
// it the file picked.
function openPrivateFile(page, name) {
  return page.evaluate(async (name) => {
    const folder = await navigator.storage.getDirectory();
    await corvane.openHandle(await folder.getFileHandle(name));
  }, name);
}

// A file of the roster's bytes picked through <input type=file>: the page
// holds its own copy.
function openCopy(page, bytes, name = 'ROSTER') {
  return page.evaluate(([hex, name]) => {
    const bytes = Uint8Array.from(hex.match(/../g), (b) => parseInt(b, 16));
    return corvane.openFile(new File([bytes], name));
  }, [toHex(bytes), name]);
}

// The offsets where two files differ, for a readable failure.
function sameBytes(actual, wanted, what) {
  const differing = [];
  for (let i = 0; i < Math.max(actual.length, wanted.length) && differing.length < 20; ++i) {
    if (actual[i] !== wanted[i]) {
      differing.push(`offset ${i} (record ${Math.floor(i / 94)}): ${actual[i]}, expected ${wanted[i]}`);
    }
  }
  assert.ok(actual.length === wanted.length && differing.length === 0,
    `${what}: ${actual.length} bytes, expected ${wanted.length}\n${differing.join('\n')}`);
}

module.exports = {
  expected, fromHex, pagePath, pageSession, readScreen, waitForScreen, waitFor, stateIs, beeps, playSteps,
  writePrivateFile, readPrivateFile, openPrivateFile, openCopy, sameBytes,
};
