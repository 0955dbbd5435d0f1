// The page's files: a copy of a File saved and downloaded, the question on
// leaving with saves not downloaded, and the failure screens of a roster
// that is short, gone or locked, with the failure numbers of the other hosts.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { after, before, test } = require('node:test');

const h = require('./page_harness');

const { sessions, golden } = h.expected;
const sample = h.fromHex(h.expected.sample);
let session;
before(async () => { session = await h.pageSession(); });
after(() => session.close());

// The new name saved into the page's copy, the pause over: the steps of the
// terminal's session up to its exit.
async function savedCopy() {
  const page = await session.open();
  const dialogs = [];
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.type());
    dialog.dismiss();
  });
  page.dialogs = dialogs;
  const { before: original, steps } = sessions.nameSaved;
  // A name other than the sample's, which the download must keep.
  await h.openCopy(page, h.fromHex(original), 'roster.bak');
  await h.waitForScreen(page, golden.start, 'the start screen');
  const exit = steps.findIndex((step) => step.key === 'A');
  await h.playSteps(page, steps.slice(0, exit));
  return page;
}

test('a roster without a writable file: the save changes the page\'s copy, Download ROSTER gives its bytes', async () => {
  const page = await savedCopy();
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  assert.equal(download.suggestedFilename(), 'roster.bak', 'the name of the file picked');
  const bytes = new Uint8Array(fs.readFileSync(await download.path()));
  h.sameBytes(bytes, h.fromHex(sessions.nameSaved.after), 'the download, against the terminal host\'s file');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the keyboard back on the screen');
  await h.playSteps(page, sessions.nameSaved.steps, sessions.nameSaved.steps.length - 2);
  await h.stateIs(page, 'ended');
});

test('leaving the page asks first while a save has not been downloaded, and not once it has', async () => {
  const page = await savedCopy();
  await page.close({ runBeforeUnload: true });
  for (let i = 0; i < 100 && page.dialogs.length === 0; ++i) await new Promise((r) => setTimeout(r, 20));
  assert.deepEqual(page.dialogs, ['beforeunload'], 'the question, answered: stay');
  assert.ok(!page.isClosed(), 'the page stays');

  await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const closed = page.waitForEvent('close');
  await page.close({ runBeforeUnload: true });
  await closed;
  assert.deepEqual(page.dialogs, ['beforeunload'], 'no second question');
});

// Holds the private file `name` open for writing from a worker, as another
// tab of the same site would: a lock that only a save meets.
function lockPrivateFile(page, name) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const source = `onmessage = async (e) => {
      const folder = await navigator.storage.getDirectory();
      self.held = await (await folder.getFileHandle(e.data)).createSyncAccessHandle();
      postMessage('held');
    };`;
    const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    worker.onmessage = () => resolve();
    worker.onerror = (e) => reject(new Error(e.message));
    worker.postMessage(name);
  }), name);
}

const failures = [
  { what: 'a file shorter than record 0', file: sample.slice(0, 78), keys: [], screen: golden.failure5Yellow, number: 5 },
  // Record 7 has 78 bytes: chosen after the editors' bright white is set.
  { what: 'record 7 of a short file', file: sample.slice(0, 736), keys: ['1', '7', 'Enter'], screen: golden.failure5White,
    number: 5 },
  { what: 'the file removed before the save', file: sample, keys: ['S'], screen: golden.failure53White, number: 53,
    meanwhile: (page) => page.evaluate(async () => (await navigator.storage.getDirectory()).removeEntry('ROSTER')) },
  { what: 'the file locked at the save', file: sample, keys: ['S'], screen: golden.failure75White, number: 75,
    meanwhile: (page) => lockPrivateFile(page, 'ROSTER') },
];

for (const c of failures) {
  test(`the failure screen: ${c.what}, failure ${c.number}`, async () => {
    const page = await session.open();
    const lines = [];
    page.on('console', (message) => { if (message.type() === 'warning') lines.push(message.text()); });
    await h.writePrivateFile(page, 'ROSTER', c.file);
    await h.openPrivateFile(page, 'ROSTER');
    // Keys typed before the first screen would be dropped, as typed ahead.
    if (c.keys.length) await h.waitForScreen(page, golden.start, 'the start screen');
    if (c.meanwhile) await c.meanwhile(page);
    for (const key of c.keys) await page.keyboard.press(key);
    await h.stateIs(page, 'ended');
    await h.waitForScreen(page, c.screen, 'the failure screen');
    assert.ok(await page.isVisible('#again'), 'Start again is offered');
    // The line the other hosts write on standard error goes to the console.
    assert.equal(lines.length, 1, lines.join('\n'));
    assert.match(lines[0], new RegExp(`^corvane: ROSTER\\.: .* \\(error ${c.number}\\)$`));
    if (!c.meanwhile || c.number === 75) {
      h.sameBytes(await h.readPrivateFile(page, 'ROSTER'), c.file, 'the file is as it was');
    }
    assert.deepEqual(page.errors, []);
  });
}
