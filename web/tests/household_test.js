// The household in the web page, in headless Chromium: a household file
// opened (through the file input, or dropped on the page), the keys typed,
// "Save household" downloading what taxplan-replay --household writes over
// the same file after the same keys, "Save report" what taxplan-calc
// --format report gives for that file; a file of several households with
// one picked; a refused file changing nothing; a settings change keeping
// the household; the leave-page prompt only while something is not saved.
//
// usage: node household_test.js SITE REPLAY CALC EDITION CASE
// CASE: open-save, pick, refused, settings, leave
'use strict';

const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const harness = require('./harness');

// A household file as a spreadsheet saves one: semicolons, CRLF line ends,
// the filing status as its number and a fraction of a dollar.
const SMITH = 'ID;Filing_Status;exemptions;age_blind;wages_taxpayer;8\r\nsmith;1;1;0;30000;250.4\r\n';
// Three households, as the example file holds them.
const FAMILIES = fs.readFileSync(path.join(__dirname, '../../examples/households.csv'));
// The wages made 48,500 and the first income item 1,250, in the ENTR list.
const CHANGE_KEYS = '<Enter> <Home> <PgDn> <Down><Down><Down><Down> <Enter> 48500 <Enter> <Down> <Enter> 1250 <Enter>';
// A new household: single, one exemption, wages of 45,000.
const NEW_KEYS = '<Enter><PgDn><Enter><Space><Down><Down><Down><Down><Enter>1<Enter><Down><Enter>n<Enter>' +
  'n<Enter><Down><Down><Down><Down><Down><Down><Enter>45000<Enter>';
const MAIN_KEYS = '<Esc> m <Enter>';
// ENTR, down to the wages: the filing status, exemptions and wages in view.
const ENTR_KEYS = '<Enter> <Home> <PgDn> <Down><Down><Down><Down>';

const [site, replayArgument, calcArgument, edition, testCase] = process.argv.slice(2);
const replayProgram = path.resolve(replayArgument);
const calcProgram = path.resolve(calcArgument);
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'taxplan-household-'));
const failures = [];
const expect = (what, good) => { if (!good) failures.push(what); };
const expectSame = (what, page, expected) => {
  const a = Buffer.from(page);
  const b = Buffer.from(expected);
  if (!a.equals(b)) failures.push(`${what}:\n  page:     ${JSON.stringify(a.toString('latin1'))}\n  expected: ${JSON.stringify(b.toString('latin1'))}`);
};

function write(name, bytes) {
  fs.writeFileSync(path.join(folder, name), bytes);
  return path.join(folder, name);
}

// What taxplan-replay --household leaves in a copy of the file after the
// keys (MAIN ending the module), its messages, and its last screen.
function replayOver(name, bytes, keys, options = []) {
  const own = path.join(folder, 'replay');
  fs.rmSync(own, { recursive: true, force: true });
  fs.mkdirSync(own);
  const file = path.join(own, name);
  fs.writeFileSync(file, bytes);
  const run = spawnSync(replayProgram, ['--edition', edition, ...options, '--household', name, '-'],
    { cwd: own, input: keys });
  return {
    status: run.status,
    errors: run.stderr.toString('utf8').split('\n').filter(Boolean).map((line) => line.replace(/^taxplan-replay: /, '')),
    screen: run.stdout.toString('utf8').split('\n').slice(1, 26),
    file: fs.existsSync(file) ? fs.readFileSync(file) : null,
  };
}

function calcReport(bytes) {
  const file = write('calc.csv', bytes);
  return execFileSync(calcProgram, ['--edition', edition, '--format', 'report', file]);
}

async function typeKeys(page, keys) {
  for (const key of harness.parseKeyScript(keys)) await harness.pressKey(page, key);
}

// Waits until a module started after `starts` others waits for its first key.
async function started(page, starts) {
  await page.waitForFunction(
    (n) => window.taxplanPage.starts > n && window.taxplanPage.waiting && !window.taxplanPage.ended,
    { timeout: 20000 }, starts);
}
const starts = (page) => page.evaluate(() => window.taxplanPage.starts);
const message = (page) => page.$eval('#household-message', (element) => (element.hidden ? '' : element.textContent));

// Opens a household file through the file input, as "Open household…" does.
async function upload(page, file) {
  const input = await page.$('#household-file');
  await input.uploadFile(file);
}

// Drops a file on the page, as from a file manager.
async function drop(page, name, bytes) {
  await page.evaluate((fileName, content) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(content)], fileName, { type: 'text/csv' }));
    const target = document.getElementById('screen');
    target.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    target.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, name, Array.from(bytes));
}

async function openPage(browser, url) {
  return harness.openPage(browser, url, 'edition=' + edition);
}

