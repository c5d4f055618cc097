// The page's side of the program's files, put before the program's own JavaScript.
// /data, the data folder, is an IndexedDB file system: read in before main starts, copied back
// whenever the program says a frame wrote something (Module.lumettaPersist) and when the page is
// hidden or left. Copies never overlap: one asked for meanwhile runs when the last one is done.
// /shots takes a script's shots and dumps.
Module.lumettaSyncs = 0;  // copies to IndexedDB finished
Module.lumettaStorageFailed = function(what, err) {
  Module.lumettaStorageError = what + ': ' + err;
  console.error('lumetta: ' + Module.lumettaStorageError);
  if (Module.onStorageError) Module.onStorageError(Module.lumettaStorageError);
};
(function() {
  var ready = false, busy = false, again = false;
  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.mkdir('/shots');
    addRunDependency('lumetta-data');
    FS.syncfs(true, function(err) {
      if (err) Module.lumettaStorageFailed('the saved game could not be read', err);
      ready = true;
      if (Module.onDataFolderRead) Module.onDataFolderRead();
      removeRunDependency('lumetta-data');
    });
  });
  Module.lumettaPersist = function() {
    if (!ready) return;
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function(err) {
      busy = false;
      if (err) Module.lumettaStorageFailed('the game could not be saved in this browser', err);
      else Module.lumettaSyncs++;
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
