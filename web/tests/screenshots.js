// The README's pictures of the page: each key script of docs/screens typed
// on the page in headless Chromium, the screen element saved as web-NAME.png
// beside the script.
// usage: node screenshots.js SITE
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const harness = require('./harness');

async function main() {
  const site = path.resolve(process.argv[2]);
  const folder = path.resolve(__dirname, '../../docs/screens');
  await harness.withBrowser(site, async (browser, url) => {
    for (const name of ['menu', 'entr', 'itax', 'will']) {
      const script = path.join(folder, name + '.keys');
      const page = await harness.openPage(browser, url, 'zoom=2');
      for (const key of harness.parseKeyScript(fs.readFileSync(script, 'utf8'))) {
        await harness.pressKey(page, key);
      }
      // Blinking cells are pictured in their visible half.
      await page.evaluate(() => {
        window.taxplanPage.blinkFrozen = true;
        document.getElementById('screen').classList.remove('blink-off');
        document.activeElement.blur();
      });
      const screen = await page.$('#screen');
      await screen.screenshot({ path: path.join(folder, `web-${name}.png`) });
      await page.close();
      console.log(`docs/screens/web-${name}.png`);
    }
  });
}

harness.run(main);
