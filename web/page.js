// The page around the module compiled to WebAssembly: draws the 80x25 screen
// the module hands over, queues the keys typed while the page has focus,
// sounds the beeps, starts the module again after MAIN or with other
// settings, and opens, saves and reports the household.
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
  // A request of the page travels in the same queue, as a value no key has.
  const REQUEST = 3;
  const encode = (kind, value) => (kind << 16) | value;
  // The page's requests about the household (web_household.h).
  const SAVE_HOUSEHOLD = 1;
  const SAVE_REPORT = 2;
  const ENTERED_HOUSEHOLD = 3;

  const screenElement = document.getElementById('screen');
  const endedElement = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');
  const controls = document.getElementById('controls');
  const householdControls = document.getElementById('household');
  const householdFile = document.getElementById('household-file');
  const householdName = document.getElementById('household-name');
  const householdMessage = document.getElementById('household-message');
  const pickElement = document.getElementById('household-pick');
  const pickList = document.getElementById('household-ids');

  // ---- settings: URL parameters, shown in the controls ----
  const params = new URLSearchParams(location.search);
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
  const settingArguments = (given) =>
    [given.blackOnWhite ? 'N' : 'Y', given.state, given.code, given.textured ? 'Y' : 'N'];
  // What the running module was started with: its edition and settings.
  let running = {
    edition: params.get('edition') === '1991' ? '1991' : '1992',
    settings: hasSettings ? settingArguments(settings) : [],
  };

  controls.elements.edition.value = running.edition;
  controls.elements.textured.checked = settings.textured;
  controls.elements.titlebox.checked = settings.blackOnWhite;
  controls.elements.state.value = settings.state;
  controls.elements.code.value = settings.code;
  // The module starts again in this page with the household entered; the
  // address follows, so that reloading the page keeps the settings.
  controls.addEventListener('submit', (event) => {
    event.preventDefault();
    const given = {
      textured: controls.elements.textured.checked,
      blackOnWhite: controls.elements.titlebox.checked,
      state: clean(controls.elements.state.value, 20),
      code: clean(controls.elements.code.value, 2),
    };
    const next = new URLSearchParams();
    next.set('edition', controls.elements.edition.value);
    next.set('background', given.textured ? 'textured' : 'plain');
    next.set('titlebox', given.blackOnWhite ? 'bw' : 'colour');
    next.set('state', given.state);
    next.set('code', given.code);
    if (params.has('zoom')) next.set('zoom', params.get('zoom'));
    const edition = next.get('edition') === '1991' ? '1991' : '1992';
    serially(async () => {
      if (await startAgain({ edition, settings: settingArguments(given) })) {
        history.replaceState(null, '', '?' + next.toString());
      }
    });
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
    queue: [],        // keys typed and not yet taken, and the page's requests
    waiting: false,   // the module is suspended until a key arrives
    waits: 0,         // how often it has waited
    starts: 0,        // how many modules have been started
    wake: null,
    ended: false,
    failure: 0,
    changed: false,   // the household differs from the one last kept: leaving asks first
    answers: [],      // the requests not yet answered, in the order given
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
    // After the end the module waits for requests alone.
    requestGiven() {
      return new Promise((resolve) => { this.wake = resolve; });
    },
    wakeModule() {
      if (this.wake !== null) {
        const wake = this.wake;
        this.wake = null;
        this.waiting = false;
        wake();
      }
    },
    push(key, timeStamp) {
      if (this.ended) return;
      this.queue.push(key);
      this.lastKeyMs = timeStamp;
      this.wakeModule();
    },
    // Asks the module something about the household; its answer ({ done,
    // bytes }) comes at its next wait for a key, after the keys typed before.
    // Null when no module can answer.
    request(what) {
      if (current === null || current.dead) return Promise.resolve(null);
      return new Promise((resolve) => {
        this.answers.push(resolve);
        this.queue.push(encode(REQUEST, what));
        this.wakeModule();
      });
    },
    answer(request, done, bytes) {
      const resolve = this.answers.shift();
      if (resolve) resolve({ done, bytes });
    },
    // Requests a module that is gone can no longer answer.
    dropAnswers() {
      for (const resolve of this.answers.splice(0)) resolve(null);
    },
    householdChanged(changed) {
      this.changed = changed;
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
    if (event.target instanceof Element && event.target.closest('#controls, #ended, #household, #household-pick')) return;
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
      const below = [controls, endedElement, householdControls, householdMessage, pickElement]
        .reduce((sum, element) => sum + element.getBoundingClientRect().height, 40);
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
  // A module instance runs for as long as it is the current one; the page's
  // side it is given answers only then, so a module left behind (waiting,
  // or still in a pause or a tone) can never draw, beep or answer again.
  let current = null;
  function pageSideFor(run) {
    const live = () => run === current;
    const never = () => new Promise(() => {});
    return {
      glyphs: (table) => page.glyphs(table),
      present: (cells) => { if (live()) page.present(cells); },
      takeKey: () => (live() ? page.takeKey() : -1),
      keyTyped: () => (live() ? page.keyTyped() : never()),
      requestGiven: () => (live() ? page.requestGiven() : never()),
      beep: (frequency, ticks) => (live() ? page.beep(frequency, ticks) : Promise.resolve()),
      pause: (seconds) => { if (live()) page.pause(seconds); },
      moduleEnded: (failure) => { if (live()) page.moduleEnded(failure); },
      answer: (request, done, bytes) => { if (live()) page.answer(request, done, bytes); },
      householdChanged: (changed) => { if (live()) page.householdChanged(changed); },
    };
  }

  // Each edition's program, loaded once: its script defines createTaxplan.
  const programs = {};
  function programFor(edition) {
    if (!programs[edition]) {
      programs[edition] = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'taxplan' + edition.slice(2) + '.js';
        script.onload = () => resolve(window.createTaxplan);
        script.onerror = () => {
          delete programs[edition];
          reject(new Error('The program ' + script.src + ' could not be loaded.'));
        };
        document.head.append(script);
      });
    }
    return programs[edition];
  }

  // ---- the household ----
  // The household file as the page keeps it: the name it is saved under,
  // its bytes as opened or last saved (none for a new household not yet
  // saved), and the household picked from a file of several, by its place.
  let household = { name: null, bytes: null, row: -1 };
  const fileName = (kept, edition) => kept.name || 'household-' + edition + '.csv';
  const decoder = new TextDecoder();

  function showMessage(text) {
    householdMessage.textContent = text;
    householdMessage.hidden = text === '';
  }
  function showHousehold() {
    const name = fileName(household, running.edition);
    householdName.textContent = household.bytes === null ? name + ' (new)' : name;
  }

  // A file name the module's file system takes: no folder, never "." or "..".
  function safeName(name) {
    const plain = name.replace(/[\/\\\0]/g, '_');
    return plain === '' || plain === '.' || plain === '..' ? 'household.csv' : plain;
  }

  // Makes a module of the edition with the household file in its file
  // system and checks the household; starts it when the file can be used.
  // `next`: the edition, the settings, the household kept and the one
  // entered (bytes, or null when it is the file's). Gives 'started', or
  // { pick: ids } for a file of several households and no row, or
  // { refused: message } leaving the running module as it is.
  async function startModule(next) {
    const run = { dead: false };
    const factory = await programFor(next.edition);
    const module = await factory({
      page: pageSideFor(run),
      noInitialRun: true,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: () => {
        run.dead = true;
        if (run === current) page.dropAnswers();
      },
    });
    const name = fileName(next.household, next.edition);
    module.FS.mkdir('/household');
    module.FS.chdir('/household');
    if (next.household.bytes !== null) module.FS.writeFile(name, next.household.bytes);
    let entered = '';
    if (next.entered !== null) {
      module.FS.mkdir('/entered');
      entered = '/entered/' + name;
      module.FS.writeFile(entered, next.entered);
    }
    const text = module.ccall('taxplan_check_household', 'number', ['string', 'number', 'string'],
      [name, next.household.row, entered]);
    const [kind, ...lines] = module.UTF8ToString(text).split('\n');
    module._free(text);
    if (kind === 'pick') return { pick: lines };
    if (kind !== 'ok') return { refused: lines.join('\n') };

    page.dropAnswers();
    current = run;
    running = { edition: next.edition, settings: next.settings };
    household = next.household;
    page.queue = [];
    page.waiting = false;
    page.wake = null;
    page.ended = false;
    page.failure = 0;
    page.changed = next.entered !== null;
    page.starts++;
    endedElement.hidden = true;
    showHousehold();
    screenElement.focus();
    const args = next.settings.concat(['--household', name]);
    if (next.household.row >= 0) args.push('--row', String(next.household.row));
    if (entered !== '') args.push('--entered', entered);
    module.callMain(args);
    return 'started';
  }

  // One change of module or household at a time, in the order asked.
  let work = Promise.resolve();
  function serially(task) {
    work = work.then(task).catch((error) => {
      endedText.textContent = error.message;
      endedElement.hidden = false;
    });
    return work;
  }

  // Starts the module again with other settings (or after MAIN), the
  // household as it stands entered. False when it cannot be carried over.
  async function startAgain(next) {
    const answer = await page.request(ENTERED_HOUSEHOLD);
    const entered = answer && answer.done && answer.bytes.length > 0 ? answer.bytes : null;
    const started = await startModule({ ...next, household, entered });
    if (started === 'started') {
      showMessage('');
      return true;
    }
    showMessage('The household cannot be carried over: ' + started.refused);
    return false;
  }

  // Opens a household file in a fresh module; a file of several households
  // asks which one first. A file that cannot be used is said so below the
  // screen and changes nothing.
  async function openHousehold(file) {
    if (page.changed &&
        !window.confirm('The household entered has not been saved. Open ' + file.name + ' in its place?')) {
      return;
    }
    const kept = { name: safeName(file.name), bytes: new Uint8Array(await file.arrayBuffer()), row: -1 };
    const started = await startModule({ ...running, household: kept, entered: null });
    if (started === 'started') {
      showMessage('');
    } else if (started.pick) {
      showMessage('');
      offerHouseholds(kept, started.pick);
    } else {
      showMessage(started.refused);
    }
  }

  function offerHouseholds(kept, ids) {
    document.getElementById('household-pick-text').textContent =
      kept.name + ' holds ' + ids.length + ' households. Which one?';
    const buttons = ids.map((id, row) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = id === '' ? '(row ' + (row + 1) + ', no id)' : id;
      button.addEventListener('click', () => {
        pickElement.hidden = true;
        serially(async () => {
          const started = await startModule({ ...running, household: { ...kept, row }, entered: null });
          showMessage(started === 'started' ? '' : started.refused);
        });
      });
      return button;
    });
    pickList.replaceChildren(...buttons);
    pickElement.hidden = false;
    buttons[0].focus();
  }
  document.getElementById('household-pick-cancel').addEventListener('click', () => {
    pickElement.hidden = true;
    screenElement.focus();
  });

  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // The household as it stands, downloaded; from then on it is the
  // household kept, which leaving the page compares with.
  async function saveHousehold() {
    const answer = await page.request(SAVE_HOUSEHOLD);
    if (answer === null || !answer.done) {
      showMessage('The household cannot be saved: the module does not answer.');
      return;
    }
    const name = fileName(household, running.edition);
    download(name, answer.bytes, 'text/csv');
    household = { ...household, name, bytes: answer.bytes };
    showMessage('');
    showHousehold();
  }

  // The ITAX report of the household as it stands, as taxplan-calc writes it.
  async function saveReport() {
    const answer = await page.request(SAVE_REPORT);
    if (answer === null) {
      showMessage('No report: the module does not answer.');
    } else if (!answer.done) {
      showMessage('No report: the household cannot be computed yet: ' + decoder.decode(answer.bytes));
    } else {
      const name = fileName(household, running.edition).replace(/\.csv$/i, '') + '-report.txt';
      download(name, answer.bytes, 'text/plain;charset=utf-8');
      showMessage('');
    }
  }

  document.getElementById('open-household').addEventListener('click', () => householdFile.click());
  householdFile.addEventListener('change', () => {
    const file = householdFile.files[0];
    householdFile.value = '';
    if (file) serially(() => openHousehold(file));
  });
  // Saved, the keys go back to the module.
  document.getElementById('save-household').addEventListener('click', () => {
    serially(saveHousehold).then(() => screenElement.focus());
  });
  document.getElementById('save-report').addEventListener('click', () => {
    serially(saveReport).then(() => screenElement.focus());
  });
  // A file dropped anywhere on the page is opened as a household file.
  document.addEventListener('dragover', (event) => {
    if (!event.dataTransfer || !Array.from(event.dataTransfer.types).includes('Files')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', (event) => {
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();
    serially(() => openHousehold(file));
  });
  // Nothing of the household is kept in the browser: leaving the page with
  // a household not saved asks first.
  window.addEventListener('beforeunload', (event) => {
    if (!page.changed) return;
    event.preventDefault();
    event.returnValue = '';
  });

  document.getElementById('restart').addEventListener('click', () => {
    page.events = [];
    serially(() => startAgain(running));
  });

  showHousehold();
  serially(() => startModule({ ...running, household, entered: null }));
}());
