// One key script typed on the web page in headless Chromium: the page's
// screen (text and colours, cell for cell) and the beeps its audio layer was
// asked for must equal what taxplan-replay prints for the same script.
//
// usage: node browser_test.js SITE REPLAY SCRIPT EDITION [SETTINGS]
// SETTINGS is the configuration file's text; the page gets the same settings
// as URL parameters, taxplan-replay the file on its drive C.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const harness = require('./harness');

// URL parameters for the settings a configuration line gives:
// "title flag,state name,state code,suite directory,unused,background".
function settingsQuery(line) {
  const [flag, state, code, , , background] = line.split(',');
  return new URLSearchParams({
    titlebox: flag === 'N' ? 'bw' : 'colour',
    state,
    code,
    background: background === 'Y' ? 'textured' : 'plain',
  }).toString();
}

async function main() {
  const [site, program, script, edition, settings] = process.argv.slice(2);
  let drives = null;
  let query = 'edition=' + edition;
  if (settings) {
    drives = fs.mkdtempSync(path.join(os.tmpdir(), 'taxplan-drives-'));
    fs.mkdirSync(path.join(drives, 'drive_c', 'VOK'), { recursive: true });
    fs.writeFileSync(path.join(drives, 'drive_c', 'VOK', 'CFIG.VOK'), settings + '\r\n');
    query += '&' + settingsQuery(settings);
  }
  const expected = harness.replay(program, script, edition, drives);
  const keys = harness.parseKeyScript(fs.readFileSync(script, 'utf8'));

  const failures = [];
  try {
    await harness.withBrowser(path.resolve(site), async (browser, url) => {
      const page = await harness.openPage(browser, url, query);
      for (const key of keys) await harness.pressKey(page, key);
      // Blinking cells (attribute bit 7) vanish in the off half of each blink.
      const blinks = expected.attrs.some((row) => /^(..)*[89A-F]/.test(row));
      if (blinks) {
        const off = await page.waitForFunction(() => {
          const span = document.querySelector('#screen.blink-off .k');
          return span && getComputedStyle(span).color;
        }, { timeout: 2000 }).then((handle) => handle.jsonValue(), () => 'never');
        if (off !== 'rgba(0, 0, 0, 0)') failures.push(`blinking cells in the off half of a blink: ${off}`);
      }
      const shown = await harness.readScreen(page);
      const state = await page.evaluate(() => ({ events: window.taxplanPage.events, ended: window.taxplanPage.ended }));

      for (let row = 0; row < 25; row++) {
        if (shown.text[row] !== expected.text[row]) {
          failures.push(`row ${row + 1} text:\n  page:   |${shown.text[row]}|\n  replay: |${expected.text[row]}|`);
        }
        if (shown.attrs[row] !== expected.attrs[row]) {
          failures.push(`row ${row + 1} colours:\n  page:   ${shown.attrs[row]}\n  replay: ${expected.attrs[row]}`);
        }
      }
      const pageEvents = JSON.stringify(state.events);
      const replayEvents = JSON.stringify(expected.events);
      if (pageEvents !== replayEvents) failures.push(`beeps and pauses:\n  page:   ${pageEvents}\n  replay: ${replayEvents}`);
      if (state.ended !== expected.ended) {
        failures.push(`the module ${expected.ended ? 'should have ended' : 'should still wait for a key'}`);
      }
      if (state.ended) {
        const note = await page.$eval('#ended', (element) => !element.hidden && element.textContent);
        if (!note || !note.includes('The module has ended')) failures.push('no note that the module has ended');
        // Its button starts a fresh module, back at the menu.
        await page.click('#restart');
        await page.waitForFunction(() => window.taxplanPage.waiting && !window.taxplanPage.ended);
        const again = await harness.readScreen(page);
        if (!again.text[2].includes('TAXES SUBMENU:')) failures.push('"Start again" did not bring the menu back');
        const hidden = await page.$eval('#ended', (element) => element.hidden);
        if (!hidden) failures.push('the note still shows after "Start again"');
      }
    });
  } finally {
    if (drives) fs.rmSync(drives, { recursive: true, force: true });
  }
  if (failures.length > 0) {
    console.log(`FAIL ${path.basename(script)} (${edition}):\n` + failures.join('\n'));
    process.exit(1);
  }
  console.log(`ok ${path.basename(script)} (${edition}): ${keys.length} keys, screen and beeps as taxplan-replay`);
}

harness.run(main);
