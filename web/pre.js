// Runs inside the game's module (emcc --pre-js), before main: the data folder on the page's lasting
// storage, the folders the game reads, and the write-back that platform/storage/persistent_sync.h asks for.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.ORVALEN_ASSETS = '/assets';
  ENV.ORVALEN_DATA_DIR = '/data';
  // ?renderer=software draws with the game's own blitter instead of WebGL (as ORVALEN_RENDERER does).
  var renderer = new URLSearchParams(location.search).get('renderer');
  if (renderer === 'software' || renderer === 'gpu') ENV.ORVALEN_RENDERER = renderer;
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  // The game starts only once the saved record, preferences and services' state are read back.
  addRunDependency('orvalen-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('orvalen: the saved data could not be read (' + err + '); starting without it');
    removeRunDependency('orvalen-data');
  });
});

(function () {
  var writing = false, again = false, scheduled = false;
  function writeBack() {
    scheduled = false;
    if (writing) {
      again = true;  // one more pass once this one is done, so the last change is never left out
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('orvalen: the data could not be written to the browser\'s storage (' + err + ')');
      if (again) {
        again = false;
        writeBack();
      } else if (Module.onDataWritten) {
        Module.onDataWritten();
      }
    });
  }
  // Writes in one turn of the page (a save and the preferences) share one write-back; a hidden page
  // may get no further turn soon, so it writes back at once.
  Module.orvalenSync = function () {
    if (document.hidden) return writeBack();
    if (!scheduled) {
      scheduled = true;
      setTimeout(writeBack, 0);
    }
  };
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && Module.calledRun) writeBack();
  });
  window.addEventListener('pagehide', function () {
    if (Module.calledRun) writeBack();
  });
})();
