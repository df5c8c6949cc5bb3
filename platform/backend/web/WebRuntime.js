// Runs before the game's main (--pre-js of the web build): the persistent storage and where the
// game finds its files. The data directory is a folder of IndexedDB (IDBFS), read back before
// main starts, so the first scene finds the saves of an earlier visit. Every save ends in an
// atomic replace (a rename) or a removal inside it; each of those writes the folder back to
// IndexedDB once the current frame is done, and a hidden page writes it back at once. Writes never
// overlap: one asked for while another runs follows it.

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dataDirectory = '/persistent/piperocket';
  ENV['PIPEROCKET_DATA_DIR'] = dataDirectory;
  ENV['PIPEROCKET_ASSETS_DIR'] = '/assets';

  var storage = {
    writes: 0,        // write-backs finished
    running: false,
    again: false,
    scheduled: false,
    sync: function (reason) {
      if (storage.running) {
        storage.again = true;
        return;
      }
      storage.running = true;
      FS.syncfs(false, function (error) {
        storage.running = false;
        if (error) {
          console.error('Error: [storage] Could not write the progress to the browser\'s storage: ' + error);
        } else {
          storage.writes++;
          console.log('[storage] Progress written to the browser\'s storage (' + reason + ')');
        }
        if (storage.again) {
          storage.again = false;
          storage.sync(reason);
        }
      });
    },
    schedule: function (path) {
      if (String(path).indexOf(dataDirectory + '/') !== 0 || storage.scheduled) return;
      storage.scheduled = true;
      setTimeout(function () {
        storage.scheduled = false;
        storage.sync('save');
      }, 0);
    },
  };
  Module['piperocketStorage'] = storage;

  FS.mkdirTree(dataDirectory);
  FS.mount(IDBFS, {}, dataDirectory);
  addRunDependency('piperocket-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Warning: [storage] Could not read the progress from the browser\'s storage: ' + error);
    removeRunDependency('piperocket-storage');
  });

  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    storage.schedule(to);
  };
  var unlink = FS.unlink;
  FS.unlink = function (path) {
    unlink(path);
    storage.schedule(path);
  };
});
