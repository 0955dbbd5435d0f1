// Whole sessions on the page, key by key against the terminal host's
// screens for the same keys (web_expected_screens): every editor once and a
// save into a file of the origin's private file system, read back byte by
// byte; the break in its two keys; the beeps.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');

const h = require('./page_harness');

const { sessions } = h.expected;
let session;
before(async () => { session = await h.pageSession(); });
after(() => session.close());

const bytesNow = async (page) => Uint8Array.from(await page.evaluate(async () => Array.from(await corvane.bytes())));

test('every editor once, a save into the file in place, another record, the end: as on the terminal', async () => {
  const page = await session.open();
  const { before: original, steps, after: saved } = sessions.everyEditor;
  const file = h.fromHex(original);
  await h.writePrivateFile(page, 'ROSTER', file);
  await h.openPrivateFile(page, 'ROSTER');
  await h.waitForScreen(page, h.expected.golden.start, 'the start screen');

  await h.playSteps(page, steps);
  await h.stateIs(page, 'ended');

  // The file as the terminal host left its own: record 0's bytes written at
  // offset 0, the size and every other byte as they were.
  const written = await h.readPrivateFile(page, 'ROSTER');
  h.sameBytes(written, h.fromHex(saved), 'the file after the session, against the terminal host\'s');
  assert.equal(written.length, file.length, 'the size is unchanged');
  h.sameBytes(written.subarray(94), file.subarray(94), 'every byte after record 0');
  assert.notDeepEqual(written.subarray(0, 94), file.subarray(0, 94), 'record 0 was saved');
  assert.deepEqual(page.errors, []);
});

test('Ctrl+C inside a typed answer ends at once, nothing saved', async () => {
  const page = await session.open();
  const { before: original, steps, after: left } = sessions.breakInAnswer;
  await page.evaluate(() => corvane.openSample());
  await h.waitForScreen(page, h.expected.golden.start, 'the start screen');
  await h.playSteps(page, steps);
  await h.stateIs(page, 'ended');
  const { cursor, visible } = await h.readScreen(page);
  assert.deepEqual([cursor, visible], [[22, 16], true], 'the cursor stays behind the answer "12"');
  h.sameBytes(await bytesNow(page), h.fromHex(left), 'the roster after the break');
  assert.equal(left, original);
});

test('Ctrl+Break at the command step ends at the next key, which is not acted on', async () => {
  const page = await session.open();
  const { steps, after: left, before: original } = sessions.breakAtCommand;
  await page.evaluate(() => corvane.openSample());
  await h.waitForScreen(page, h.expected.golden.start, 'the start screen');
  await h.playSteps(page, steps.slice(0, -1));
  assert.equal(await page.evaluate(() => document.getElementById('screen').dataset.state), 'running',
    'the break waits for the next key');
  await h.playSteps(page, steps, steps.length - 1);
  await h.stateIs(page, 'ended');
  h.sameBytes(await bytesNow(page), h.fromHex(left), 'the roster after the break');
  assert.equal(left, original);
});

test('Ctrl+C with text selected on the page is the browser\'s Copy: the editor goes on', async () => {
  const page = await session.open();
  await page.evaluate(() => corvane.openSample());
  await h.waitForScreen(page, h.expected.golden.start, 'the start screen');
  await page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('screen').children[0]);
    window.getSelection().addRange(range);
  });
  await page.keyboard.press('Control+c');
  await page.evaluate(() => window.getSelection().removeAllRanges());
  // Had it been the break, this key would end the run.
  await page.keyboard.press('A');
  await h.waitFor(page, 'the exit question',
    () => document.getElementById('screen').children[21].textContent.startsWith('Have you saved?'));
  assert.equal(await page.evaluate(() => document.getElementById('screen').dataset.state), 'running');
  await page.keyboard.press('Y');
  await h.waitForScreen(page, h.expected.golden.exited, 'the last screen');
});

test('refused keys held down: at most four 800 Hz beeps of 250 ms sound or wait, in turn; the next sounds once they are done', async () => {
  const page = await session.open();
  await page.evaluate(() => corvane.openSample());
  await h.waitForScreen(page, h.expected.golden.start, 'the start screen');
  await page.evaluate(() => {
    window.tones = [];
    const { start, stop } = OscillatorNode.prototype;
    OscillatorNode.prototype.start = function (when) {
      window.tones.push({ frequency: this.frequency.value, start: when });
      return start.call(this, when);
    };
    OscillatorNode.prototype.stop = function (when) {
      window.tones[window.tones.length - 1].stop = when;
      return stop.call(this, when);
    };
  });
  for (let i = 0; i < 10; ++i) await page.keyboard.press('x');
  await h.waitFor(page, 'four beeps', () => window.corvaneTestBeeps >= 4);
  await page.waitForTimeout(50);
  assert.equal(await h.beeps(page), 4, 'ten refused keys in well under a beep\'s 250 ms');
  const tones = await page.evaluate(() => window.tones);
  tones.forEach((tone, i) => {
    assert.equal(tone.frequency, 800);
    assert.ok(Math.abs(tone.stop - tone.start - 0.25) < 1e-6, `beep ${i + 1} lasts 250 ms`);
    if (i > 0) assert.ok(Math.abs(tone.start - tones[i - 1].stop) < 1e-6, `beep ${i + 1} follows the one before`);
  });
  await page.waitForTimeout(1100);
  await page.keyboard.press('x');
  await h.waitFor(page, 'a fifth beep', () => window.corvaneTestBeeps >= 5);
});
