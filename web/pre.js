// Runs before the game starts.
//
// Under node (`node vaultline.js --headless ...`) the wasm and the assets are
// read from beside this script (the loader's own fetch takes a file path for
// an address there). The assets the page fetches on request (listed in
// Module.vaultlineOnRequest, which the build writes) lie beside it too, in
// assets/.
//
// In a page, the saved progress (the folder /save) is kept in IndexedDB: it is
// read back before main starts, and written through after every write of the
// store (Module.vaultlineSave, called by the game). Where IndexedDB is not
// there (a private window), the folder stays in memory and
// Module.vaultlineSaveUnavailable says why; the page shows it.
if (typeof process === 'object' && typeof window === 'undefined') {
  Module['locateFile'] = function (file) { return require('path').join(__dirname, file); };
  Module['wasmBinary'] = require('fs').readFileSync(Module['locateFile']('vaultline.wasm'));
  // The files a page fetches on request are read from beside the script at
  // once: a headless run has them all, as the desktop does.
  Module['preRun'] = (Module['preRun'] || []).concat(function () {
    (Module['vaultlineOnRequest'] || []).forEach(function (file) {
      FS.mkdirTree(file.replace(/\/[^/]*$/, ''));
      FS.writeFile(file, require('fs').readFileSync(Module['locateFile'](file.replace(/^\//, ''))));
    });
    Module['vaultlineOnRequest'] = [];
  });
} else {
  // A file left out of the package (Module.vaultlineOnRequest) is fetched
  // from beside the page when the game first asks for it, and kept in the
  // browser's cache like the page's other files.
  Module['vaultlineFetch'] = function (file, done) {
    fetch(file.replace(/^\//, ''))
      .then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        FS.mkdirTree(file.replace(/\/[^/]*$/, ''));
        FS.writeFile(file, new Uint8Array(bytes));
        done(true);
      })
      .catch(function (error) {
        console.error('asset ' + file + ': ' + (error.message || error));
        done(false);
      });
  };
  Module['preRun'] = (Module['preRun'] || []).concat(function () {
    FS.mkdir('/save');
    var done = function (error) {
      if (error) Module['vaultlineSaveUnavailable'] = String(error.message || error);
      if (Module['onSaveReady']) Module['onSaveReady'](Module['vaultlineSaveUnavailable']);
      removeRunDependency('saved progress');
    };
    addRunDependency('saved progress');
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser keeps no data for pages');
      FS.mount(IDBFS, {}, '/save');
      FS.syncfs(true, done);
    } catch (e) {
      done(e);
    }
  });
  // Writes /save to IndexedDB; a write asked for while one is on its way
  // follows it, so the last one always lands. Module.vaultlineSaveIdle()
  // says when every write asked for is stored.
  var saving = false, again = false;
  Module['vaultlineSaveIdle'] = function () { return !saving && !again; };
  Module['vaultlineSave'] = function () {
    if (Module['vaultlineSaveUnavailable']) return;
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('saved progress: ' + (error.message || error));
      saving = false;
      if (again) {
        again = false;
        Module['vaultlineSave']();
      }
    });
  };
}
