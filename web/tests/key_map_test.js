// The page's key map: browser key events to the keys the module gets, read
// from the page itself (typed characters by code, extended keys by PC scan
// code, Alt keys by character; none for keys left to the browser).
// usage: node key_map_test.js SITE
'use strict';

const path = require('node:path');
const harness = require('./harness');

const CASES = [
  // [event, expected]
  [{ key: 'a', code: 'KeyA' }, 'typed 97'],
  [{ key: 'A', code: 'KeyA', shiftKey: true }, 'typed 65'],
  [{ key: '$', code: 'Digit4', shiftKey: true }, 'typed 36'],
  [{ key: 'é', code: 'Quote' }, 'typed 233'],
  [{ key: 'Enter', code: 'Enter' }, 'typed 13'],
  [{ key: 'Escape', code: 'Escape' }, 'typed 27'],
  [{ key: 'Backspace', code: 'Backspace' }, 'typed 8'],
  [{ key: 'F1', code: 'F1' }, 'extended 59'],
  [{ key: 'F3', code: 'F3' }, 'extended 61'],
  [{ key: 'F10', code: 'F10' }, 'extended 68'],
  [{ key: 'ArrowUp', code: 'ArrowUp' }, 'extended 72'],
  [{ key: 'ArrowDown', code: 'ArrowDown' }, 'extended 80'],
  [{ key: 'ArrowLeft', code: 'ArrowLeft' }, 'extended 75'],
  [{ key: 'ArrowRight', code: 'ArrowRight' }, 'extended 77'],
  [{ key: 'PageUp', code: 'PageUp' }, 'extended 73'],
  [{ key: 'PageDown', code: 'PageDown' }, 'extended 81'],
  [{ key: 'Home', code: 'Home' }, 'extended 71'],
  [{ key: 'End', code: 'End' }, 'extended 79'],
  [{ key: 'Insert', code: 'Insert' }, 'extended 82'],
  [{ key: 'Delete', code: 'Delete' }, 'extended 83'],
  // The keypad: digits with Num Lock on, the PC's cursor keys with it off.
  [{ key: '8', code: 'Numpad8' }, 'typed 56'],
  [{ key: 'ArrowUp', code: 'Numpad8' }, 'extended 72'],
  [{ key: 'PageDown', code: 'Numpad3' }, 'extended 81'],
  [{ key: 'Clear', code: 'Numpad5' }, 'extended 76'],
  [{ key: '.', code: 'NumpadDecimal' }, 'typed 46'],
  [{ key: ',', code: 'NumpadDecimal' }, 'typed 46'],
  [{ key: 'Delete', code: 'NumpadDecimal' }, 'extended 83'],
  [{ key: '+', code: 'NumpadAdd' }, 'typed 43'],
  [{ key: '-', code: 'NumpadSubtract' }, 'typed 45'],
  [{ key: 'Enter', code: 'NumpadEnter' }, 'typed 13'],
  [{ key: 'x', code: 'KeyX', altKey: true }, 'alt 120'],
  [{ key: '5', code: 'Digit5', altKey: true }, 'alt 53'],
  // Left to the browser.
  [{ key: 'c', code: 'KeyC', ctrlKey: true }, 'none'],
  [{ key: 'v', code: 'KeyV', metaKey: true }, 'none'],
  [{ key: 'Tab', code: 'Tab' }, 'none'],
  [{ key: 'F12', code: 'F12' }, 'none'],
  [{ key: 'Shift', code: 'ShiftLeft', shiftKey: true }, 'none'],
];

async function main() {
  let failures = 0;
  await harness.withBrowser(path.resolve(process.argv[2]), async (browser, url) => {
    const page = await harness.openPage(browser, url, '');
    const got = await page.evaluate((events) => events.map((init) => {
      const encoded = window.taxplanPage.keyFor(new KeyboardEvent('keydown', init));
      if (encoded === null) return 'none';
      return ['typed', 'extended', 'alt'][encoded >> 16] + ' ' + (encoded & 0xffff);
    }), CASES.map(([event]) => event));
    CASES.forEach(([event, expected], i) => {
      if (got[i] !== expected) {
        failures++;
        console.log(`FAIL ${JSON.stringify(event)}: ${got[i]}, expected ${expected}`);
      }
    });
  });
  if (failures > 0) process.exit(1);
  console.log(`ok: ${CASES.length} key events`);
}

harness.run(main);
