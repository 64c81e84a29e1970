// Runs before the game starts (linked in with --pre-js): the game's data folder lives in the
// browser's IndexedDB, loaded before main() and written back after each commit of the settings store.
/* global Module, FS, IDBFS, ENV, addRunDependency, removeRunDependency */
var SD_SAVE_ROOT = '/save';

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The shipped data is preloaded at /data; the profile goes to IndexedDB through /save.
  ENV.SINKHOLE_DERBY_DATA = '/data';
  ENV.XDG_DATA_HOME = SD_SAVE_ROOT;
  FS.mkdir(SD_SAVE_ROOT);
  FS.mount(IDBFS, {}, SD_SAVE_ROOT);
  addRunDependency('sd-load-save');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('[Storage] cannot read the saved game from IndexedDB: ' + error);
    }
    removeRunDependency('sd-load-save');
  });
});

// One write-back at a time; commits made while one runs are gathered into the next. The page also
// writes back when it is hidden or closed.
var sdSync = { running: false, again: false, scheduled: false, count: 0 };
function sdWriteBack() {
  sdSync.scheduled = false;
  if (sdSync.running) {
    sdSync.again = true;
    return;
  }
  sdSync.running = true;
  FS.syncfs(false, function (error) {
    sdSync.running = false;
    sdSync.count++;
    if (error) {
      console.error('[Storage] cannot write the saved game to IndexedDB: ' + error);
    }
    if (Module.onStorageSynced) {
      Module.onStorageSynced(sdSync.count, error);
    }
    if (sdSync.again) {
      sdSync.again = false;
      sdWriteBack();
    }
  });
}
Module.sdSyncStorage = function () {
  // The commits of one frame come in a burst: one write-back after the burst.
  if (!sdSync.scheduled) {
    sdSync.scheduled = true;
    setTimeout(sdWriteBack, 0);
  }
};
Module.sdStorageIdle = function () {
  return !sdSync.running && !sdSync.scheduled && !sdSync.again;
};
Module.sdStorageWrites = function () {
  return sdSync.count;
};
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.calledRun) {
    sdWriteBack();
  }
});
