// The web page's budgets, measured in headless Chromium from a local server:
// the first full screen after the page starts loading, a key to its drawn
// screen (median), and the size of each edition's wasm and js.
//
// usage: node web_bench.js SITE [--quick]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const harness = require('../../web/tests/harness');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => value.toFixed(1) + ' ms';

async function main() {
  const site = path.resolve(process.argv[2]);
  const quick = process.argv.includes('--quick');
  const loads = quick ? 2 : 15;
  const keyRounds = quick ? 5 : 100;

  await harness.withBrowser(site, async (browser, url) => {
    for (const edition of ['1992', '1991']) {
      // First full screen: the time from the start of loading (the
      // navigation) to the frame that shows the module's first screen.
      const firsts = [];
      for (let i = 0; i < loads; i++) {
        const page = await harness.openPage(browser, url, 'edition=' + edition);
        await page.waitForFunction(() => window.taxplanPage.firstScreenMs !== null);
        firsts.push(await page.evaluate(() => window.taxplanPage.firstScreenMs));
        await page.close();
      }

      // A key to its drawn screen: the bar moved on the menu, then lines and
      // pages of the ENTR list, from the key's event to the frame after the
      // module handed over the changed screen.
      const page = await harness.openPage(browser, url, 'edition=' + edition);
      await page.evaluate(() => { window.taxplanPage.keyToScreenMs = []; });
      for (let i = 0; i < keyRounds; i++) {
        await harness.pressKey(page, i % 2 ? 'ArrowUp' : 'ArrowDown');
      }
      await harness.pressKey(page, 'Home');
      await harness.pressKey(page, 'Enter');
      for (let i = 0; i < keyRounds; i++) {
        await harness.pressKey(page, ['ArrowDown', 'PageDown', 'ArrowUp', 'PageUp'][i % 4]);
      }
      await page.waitForFunction((n) => window.taxplanPage.keyToScreenMs.length >= n, {}, 2 * keyRounds);
      const keys = await page.evaluate(() => window.taxplanPage.keyToScreenMs);
      await page.close();

      const year = edition.slice(2);
      const wasm = fs.statSync(path.join(site, `taxplan${year}.wasm`)).size;
      const js = fs.statSync(path.join(site, `taxplan${year}.js`)).size;
      console.log(`taxplan${year}: first full screen median ${ms(median(firsts))}, slowest ${ms(Math.max(...firsts))} (${loads} loads)`);
      console.log(`taxplan${year}: key to drawn screen median ${ms(median(keys))}, slowest ${ms(Math.max(...keys))} (${keys.length} keys)`);
      console.log(`taxplan${year}: wasm ${wasm} + js ${js} = ${wasm + js} bytes (${((wasm + js) / 1048576).toFixed(2)} MiB)`);
    }
  });
}

harness.run(main);