// An opened file, keys, "Save household" against replay's file; the same
// after MAIN; "Save report" against taxplan-calc on the saved file.
async function openAndSave(browser, url, downloads) {
  const page = await openPage(browser, url);
  const before = await starts(page);
  await upload(page, write('smith.csv', SMITH));
  await started(page, before);
  expect('nothing changed yet', !(await page.evaluate(() => window.taxplanPage.changed)));
  expect('the file is named below the screen', (await page.$eval('#household-name', (e) => e.textContent)) === 'smith.csv');

  // Untouched, the file is saved as it is.
  await page.click('#save-household');
  const untouched = await downloads.next();
  expect(`the download's name: ${untouched.name}`, untouched.name === 'smith.csv');
  expectSame('an untouched household saved', untouched.bytes, SMITH);

  await typeKeys(page, CHANGE_KEYS);
  expect('the household changed', await page.evaluate(() => window.taxplanPage.changed));
  const expected = replayOver('smith.csv', SMITH, CHANGE_KEYS + MAIN_KEYS);
  expect(`replay: ${expected.errors}`, expected.status === 0 && expected.file !== null);
  await page.click('#save-household');
  const saved = await downloads.next();
  expect(`the download's name: ${saved.name}`, saved.name === 'smith.csv');
  expectSame('the household saved after the keys', saved.bytes, expected.file);
  expect('saved, nothing is left to save', !(await page.evaluate(() => window.taxplanPage.changed)));

  // MAIN ends the module; the household stays, to be saved or reported.
  await typeKeys(page, MAIN_KEYS);
  expect('MAIN ended the module', await page.evaluate(() => window.taxplanPage.ended));
  await page.click('#save-household');
  expectSame('the household saved after MAIN', (await downloads.next()).bytes, expected.file);
  await page.click('#save-report');
  const report = await downloads.next();
  expect(`the report's name: ${report.name}`, report.name === 'smith-report.txt');
  expectSame('the report', report.bytes, calcReport(saved.bytes));
  expect('the report has the wages', report.bytes.toString('utf8').includes('Wages or Salary Income             48,500'));

  // "Start again" starts with the household as it stands.
  const again = await starts(page);
  await page.click('#restart');
  await started(page, again);
  await typeKeys(page, ENTR_KEYS);
  const shown = await harness.readScreen(page);
  expect('ENTR shows the wages after "Start again"', shown.text.some((row) => row.includes('Wages or Salary Income              48,500')));
  const replayed = replayOver('saved.csv', saved.bytes, ENTR_KEYS);
  expectSame('ENTR after "Start again"', shown.text.join('\n'), replayed.screen.join('\n'));
}

// A file of several households: the ids offered, one picked, its row saved.
async function pickOne(browser, url, downloads) {
  const page = await openPage(browser, url);
  const before = await starts(page);
  await upload(page, write('households.csv', FAMILIES));
  await page.waitForSelector('#household-pick:not([hidden])');
  const ids = await page.$$eval('#household-ids button', (buttons) => buttons.map((b) => b.textContent));
  expect(`the ids offered: ${ids}`, JSON.stringify(ids) === JSON.stringify(['smith', 'jones, anne', 'lee']));
  expect('no module started before the pick', (await starts(page)) === before);
  await (await page.$$('#household-ids button'))[1].click();
  await started(page, before);
  expect('the picker is gone', await page.$eval('#household-pick', (e) => e.hidden));

  await typeKeys(page, CHANGE_KEYS);
  const expected = replayOver('households.csv', FAMILIES, CHANGE_KEYS + MAIN_KEYS, ['--id', 'jones, anne']);
  expect(`replay: ${expected.errors}`, expected.status === 0 && expected.file !== null);
  await page.click('#save-household');
  const saved = await downloads.next();
  expect(`the download's name: ${saved.name}`, saved.name === 'households.csv');
  expectSame('the picked household saved in its row', saved.bytes, expected.file);
}

// A file the reader refuses: its message below the screen, the screen and
// the household as they were. A report of a household not complete is
// refused with its column and rule.
async function refusedFile(browser, url, downloads) {
  const page = await openPage(browser, url);
  await typeKeys(page, '<Enter><PgDn><Enter><Space>');
  const screen = await harness.readScreen(page);
  const startsBefore = await starts(page);

  const bad = 'id;filing_status;exemptions;age_blind;bogus\nx;single;1;0;1\n';
  const expected = replayOver('bad.csv', bad, MAIN_KEYS);
  expect('replay refuses the file', expected.status === 1);
  // With something entered and not saved, the page asks before it opens another.
  const asked = [];
  page.on('dialog', async (dialog) => {
    asked.push(dialog.message());
    await dialog.accept();
  });
  await drop(page, 'bad.csv', Buffer.from(bad));
  await page.waitForSelector('#household-message:not([hidden])');
  expectSame('the message', await message(page), expected.errors.join('\n'));
  expectSame('asked first', asked.join('|'), 'The household entered has not been saved. Open bad.csv in its place?');
  expect('no module started', (await starts(page)) === startsBefore);
  expectSame('the screen', (await harness.readScreen(page)).text.join('\n'), screen.text.join('\n'));
  // The module goes on with what was entered.
  await typeKeys(page, '<Esc>');
  expect('the household entered is still there', await page.evaluate(() => window.taxplanPage.changed));

  // The filing status given, not the exemptions: no report, and why.
  const shownBefore = await message(page);
  await page.click('#save-report');
  await page.waitForFunction((m) => document.getElementById('household-message').textContent !== m, {}, shownBefore);
  expectSame('the report refused', await message(page),
    'No report: the household cannot be computed yet: column exemptions: has no value');

  // Uploaded, the same file is refused the same way.
  await upload(page, write('bad.csv', bad));
  await page.waitForFunction((m) => document.getElementById('household-message').textContent === m, {},
    expected.errors.join('\n'));
  expect('asked again', asked.length === 2);
  expect('no module started by the upload', (await starts(page)) === startsBefore);
  expect('nothing downloaded', downloads.pending() === 0);
}

