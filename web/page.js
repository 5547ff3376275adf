// The page around the module compiled to WebAssembly: draws the 80x25 screen
// the module hands over, queues the keys typed while the page has focus,
// sounds the beeps, and starts the module again after MAIN.
'use strict';

(function () {
  const ROWS = 25;
  const COLUMNS = 80;
  // The VGA blinks characters on and off every 16 frames of its 70 Hz display.
  const BLINK_HALF_MS = 229;
  // A clock tick of the PC: 1/18.2 second.
  const TICK_MS = 1000 / 18.2;
  // The zoom steps: the font size in pixels is a whole multiple of this.
  const ZOOM_STEP_PX = 8;
  // DejaVu Sans Mono's line (ascent plus descent) and advance, in ems. Cells
  // are laid out a whole number of pixels wide and high, a fraction smaller
  // than the glyphs, so that blocks and box lines overlap instead of showing
  // seams between cells.
  const LINE_EM = 2384 / 2048;
  const ADVANCE_EM = 1233 / 2048;

  // Keys the module takes, by the name the browser gives them; extended keys
  // by their PC scan codes, characters by their code.
  const SCAN = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, Clear: 76, ArrowRight: 77,
    End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  };
  // Tab is left to the browser, which moves the focus between the screen and
  // the controls with it; the module has no use for it.
  const CHARACTER = { Enter: 13, Escape: 27, Backspace: 8 };
  // The numeric keypad by its position (event.code): the digit or point when
  // the browser reports one (Num Lock on), else the PC keypad's cursor key.
  const KEYPAD = {
    Numpad0: ['0', 82], Numpad1: ['1', 79], Numpad2: ['2', 80], Numpad3: ['3', 81],
    Numpad4: ['4', 75], Numpad5: ['5', 76], Numpad6: ['6', 77], Numpad7: ['7', 71],
    Numpad8: ['8', 72], Numpad9: ['9', 73], NumpadDecimal: ['.', 83],
  };
  const KEYPAD_CHARACTER = {
    NumpadAdd: '+', NumpadSubtract: '-', NumpadMultiply: '*', NumpadDivide: '/',
    NumpadEnter: '\r',
  };
  // How a key travels to the module: kind above bit 16, value below.
  const TYPED = 0;
  const EXTENDED = 1;
  const ALT = 2;
  const encode = (kind, value) => (kind << 16) | value;

  const screenElement = document.getElementById('screen');
  const endedElement = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');
  const controls = document.getElementById('controls');

  // ---- settings: URL parameters, shown in the controls ----
  const params = new URLSearchParams(location.search);
  const edition = params.get('edition') === '1991' ? '1991' : '1992';
  // Printable ASCII only, and no double quote, which would end a field of
  // the configuration file.
  const clean = (text, most) => (text || '').replace(/[^\x20-\x21\x23-\x7e]/g, '').slice(0, most);
  const hasSettings = ['background', 'titlebox', 'state', 'code'].some((name) => params.has(name));
  const settings = {
    textured: params.get('background') === 'textured',
    blackOnWhite: params.get('titlebox') !== 'colour',
    state: clean(params.get('state'), 20),
    code: clean(params.get('code'), 2),
  };
  // The configuration file's fields: title colour flag, state name, state
  // code, background style. None when the URL sets nothing: the module then
  // starts as it does without a configuration file.
  const moduleArguments = hasSettings
    ? [settings.blackOnWhite ? 'N' : 'Y', settings.state, settings.code, settings.textured ? 'Y' : 'N']
    : [];

  controls.elements.edition.value = edition;
  controls.elements.textured.checked = settings.textured;
  controls.elements.titlebox.checked = settings.blackOnWhite;
  controls.elements.state.value = settings.state;
  controls.elements.code.value = settings.code;
  controls.addEventListener('submit', (event) => {
    event.preventDefault();
    const next = new URLSearchParams();
    next.set('edition', controls.elements.edition.value);
    next.set('background', controls.elements.textured.checked ? 'textured' : 'plain');
    next.set('titlebox', controls.elements.titlebox.checked ? 'bw' : 'colour');
    next.set('state', clean(controls.elements.state.value, 20));
    next.set('code', clean(controls.elements.code.value, 2));
    if (params.has('zoom')) next.set('zoom', params.get('zoom'));
    location.search = next.toString();
  });

  // ---- the grid ----
  const rows = [];
  for (let row = 0; row < ROWS; row++) {
    const element = document.createElement('div');
    element.className = 'row';
    element.textContent = ' '.repeat(COLUMNS);
    screenElement.append(element);
    rows.push(element);
  }
  let glyphs = null;  // the Unicode character of each code page 437 code
  let shown = new Uint8Array(ROWS * COLUMNS * 2);
  let blinkingCells = 0;
  let blinkTimer = null;

  function drawRow(row, cells) {
    const fragment = document.createDocumentFragment();
    const start = row * COLUMNS * 2;
    let column = 0;
    while (column < COLUMNS) {
      const attr = cells[start + column * 2 + 1];
      let text = '';
      let end = column;
      while (end < COLUMNS && cells[start + end * 2 + 1] === attr) {
        text += glyphs[cells[start + end * 2]];
        end++;
      }
      const span = document.createElement('span');
      span.className = 'f' + (attr & 15) + ' b' + ((attr >> 4) & 7) + (attr & 128 ? ' k' : '');
      span.textContent = text;
      fragment.append(span);
      column = end;
    }
    rows[row].replaceChildren(fragment);
  }

  function updateBlinking(cells) {
    blinkingCells = 0;
    for (let i = 1; i < cells.length; i += 2) if (cells[i] & 128) blinkingCells++;
    // The timer runs only while something blinks, so a still screen costs nothing.
    if (blinkingCells > 0 && blinkTimer === null && !page.blinkFrozen) {
      blinkTimer = setInterval(() => screenElement.classList.toggle('blink-off'), BLINK_HALF_MS);
    } else if (blinkingCells === 0 && blinkTimer !== null) {
      clearInterval(blinkTimer);
      blinkTimer = null;
      screenElement.classList.remove('blink-off');
    }
  }

  // ---- sound ----
  let audio = null;
  function audioContext() {
    if (audio === null) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      audio = new Context();
    }
    if (audio.state === 'suspended') audio.resume();
    return audio;
  }
  let toneEnd = 0;
  function sound(frequency, seconds) {
    const context = audio;  // made by the first key, as browsers allow sound only then
    if (context === null || context.state === 'closed' || seconds <= 0) return;
    const nyquist = context.sampleRate / 2;
    if (frequency <= 0 || frequency >= nyquist) return;
    const start = Math.max(context.currentTime, toneEnd);
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    gain.gain.value = 0.08;
    oscillator.connect(gain).connect(context.destination);
    oscillator.start(start);
    oscillator.stop(start + seconds);
    toneEnd = start + seconds;
  }

  // ---- the page's side of the console ----
  const page = {
    queue: [],        // keys typed and not yet taken
    waiting: false,   // the module is suspended until a key arrives
    waits: 0,         // how often it has waited
    wake: null,
    ended: false,
    failure: 0,
    events: [],       // beeps and pauses, as the module asked for them
    presents: 0,
    firstScreenMs: null,  // when the first screen was drawn, from the start of loading
    lastKeyMs: null,
    keyToScreenMs: [],    // for each key that changed the screen: its time to the drawn screen
    blinkFrozen: false,

    glyphs(table) {
      glyphs = Array.from(table, (code) => String.fromCodePoint(code));
    },
    present(cells) {
      for (let row = 0; row < ROWS; row++) {
        const from = row * COLUMNS * 2;
        let same = this.presents > 0;
        for (let i = from; same && i < from + COLUMNS * 2; i++) same = cells[i] === shown[i];
        if (!same) drawRow(row, cells);
      }
      shown = cells;
      updateBlinking(cells);
      this.presents++;
      const keyMs = this.lastKeyMs;
      this.lastKeyMs = null;
      const first = this.firstScreenMs === null;
      requestAnimationFrame(() => {
        const now = performance.now();
        if (first) this.firstScreenMs = now;
        if (keyMs !== null) this.keyToScreenMs.push(now - keyMs);
      });
    },
    takeKey() {
      return this.queue.length > 0 ? this.queue.shift() : -1;
    },
    keyTyped() {
      this.waiting = true;
      this.waits++;
      return new Promise((resolve) => { this.wake = resolve; });
    },
    push(key, timeStamp) {
      if (this.ended) return;
      this.queue.push(key);
      this.lastKeyMs = timeStamp;
      if (this.wake !== null) {
        const wake = this.wake;
        this.wake = null;
        this.waiting = false;
        wake();
      }
    },
    beep(frequency, ticks) {
      this.events.push({ kind: 'beep', frequency, ticks });
      const ms = Math.min(65535, Math.max(0, Math.round(ticks * TICK_MS)));
      sound(frequency, ms / 1000);
      return new Promise((resolve) => setTimeout(resolve, ms));
    },
    pause(seconds) {
      this.events.push({ kind: 'pause', seconds });
    },
    moduleEnded(failure) {
      this.ended = true;
      this.failure = failure;
      this.waiting = false;
      endedText.textContent = failure === 0
        ? 'The module has ended (MAIN).'
        : 'The module has ended after UNRECOVERABLE ERROR -- ' + failure + '.';
      endedElement.hidden = false;
      document.getElementById('restart').focus();
    },
  };
  // Tests and the benchmark read the page's side from here.
  window.taxplanPage = page;
  page.keyFor = (event) => keyFor(event);

  // ---- keys ----
  function keyFor(event) {
    if (event.ctrlKey || event.metaKey) return null;  // the browser's own shortcuts
    if (event.code in KEYPAD && !event.altKey) {
      const [digit, scan] = KEYPAD[event.code];
      return /^[0-9.,]$/.test(event.key) ? encode(TYPED, digit.charCodeAt(0)) : encode(EXTENDED, scan);
    }
    if (event.code in KEYPAD_CHARACTER && !event.altKey) {
      return encode(TYPED, KEYPAD_CHARACTER[event.code].charCodeAt(0));
    }
    if (event.key in CHARACTER) return encode(TYPED, CHARACTER[event.key]);
    if (event.key in SCAN) return encode(EXTENDED, SCAN[event.key]);
    if (event.key.length === 1) {
      return encode(event.altKey ? ALT : TYPED, event.key.charCodeAt(0));
    }
    return null;
  }

  document.addEventListener('keydown', (event) => {
    // The controls and the note keep their keys.
    if (event.target instanceof Element && event.target.closest('#controls, #ended')) return;
    const key = keyFor(event);
    if (key === null) return;
    // F1, F3, Backspace, Tab and the rest stay with the module, not the browser.
    event.preventDefault();
    audioContext();
    page.push(key, event.timeStamp);
  });
  screenElement.addEventListener('mousedown', () => screenElement.focus());

  // ---- zoom: the largest whole step that fits the window ----
  const cellWidth = (size) => Math.floor(size * ADVANCE_EM);
  const cellHeight = (size) => Math.floor(size * LINE_EM);
  function setSize(size) {
    screenElement.style.fontSize = size + 'px';
    screenElement.style.lineHeight = cellHeight(size) + 'px';
    screenElement.style.letterSpacing = (cellWidth(size) - size * ADVANCE_EM).toFixed(3) + 'px';
  }
  function fit() {
    const asked = parseInt(params.get('zoom'), 10);
    let zoom = Number.isInteger(asked) && asked > 0 ? asked : 0;
    if (zoom === 0) {
      // Room for the screen, its border and the lines below it.
      const border = 2;
      const below = controls.getBoundingClientRect().height + endedElement.getBoundingClientRect().height + 40;
      const width = window.innerWidth - 24;
      const height = window.innerHeight - below;
      zoom = 1;
      for (let z = 2; ; z++) {
        const size = z * ZOOM_STEP_PX;
        if (COLUMNS * cellWidth(size) + border > width || ROWS * cellHeight(size) + border > height) break;
        zoom = z;
      }
    }
    setSize(zoom * ZOOM_STEP_PX);
  }
  window.addEventListener('resize', fit);
  fit();

  // ---- the module ----
  function start() {
    page.queue = [];
    page.waiting = false;
    page.wake = null;
    page.ended = false;
    page.failure = 0;
    endedElement.hidden = true;
    screenElement.focus();
    window.createTaxplan({
      page,
      arguments: moduleArguments.slice(),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
  }
  document.getElementById('restart').addEventListener('click', () => {
    page.events = [];
    start();
  });

  const script = document.createElement('script');
  script.src = 'taxplan' + edition.slice(2) + '.js';
  script.onload = start;
  script.onerror = () => {
    endedText.textContent = 'The program ' + script.src + ' could not be loaded.';
    endedElement.hidden = false;
  };
  document.head.append(script);
}());
