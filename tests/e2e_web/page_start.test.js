// The page's start and end, served from 127.0.0.1 and opened from disk:
// the sample's record screen and the last screen after the exit against the
// terminal's golden screens, nothing fetched, the start view by keyboard.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { pathToFileURL } = require('node:url');

const h = require('./page_harness');

let session;
before(async () => { session = await h.pageSession(); });
after(() => session.close());

test('the sample roster: the record screen, then A and Y leave the last screen and Start again', async () => {
  const page = await session.open();
  await page.evaluate(() => corvane.openSample());
  await h.waitForScreen(page, h.expected.golden.start, 'the start screen');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the keyboard is on the screen');
  assert.equal(await page.evaluate(() => document.getElementById('screen').dataset.state), 'running');
  // A click beside the screen leaves the keys with it.
  await page.mouse.click(1, 1);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the keyboard stays on the screen');

  await page.keyboard.press('A');
  await page.keyboard.press('Y');
  await h.stateIs(page, 'ended');
  await h.waitForScreen(page, h.expected.golden.exited, 'the last screen');
  assert.ok(await page.isVisible('#again'), 'Start again is offered');

  await page.click('#again');
  assert.ok(await page.isVisible('#start'), 'back at the start view');
  assert.ok(await page.isHidden('#editor'));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'open');
  assert.deepEqual(page.errors, []);
  // One self-contained file: the page asked the server for nothing else.
  assert.deepEqual(session.server.requests.filter((url) => url !== '/favicon.ico'), ['/corvane.html']);
});

test('opened from file://, the start view with the keyboard alone starts the sample', async () => {
  const page = await session.open(pathToFileURL(h.pagePath).href);
  const fetched = [];
  page.on('request', (request) => fetched.push(request.url()));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'open', 'Open roster has the focus');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'sample');
  await page.keyboard.press('Enter');
  await h.waitForScreen(page, h.expected.golden.start, 'the start screen');
  // The prompt area is read out: the command awaited leaves it blank, a
  // question fills it.
  await page.keyboard.press('2');
  await h.waitFor(page, 'the name question announced',
    () => document.getElementById('announce').textContent === 'Please name this pilot: [35 char max]');
  assert.deepEqual(fetched, []);
  assert.deepEqual(page.errors, []);
});

test('the start view\'s ways in: Open roster opens what the picker picks, a roster dropped on the page opens', async () => {
  const page = await session.open();
  const sample = h.fromHex(h.expected.sample);
  // A test cannot answer the browser's picker: it answers with a private file.
  await h.writePrivateFile(page, 'ROSTER', sample);
  await page.evaluate(() => {
    window.pickerCalls = 0;
    window.showOpenFilePicker = async () => {
      window.pickerCalls += 1;
      return [await (await navigator.storage.getDirectory()).getFileHandle('ROSTER')];
    };
  });
  await page.click('#open');
  await h.waitForScreen(page, h.expected.golden.start, 'the start screen of the file picked');
  assert.equal(await page.evaluate(() => window.pickerCalls), 1);

  // A drop without a file handle (as Firefox and Safari give it) opens a copy.
  const dropped = await session.open();
  const renamed = Uint8Array.from(sample);
  renamed.set(Buffer.from('Dropped Pilot\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'), 1);
  await dropped.evaluate((hex) => {
    const bytes = Uint8Array.from(hex.match(/../g), (b) => parseInt(b, 16));
    const data = new DataTransfer();
    data.items.add(new File([bytes], 'ROSTER.'));
    document.getElementById('drop').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
  }, Buffer.from(renamed).toString('hex'));
  await h.waitFor(dropped, 'the dropped roster\'s record 0',
    () => document.getElementById('screen').children[6].textContent.startsWith('2.  Name   Dropped Pilot'));
  assert.equal(await dropped.evaluate(() => document.getElementById('screen').dataset.state), 'running');
});
