// The page's side of the program's files, put before the program's own JavaScript.
// /data, the data folder, is an IndexedDB file system: read in before main starts, copied back
// whenever the program says a frame wrote something (Module.lumettaPersist) and when the page is
// hidden or left. Copies never overlap: one asked for meanwhile runs when the last one is done.
// A copy to IndexedDB takes a few turns of the page, and one that a reload cuts short is lost:
// so the stores (the small *.db files) are also put into localStorage at once, in the same turn
// as the frame that committed, and taken out again when IndexedDB has them. A start that finds
// them there puts them back into the folder: they are newer than what IndexedDB holds.
// /shots takes a script's shots and dumps.
Module.lumettaSyncs = 0;  // copies to IndexedDB finished
Module.lumettaStorageFailed = function(what, err) {
  Module.lumettaStorageError = what + ': ' + err;
  console.error('lumetta: ' + Module.lumettaStorageError);
  if (Module.onStorageError) Module.onStorageError(Module.lumettaStorageError);
};
(function() {
  var DIR = '/data', STASH = 'lumetta-stores', STASH_LIMIT = 2 * 1024 * 1024;
  var ready = false, busy = false, again = false;

  function isStore(name) { return /^[^/]+\.db(-journal|-wal)?$/.test(name); }
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 32768) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
    }
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  // The stores as they are now, into localStorage; false (and none kept there) when they do not fit.
  function stash() {
    try {
      var kept = {}, size = 0;
      FS.readdir(DIR).forEach(function(name) {
        if (!isStore(name)) return;
        var bytes = FS.readFile(DIR + '/' + name);
        size += bytes.length;
        if (size <= STASH_LIMIT) kept[name] = toBase64(bytes);
      });
      if (size > STASH_LIMIT) throw new Error('the stores are too large for localStorage');
      localStorage.setItem(STASH, JSON.stringify(kept));
      return true;
    } catch (e) {
      try { localStorage.removeItem(STASH); } catch (e2) {}
      return false;
    }
  }
  // At the start: stores that a cut-short copy left in localStorage replace those of the folder.
  function unstash() {
    var kept = null;
    try { kept = JSON.parse(localStorage.getItem(STASH) || 'null'); } catch (e) {}
    if (!kept || typeof kept !== 'object') return false;
    FS.readdir(DIR).forEach(function(name) {
      if (isStore(name) && !Object.prototype.hasOwnProperty.call(kept, name)) FS.unlink(DIR + '/' + name);
    });
    Object.keys(kept).forEach(function(name) {
      if (isStore(name)) FS.writeFile(DIR + '/' + name, fromBase64(kept[name]));
    });
    return true;
  }

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function() {
    FS.mkdir(DIR);
    FS.mount(IDBFS, {}, DIR);
    FS.mkdir('/shots');
    addRunDependency('lumetta-data');
    FS.syncfs(true, function(err) {
      if (err) Module.lumettaStorageFailed('the saved game could not be read', err);
      ready = true;
      if (unstash()) Module.lumettaPersist();
      if (Module.onDataFolderRead) Module.onDataFolderRead();
      removeRunDependency('lumetta-data');
    });
  });
  Module.lumettaPersist = function() {
    if (!ready) return;
    stash();
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function(err) {
      busy = false;
      if (err) {
        Module.lumettaStorageFailed('the game could not be saved in this browser', err);
      } else {
        Module.lumettaSyncs++;
        if (!again) {  // IndexedDB has everything stashed so far
          try { localStorage.removeItem(STASH); } catch (e) {}
        }
      }
      if (again) {
        again = false;
        Module.lumettaPersist();
      }
    });
  };
  // True when every copy asked for has finished.
  Module.lumettaPersisted = function() { return ready && !busy && !again; };
  if (typeof document !== 'undefined') {  // the page, not a worker thread
    window.addEventListener('pagehide', function() { Module.lumettaPersist(); });
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') Module.lumettaPersist();
    });
  }
})();
