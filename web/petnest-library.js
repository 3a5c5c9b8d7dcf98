// The game's calls into the page (declared in src/browser/main.cpp and the browser/ sources):
// notices, the page size, the save folder kept in IndexedDB, the device's motion.
mergeInto(LibraryManager.library, {
  // The save folder lives in memory (MEMFS) and is copied to IndexedDB (IDBFS): read in once
  // before the game starts, written back after every change, one copy at a time (each copy is
  // one IndexedDB transaction, so a page closed half-way keeps the last whole save).
  $PetnestStorage__deps: ['$FS', '$IDBFS'],
  $PetnestStorage: {
    usable: false,
    syncing: false,
    again: false,
    warned: false,
    // Said once: the game plays on, but nothing it does reaches the browser's storage.
    warn: function(why) {
      console.warn('petnest: browser storage: ' + why);
      if (PetnestStorage.warned) return;
      PetnestStorage.warned = true;
      if (Module.petnestPage) Module.petnestPage.notice('浏览器存储不可用，游戏可以玩，但进度无法保存');
    },
    open: function(folder, started) {
      try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
      } catch (e) {
        PetnestStorage.warn(e);
        started();
        return;
      }
      FS.syncfs(true, function(error) {
        // When the save cannot be read in, nothing is ever written back: what IndexedDB holds
        // stays as it is.
        if (error) PetnestStorage.warn(error);
        else PetnestStorage.usable = true;
        if (Module.petnestPage) Module.petnestPage.storage(PetnestStorage.usable);
        started();
      });
    },
    changed: function() {
      if (!PetnestStorage.usable) return;
      if (PetnestStorage.syncing) {
        PetnestStorage.again = true;
        return;
      }
      PetnestStorage.syncing = true;
      FS.syncfs(false, function(error) {
        PetnestStorage.syncing = false;
        if (error) PetnestStorage.warn(error);  // full (quota): the last whole copy stays
        if (Module.petnestPage) Module.petnestPage.saved(!error);
        if (PetnestStorage.again) {
          PetnestStorage.again = false;
          PetnestStorage.changed();
        }
      });
    },
  },

  petnest_storage_open__deps: ['$PetnestStorage'],
  petnest_storage_open: function(folder) {
    PetnestStorage.open(UTF8ToString(folder), function() { _petnest_start(); });
  },
  petnest_storage_changed__deps: ['$PetnestStorage'],
  petnest_storage_changed: function() { PetnestStorage.changed(); },

  petnest_page_notice: function(text) {
    var line = UTF8ToString(text);
    console.warn('petnest: ' + line);
    if (Module.petnestPage) Module.petnestPage.notice(line);
  },
  // SDL's audio resumes the browser's audio context through these two.
  petnest_page_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
  petnest_page_ready: function() {
    if (Module.petnestPage) Module.petnestPage.ready();
  },
  petnest_page_width: function() { return window.innerWidth | 0; },
  petnest_page_height: function() { return window.innerHeight | 0; },

  // DeviceMotion, as SDL reports an accelerometer: m/s², gravity as a reaction force (flat: +z).
  petnest_motion_available: function() {
    return Module.petnestMotion && Module.petnestMotion.seen ? 1 : 0;
  },
  petnest_motion_read: function(out) {
    var m = Module.petnestMotion;
    if (!m || !m.seen) return 0;
    HEAPF32[(out >> 2) + 0] = m.x;
    HEAPF32[(out >> 2) + 1] = m.y;
    HEAPF32[(out >> 2) + 2] = m.z;
    return 1;
  },
});