// Other settings and the other edition: the module starts again with the
// household entered, which ENTR shows; it is still to be saved.
async function settingsKeep(browser, url, downloads) {
  const page = await openPage(browser, url);
  await typeKeys(page, NEW_KEYS);
  const other = edition === '1992' ? '1991' : '1992';
  const before = await starts(page);
  await page.select('#controls select[name=edition]', other);
  await page.$eval('#controls input[name=state]', (input) => { input.value = 'Texas'; });
  await page.click('#controls button[type=submit]');
  await started(page, before);
  expect('the address has the settings', (await page.evaluate(() => location.search)).includes('state=Texas'));
  expect('the household is still to be saved', await page.evaluate(() => window.taxplanPage.changed));
  await typeKeys(page, ENTR_KEYS);
  const shown = await harness.readScreen(page);
  expect('ENTR shows the wages', shown.text.some((row) => row.includes('Wages or Salary Income              45,000')));
  expect('ENTR shows a single filer', shown.text.some((row) => /Single +X/.test(row)));

  await page.click('#save-household');
  const saved = await downloads.next();
  expect(`a new household's file is named for the edition: ${saved.name}`, saved.name === `household-${other}.csv`);
  expect('its id is the file name', saved.bytes.toString('latin1').includes(`\nhousehold-${other},single,1,`));
  const replayed = spawnSync(replayProgram, ['--edition', other, '--household', write('saved.csv', saved.bytes), '-'],
    { input: ENTR_KEYS, encoding: 'utf8' });
  expectSame('ENTR after the restart', shown.text.join('\n'), replayed.stdout.split('\n').slice(1, 26).join('\n'));
}

// The leave-page prompt: not after keys that change nothing, after keys
// that do, not once saved; nothing of the household kept in the browser.
async function leavePrompt(browser, url, downloads) {
  // Closes the page as a reload or a closed tab would; whether it asked.
  async function asksToLeave(page) {
    const asked = new Promise((resolve) => {
      page.once('dialog', async (dialog) => {
        const kind = dialog.type();
        await dialog.accept();
        resolve(kind === 'beforeunload');
      });
      page.once('close', () => resolve(false));
    });
    await page.close({ runBeforeUnload: true });
    return asked;
  }
  async function stored(page) {
    return page.evaluate(async () => localStorage.length + sessionStorage.length +
      (indexedDB.databases ? (await indexedDB.databases()).length : 0));
  }

  const untouched = await openPage(browser, url);
  await typeKeys(untouched, '<Down><Up><Enter><Down><Esc>');
  expect('no prompt after keys that change nothing', !(await asksToLeave(untouched)));

  const typed = await openPage(browser, url);
  await typeKeys(typed, NEW_KEYS);
  expect('nothing kept in the browser', (await stored(typed)) === 0);
  expect('the prompt after typing', await asksToLeave(typed));

  const saved = await openPage(browser, url);
  await typeKeys(saved, NEW_KEYS);
  await saved.click('#save-household');
  await downloads.next();
  expect('nothing kept in the browser once saved', (await stored(saved)) === 0);
  expect('no prompt once saved', !(await asksToLeave(saved)));
}

const CASES = { 'open-save': openAndSave, pick: pickOne, refused: refusedFile, settings: settingsKeep, leave: leavePrompt };

async function main() {
  if (!CASES[testCase]) throw new Error('no case ' + testCase);
  try {
    await harness.withBrowser(path.resolve(site), async (browser, url) => {
      const downloads = await harness.catchDownloads(browser);
      try {
        await CASES[testCase](browser, url, downloads);
      } finally {
        downloads.close();
      }
    });
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  if (failures.length > 0) {
    console.log(`FAIL household ${testCase} (${edition}):\n` + failures.join('\n'));
    process.exit(1);
  }
  console.log(`ok household ${testCase} (${edition})`);
}

harness.run(main);
