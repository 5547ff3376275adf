// What the browser tests, the benchmark and the pictures share: a static
// server for the page, the system Chromium driven headless, key scripts typed
// on the page's keyboard, and the page's screen read back as text and colours.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
};

// Serves the files of one folder on 127.0.0.1 at a free port.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(folder, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': MIME[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// The system Chromium, headless, in a fresh profile; never a downloaded browser.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'taxplan-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
      '--autoplay-policy=no-user-gesture-required',
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The keys of a taxplan-replay key script as the browser names them: "<Name>"
// a named key, "<N>" the character with code N, anything else typed one
// character at a time; "#" starts a comment.
const NAMED = {
  Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab', Space: ' ',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  PgUp: 'PageUp', PgDn: 'PageDown', Home: 'Home', End: 'End', Ins: 'Insert', Del: 'Delete',
};
for (let f = 1; f <= 10; f++) NAMED['F' + f] = 'F' + f;

function parseKeyScript(text) {
  const keys = [];
  for (const line of text.split('\n')) {
    const hash = line.indexOf('#');
    const code = hash < 0 ? line : line.slice(0, hash);
    for (const token of code.split(/\s+/).filter(Boolean)) {
      let rest = token;
      while (rest.length > 0) {
        const named = /^<([A-Za-z0-9]+)>/.exec(rest);
        if (named && named[1] in NAMED) {
          keys.push(NAMED[named[1]]);
        } else if (named && /^[0-9]+$/.test(named[1]) && Number(named[1]) >= 32 && Number(named[1]) < 127) {
          keys.push(String.fromCharCode(Number(named[1])));
        } else if (named) {
          throw new Error(`the key ${named[0]} cannot be typed on a browser's keyboard`);
        }
        if (named) {
          rest = rest.slice(named[0].length);
        } else {
          keys.push(rest[0]);
          rest = rest.slice(1);
        }
      }
    }
  }
  return keys;
}

// Opens the page and waits until the module waits for its first key.
async function openPage(browser, url, query) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.setViewport({ width: Number(process.env.TAXPLAN_VIEW_WIDTH || 1280), height: Number(process.env.TAXPLAN_VIEW_HEIGHT || 900) });
  await page.goto(url + (query ? '?' + query : ''));
  await page.waitForFunction(() => window.taxplanPage && (window.taxplanPage.waiting || window.taxplanPage.ended));
  return page;
}

// Types one key and waits until the module has taken it and waits again (or has ended).
async function pressKey(page, key) {
  const before = await page.evaluate(() => window.taxplanPage.waits);
  await page.keyboard.press(key);
  await page.waitForFunction(
    (waits) => {
      const p = window.taxplanPage;
      return p.ended || (p.waiting && p.waits > waits && p.queue.length === 0);
    },
    { polling: 5, timeout: 20000 },
    before,
  );
}

// The screen as the page shows it: 25 rows of 80 characters, and for each cell
// the attribute byte its colours stand for (VGA palette, blink bit 7).
async function readScreen(page) {
  return page.evaluate(() => {
    const palette = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500',
      '#aaaaaa', '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55',
      '#ffffff'];
    const hex = (colour) => {
      const m = /rgba?\((\d+), (\d+), (\d+)/.exec(colour);
      return m ? '#' + m.slice(1, 4).map((v) => Number(v).toString(16).padStart(2, '0')).join('') : colour;
    };
    const screen = document.getElementById('screen');
    window.taxplanPage.blinkFrozen = true;
    screen.classList.remove('blink-off');
    const text = [];
    const attrs = [];
    for (const row of screen.children) {
      let line = '';
      let attrLine = '';
      for (const span of row.children) {
        const style = getComputedStyle(span);
        const fg = palette.indexOf(hex(style.color));
        const bg = palette.indexOf(hex(style.backgroundColor));
        const blink = span.classList.contains('k') ? 128 : 0;
        const attr = fg < 0 || bg < 0 || bg > 7 ? -1 : blink | (bg << 4) | fg;
        const cell = attr < 0 ? '??' : attr.toString(16).toUpperCase().padStart(2, '0');
        for (const ch of span.textContent) {
          line += ch;
          attrLine += cell;
        }
      }
      text.push(line);
      attrs.push(attrLine);
    }
    return { text, attrs };
  });
}

// What taxplan-replay prints for a key script: the beeps and pauses, the last
// screen's text and attributes, and whether the module still waits.
function replay(program, script, edition, drives) {
  const args = ['--edition', edition, '--screens', 'last', '--attrs', '--events'];
  if (drives) args.push('--drives', drives);
  const out = execFileSync(program, [...args, script], { encoding: 'utf8' });
  const lines = out.split('\n');
  const header = lines.indexOf('== screen 1');
  if (header < 0) throw new Error('taxplan-replay printed no screen:\n' + out);
  const events = lines.slice(0, header).filter(Boolean).map((line) => {
    const [kind, first, second] = line.split(' ');
    return kind === 'beep'
      ? { kind, frequency: Number(first), ticks: Number(second) }
      : { kind, seconds: Number(first) };
  });
  return {
    events,
    text: lines.slice(header + 1, header + 26),
    attrs: lines.slice(header + 26, header + 51),
    ended: lines[header + 51] === '== end: exit',
  };
}

// The files the pages of a browser download, in order: each
// `next()` is the next download finished, its suggested name and its bytes.
async function catchDownloads(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'taxplan-downloads-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true });
  const names = {};
  const done = [];
  const waiting = [];
  session.on('Browser.downloadWillBegin', (event) => { names[event.guid] = event.suggestedFilename; });
  session.on('Browser.downloadProgress', (event) => {
    if (event.state !== 'completed') return;
    const file = path.join(folder, event.guid);
    done.push({ name: names[event.guid], bytes: fs.readFileSync(file) });
    fs.rmSync(file, { force: true });
    if (waiting.length > 0) waiting.shift()();
  });
  return {
    // The next download, or an error after `ms` without one.
    next(ms = 10000) {
      return new Promise((resolve, reject) => {
        const take = () => {
          clearTimeout(timer);
          resolve(done.shift());
        };
        const timer = setTimeout(() => {
          waiting.splice(waiting.indexOf(take), 1);
          reject(new Error('no download'));
        }, ms);
        if (done.length > 0) take(); else waiting.push(take);
      });
    },
    // How many downloads finished and were not taken.
    pending: () => done.length,
    close: () => fs.rmSync(folder, { recursive: true, force: true }),
  };
}

// Runs `work(browser, url)` with the site served and a browser launched, and
// closes both however it ends.
async function withBrowser(site, work) {
  const server = await serve(site);
  try {
    const browser = await launch();
    try {
      return await work(browser, server.url);
    } finally {
      await browser.close();
    }
  } finally {
    server.close();
  }
}

// Runs a script's main function; an error fails the script.
function run(main) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

module.exports = {
  serve, launch, withBrowser, run, parseKeyScript, openPage, pressKey, readScreen, replay, catchDownloads,
};
