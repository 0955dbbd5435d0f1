// The page around the editor: the start view, the screen, keys, sound and
// the roster's bytes, and the `corvane` object (web-page surface). It runs
// after emscripten's own script, in the same scope, so it reaches the
// module's functions (ccall, HEAPU8, _corvane_key ...); the C++ side reaches
// it through `corvanePage` (page_platform.cpp, page_file_system.cpp).
var corvanePage = (() => {
  const byId = (id) => document.getElementById(id);
  const startView = byId('start');
  const editorView = byId('editor');
  const screen = byId('screen');
  const rows = Array.from(screen.children);
  const announcer = byId('announce');
  const download = byId('download');
  const again = byId('again');
  const picker = byId('file');

  const ready = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
  // Where a keydown event's key and code go for corvane_key, and its answer.
  let keyRoom = 0;
  ready.then(() => { keyRoom = _malloc(132); });

  // Key texts typed and not yet taken; the wait in progress, if any.
  const keys = [];
  let waiter = null;
  // The run in progress, and whether another start has asked it to end.
  let running = null;
  let stopping = false;
  // The in-page copy holds saves that were not downloaded.
  let unsaved = false;
  let downloadUrl = null;
  let sound = null;
  let soundEnds = 0;

  const page = {
    source: null,
    breakRequested: false,

    show(text, cursorRow, cursorCol, cursorVisible) {
      const lines = text.split('\n');
      lines.forEach((line, i) => { if (line) rows[i].innerHTML = line; });
      screen.dataset.cursorRow = cursorRow;
      screen.dataset.cursorCol = cursorCol;
      screen.dataset.cursorVisible = cursorVisible ? 'true' : 'false';
      screen.style.setProperty('--cursor-row', cursorRow);
      screen.style.setProperty('--cursor-col', cursorCol);
      // The prompt area, rows 22 and 23: its questions and messages read out.
      if (lines[21] || lines[22]) {
        announcer.textContent = (rows[21].textContent + ' ' + rows[22].textContent).replace(/\s+/g, ' ').trim();
      }
    },

    takeKey(out) {
      const key = keys.shift();
      if (!key) return 0;
      HEAPU8.set(key, out);
      return key.length;
    },

    superseded() { return stopping; },

    // awaited: 0 a key, 1 a key or the break, 2 only the time.
    wait(awaited, seconds) {
      return new Promise((resolve) => {
        let timer = 0;
        const done = () => {
          if (timer) clearTimeout(timer);
          waiter = null;
          resolve();
        };
        waiter = { awaited, done };
        if (seconds !== Infinity) timer = setTimeout(done, Math.max(0, seconds * 1000));
      });
    },

    soundNow() {
      const context = audio();
      return context ? context.currentTime : 0;
    },

    // One beep from `start` on the sound's clock (the beep queue has placed
    // it after the ones before). The context is suspended once the last one
    // has ended, so that no audio runs while the editor waits.
    tone(start, length) {
      const context = audio();
      if (!context) return;
      if (context.state === 'suspended') context.resume().catch(() => {});
      const oscillator = context.createOscillator();
      const gain = context.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = 800;
      gain.gain.value = 0.08;
      oscillator.connect(gain);
      gain.connect(context.destination);
      soundEnds = Math.max(soundEnds, start + length);
      oscillator.onended = () => {
        if (context.currentTime >= soundEnds - 0.001) context.suspend().catch(() => {});
      };
      oscillator.start(start);
      oscillator.stop(start + length);
    },

    // A file call of the roster: its result, or -1 with the error's name.
    async fileCall(error, room, call) {
      try {
        const result = await call(page.source);
        return typeof result === 'number' ? result : 0;
      } catch (e) {
        stringToUTF8(String((e && e.name) || 'Error'), error, room);
        return -1;
      }
    },
  };

  function audio() {
    if (!sound) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (Context) sound = new Context();
    }
    return sound;
  }

  // A browser starts the sound only after a key or a click on the page.
  const unlock = () => {
    const context = audio();
    if (context && context.state === 'suspended' && context.currentTime >= soundEnds) {
      context.resume().then(() => {
        if (context.currentTime >= soundEnds) context.suspend();
      }).catch(() => {});
    }
    document.removeEventListener('keydown', unlock, true);
    document.removeEventListener('pointerdown', unlock, true);
  };
  document.addEventListener('keydown', unlock, true);
  document.addEventListener('pointerdown', unlock, true);

  function wake(why) {
    if (!waiter) return;
    if (why === 'stop' || (why === 'key' && waiter.awaited !== 2) || (why === 'break' && waiter.awaited === 1)) {
      waiter.done();
    }
  }

  function textSelected() {
    const selection = window.getSelection();
    return !!selection && !selection.isCollapsed && selection.toString() !== '';
  }

  screen.addEventListener('keydown', (e) => {
    if (!running || !keyRoom) return;
    stringToUTF8(e.key, keyRoom, 64);
    stringToUTF8(e.code, keyRoom + 64, 64);
    const modifiers = (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.shiftKey ? 4 : 0) | (e.metaKey ? 8 : 0) |
                      (textSelected() ? 16 : 0);
    const decision = _corvane_key(keyRoom, keyRoom + 64, modifiers, keyRoom + 128);
    if (decision === 0) return;
    e.preventDefault();
    if (decision < 0) {
      page.breakRequested = true;
      wake('break');
      return;
    }
    keys.push(HEAPU8.slice(keyRoom + 128, keyRoom + 128 + decision));
    wake('key');
  });

  // The roster as a FileSystemFileHandle: read afresh at each open, saves
  // written into the file in place.
  function handleSource(handle) {
    let file = null;
    let stream = null;
    return {
      name: handle.name,
      copy: false,
      async open() {
        const mode = { mode: 'readwrite' };
        if (handle.queryPermission && (await handle.queryPermission(mode)) !== 'granted' &&
            (await handle.requestPermission(mode)) !== 'granted') {
          throw new DOMException('The roster may not be written.', 'NotAllowedError');
        }
        file = await handle.getFile();
      },
      size() { return file ? file.size : 0; },
      async read(offset, count) {
        return new Uint8Array(await file.slice(offset, offset + count).arrayBuffer());
      },
      async write(offset, data) {
        if (!stream) stream = await handle.createWritable({ keepExistingData: true });
        await stream.write({ type: 'write', position: offset, data });
        return data.length;
      },
      async commit() {
        if (!stream) return;
        const written = stream;
        stream = null;
        await written.close();
      },
      close() {
        if (stream) stream.abort().catch(() => {});
        stream = null;
        file = null;
      },
      async bytes() { return new Uint8Array(await (await handle.getFile()).arrayBuffer()); },
    };
  }

  // The roster as the page's own copy of its bytes, read once by `load`.
  function copySource(name, load) {
    let bytes = null;
    const loaded = async () => (bytes = bytes || (await load()));
    return {
      name,
      copy: true,
      async open() { await loaded(); },
      size() { return bytes ? bytes.length : 0; },
      async read(offset, count) { return bytes.slice(offset, offset + count); },
      // The copy keeps its size, as a file does that is written in place.
      async write(offset, data) {
        const inside = data.subarray(0, Math.max(0, Math.min(data.length, bytes.length - offset)));
        bytes.set(inside, offset);
        return inside.length;
      },
      async commit() { unsaved = true; },
      close() {},
      async bytes() { return (await loaded()).slice(); },
    };
  }

  // Asked with room to spare, then again with its size if that was not room
  // enough: the bytes are copied only where they fit.
  function sampleBytes(room = 4096) {
    const at = _malloc(room);
    const size = _corvane_sample_roster(at, room);
    const bytes = size <= room ? HEAPU8.slice(at, at + size) : null;
    _free(at);
    return bytes || sampleBytes(size);
  }

  // The screen as large as the window lets it be: 80 x 25 cells, each twice
  // as high as wide, a whole number of device pixels wide, so that the
  // glyphs and the boxes stay sharp.
  function fit() {
    if (editorView.hidden) return;
    const scale = window.devicePixelRatio || 1;
    const measure = document.createElement('canvas').getContext('2d');
    measure.font = '100px ' + getComputedStyle(screen).fontFamily;
    const advance = measure.measureText('0').width / 100;
    const cell = Math.max(1, Math.floor(Math.min(innerWidth / 80, innerHeight / 50) * scale)) / scale;
    screen.style.fontSize = cell / advance + 'px';
    screen.style.setProperty('--cell-w', cell + 'px');
    screen.style.setProperty('--cell-h', 2 * cell + 'px');
  }
  window.addEventListener('resize', fit);

  function showStart() {
    editorView.hidden = true;
    startView.hidden = false;
    byId('open').focus();
  }

  // Starts a run on `source` once the module is ready, after the run in
  // progress (if any) has ended; resolves once the editor runs.
  async function start(source) {
    await ready;
    while (running) {
      stopping = true;
      wake('stop');
      await running;
    }
    stopping = false;
    keys.length = 0;
    page.breakRequested = false;
    page.source = source;
    unsaved = false;
    download.hidden = !source.copy;
    again.hidden = true;
    rows.forEach((row) => { row.textContent = ''; });
    announcer.textContent = '';
    screen.dataset.state = 'running';
    startView.hidden = true;
    editorView.hidden = false;
    fit();
    screen.focus();
    const run = ccall('corvane_run', 'number', [], [], { async: true })
      .catch((e) => {
        console.error(e);
        return 70;
      })
      .then(() => {
        running = null;
        if (stopping) return;
        screen.dataset.state = 'ended';
        again.hidden = false;
      });
    running = run;
  }

  // A click beside the screen would take the keys from it, with nothing to
  // show where they went.
  editorView.addEventListener('pointerdown', (e) => {
    if (running && (e.target === editorView || e.target.id === 'bar')) {
      e.preventDefault();
      screen.focus();
    }
  });

  download.addEventListener('click', async () => {
    if (!page.source) return;
    const bytes = await page.source.bytes();
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = downloadUrl;
    link.download = page.source.name;
    document.body.append(link);
    link.click();
    link.remove();
    unsaved = false;
    if (running) screen.focus();
  });

  again.addEventListener('click', () => {
    if (unsaved && !confirm('The changes to the roster have not been downloaded. Start again without them?')) return;
    unsaved = false;
    showStart();
  });

  window.addEventListener('beforeunload', (e) => {
    if (!unsaved) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // The start view's ways in.
  byId('open').addEventListener('click', async () => {
    if (!window.showOpenFilePicker) {
      picker.click();
      return;
    }
    try {
      const [handle] = await window.showOpenFilePicker();
      corvane.openHandle(handle);
    } catch (e) {
      if (e.name !== 'AbortError') console.warn(e);
    }
  });
  picker.addEventListener('change', () => {
    if (picker.files.length) corvane.openFile(picker.files[0]);
    picker.value = '';
  });
  byId('sample').addEventListener('click', () => corvane.openSample());

  const drop = byId('drop');
  window.addEventListener('dragover', (e) => {
    e.preventDefault();
    if (!startView.hidden) drop.classList.add('over');
  });
  window.addEventListener('dragleave', (e) => {
    if (!e.relatedTarget) drop.classList.remove('over');
  });
  window.addEventListener('drop', (e) => {
    e.preventDefault();
    drop.classList.remove('over');
    if (startView.hidden) return;
    const item = Array.from(e.dataTransfer.items).find((i) => i.kind === 'file');
    if (!item) return;
    // Both are asked for while the event lasts: the list is gone after it.
    const file = item.getAsFile();
    const handle = item.getAsFileSystemHandle ? item.getAsFileSystemHandle() : null;
    if (!handle) {
      if (file) corvane.openFile(file);
      return;
    }
    handle.then((h) => (h && h.kind === 'file' ? corvane.openHandle(h) : file && corvane.openFile(file)),
                () => file && corvane.openFile(file));
  });

  byId('saving').textContent = window.showOpenFilePicker
    ? 'A roster you open is saved back into its own file.'
    : 'This browser cannot write into a file you open: a save changes the page\u2019s copy, ' +
      'and Download ROSTER gives it to you.';

  // autofocus takes effect only at the browser's next rendering, which may
  // come after a key: the start view has its focus from the start.
  showStart();

  window.corvane = {
    openHandle(handle) { return start(handleSource(handle)); },
    openFile(file) { return start(copySource(file.name, async () => new Uint8Array(await file.arrayBuffer()))); },
    openSample() { return start(copySource('ROSTER', async () => sampleBytes())); },
    async bytes() {
      await ready;
      return page.source ? page.source.bytes() : new Uint8Array(0);
    },
  };
  return page;
})();
