// The page around the browser build: downloads the game with a loading bar (checked against
// files.json, with a retry on failure), passes the page address settings to the game, shows
// its notices, unlocks audio on the first tap, feeds DeviceMotion to the motion puzzles and
// writes the save when the page is hidden.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const retry = document.getElementById('retry');
  const notices = document.getElementById('notices');

  // What the game and the tests read of the page's state.
  const page = {
    started: false,   // the game runs its frames
    storageUsable: null,  // once read in: true, the save is kept in IndexedDB; false, it cannot be
    saves: 0,         // copies of the save folder that reached IndexedDB
    notices: [],      // every notice shown, in order
  };
  window.petnestPage = page;

  page.notice = function (text) {
    page.notices.push(text);
    const line = document.createElement('div');
    line.className = 'notice';
    line.textContent = text;  // text, never markup: a notice may quote the page address
    line.addEventListener('click', () => line.remove());
    notices.appendChild(line);
  };
  page.ready = function () {
    page.started = true;
    loading.hidden = true;
    canvas.focus();
  };
  page.storage = function (usable) { page.storageUsable = usable; };
  page.saved = function (ok) { if (ok) page.saves += 1; };

  // The page address settings, as "name=value" (a bare name is a switch); the game checks them.
  function pageArguments() {
    const out = [];
    for (const [name, value] of new URLSearchParams(location.search)) {
      out.push(value === '' ? name : name + '=' + value);
    }
    return out;
  }

  function progress(done, total) {
    const percent = total > 0 ? Math.min(100, Math.floor((done * 100) / total)) : 0;
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    loadingText.textContent = '正在下载游戏… ' + percent + '%';
  }

  function failed(why) {
    console.error('petnest: download failed: ' + why);
    loadingText.textContent = '下载失败，请检查网络后重试';
    retry.hidden = false;
  }

  async function sha256(buffer) {
    if (!window.crypto || !crypto.subtle) return null;  // only on secure pages
    const digest = await crypto.subtle.digest('SHA-256', buffer);
    return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // One file, whole: its size and hash as files.json says, else an error.
  async function download(name, entry, onBytes, signal) {
    const answer = await fetch(name + '?v=' + entry.sha256.slice(0, 12), { signal });
    if (!answer.ok) throw new Error(name + ': HTTP ' + answer.status);
    const reader = answer.body.getReader();
    const data = new Uint8Array(entry.size);
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (got + value.length > entry.size) throw new Error(name + ': longer than expected');
      data.set(value, got);
      got += value.length;
      onBytes(value.length);
    }
    if (got !== entry.size) throw new Error(name + ': ' + got + ' of ' + entry.size + ' bytes');
    const hash = await sha256(data.buffer);
    if (hash && hash !== entry.sha256) throw new Error(name + ': damaged');
    return data.buffer;
  }

  // One try at the three files; the first failure stops the others, and nothing of a
  // stopped try shows on the bar any more.
  async function load() {
    const attempt = new AbortController();
    retry.hidden = true;
    progress(0, 1);
    try {
      const list = await fetch('files.json', { cache: 'no-store', signal: attempt.signal });
      if (!list.ok) throw new Error('files.json: HTTP ' + list.status);
      const files = await list.json();
      const total = files['index.wasm'].size + files['index.data'].size + files['index.js'].size;
      let done = 0;
      const count = (n) => {
        if (!attempt.signal.aborted) progress((done += n), total);
      };
      const [wasm, data, script] = await Promise.all(['index.wasm', 'index.data', 'index.js'].map(
        (name) => download(name, files[name], count, attempt.signal)));
      start(wasm, data, script);
    } catch (e) {
      if (attempt.signal.aborted) return;
      attempt.abort();
      failed(e.message || String(e));
    }
  }
  retry.addEventListener('click', load);

  function start(wasm, data, script) {
    loadingText.textContent = '正在启动…';
    window.Module = {
      canvas: canvas,
      arguments: pageArguments(),
      wasmBinary: wasm,
      // The data package is already here, whole and checked.
      getPreloadedPackage: () => data,
      petnestPage: page,
      petnestMotion: motion,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => page.notice('游戏出错停止了：' + what),
    };
    const tag = document.createElement('script');
    tag.src = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
    document.body.appendChild(tag);
  }

  // Browsers start audio only after a tap: the first one resumes SDL's audio context, and on
  // phones that ask (iOS) it also asks for the motion sensor.
  function unlock() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    if (typeof DeviceMotionEvent !== 'undefined' && DeviceMotionEvent.requestPermission) {
      DeviceMotionEvent.requestPermission().catch(() => {});
    }
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(type, unlock, { capture: true, passive: true });
  }

  // The accelerometer, in SDL's convention (m/s², flat: +z). iOS reports the opposite sign.
  const motion = { seen: false, x: 0, y: 0, z: 0 };
  const ios = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
    (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  window.addEventListener('devicemotion', (e) => {
    const g = e.accelerationIncludingGravity;
    if (!g || g.x === null || g.y === null || g.z === null) return;
    const sign = ios ? -1 : 1;
    motion.x = sign * g.x;
    motion.y = sign * g.y;
    motion.z = sign * g.z;
    motion.seen = true;
  });

  // Hidden (another tab, the home screen, closing): the game writes its save, which goes on
  // to IndexedDB; shown again: time away counts as on the desktop.
  function visibility(visible) {
    if (page.started && window.Module && Module._petnest_page_visible) {
      Module._petnest_page_visible(visible ? 1 : 0);
    }
  }
  document.addEventListener('visibilitychange', () => visibility(!document.hidden));
  window.addEventListener('pagehide', () => visibility(false));

  load();
})();
