// The browser's side of the data folder: the player's files (settings and records) kept in an
// IndexedDB database of their own, read into the folder before the game starts and written back
// after each save. Linked into the program with --js-library.
//
// One tab writes at a time. The first tab takes a Web Lock for its whole life and is the one that
// saves; a tab opened while it runs reads the records, plays, and saves nothing (the title says
// so). Merging two tabs' files cannot work: a special spent in one tab and still held in the
// other look alike, and records, counts and options live in one file. The desktop keeps the same
// rule with its lock file.
//
// A failed write (a full quota, an aborted transaction, no answer) is said once, reported to the
// game (which tells the player), and tried again, sooner when the game saves again; once a write
// works, that is said too.
mergeInto(LibraryManager.library, {
  $QuibStorage__deps: ['$FS'],
  $QuibStorage: {
    DB_NAME: 'quibloftly-data',
    STORE: 'files',
    LOCK: 'quibloftly-data',
    // How long a tab waits for the lock that a tab being reloaded is still letting go of.
    LOCK_WAIT_MS: 1500,
    // A write that neither completes nor fails in this time counts as failed.
    WRITE_WAIT_MS: 20000,
    RETRY_FIRST_MS: 1000,
    RETRY_MOST_MS: 30000,
    dir: '/data',
    db: null,
    writer: false,
    refused: false,
    // What the storage holds, by file name, as last written or read.
    kept: {},
    wanted: 0,
    running: false,
    again: false,
    failing: false,
    delay: 0,
    retryTimer: null,

    say: function(text) { console.log('quibloftly: ' + text); },
    reason: function(error) {
      if (!error) return 'no reason given';
      var name = error.name && error.name !== 'Error' ? error.name + ': ' : '';
      return name + (error.message || String(error));
    },

    // The folder's own files: not the installed word database, a copy of the page's own that the
    // game makes again at every start, nor a save's temporary files or a database's journal.
    mine: function(name) {
      return name !== '.' && name !== '..' && name.indexOf('quibloftly.db') !== 0 &&
             name.indexOf('.tmp-') < 0 && name.indexOf('.write-check-') !== 0 &&
             !/-(journal|wal|shm)$/.test(name);
    },

    open: function(dir) {
      var S = QuibStorage;
      S.dir = dir;
      try { FS.mkdir(dir); } catch (ignored) {}
      var idb;
      try {
        idb = window.indexedDB;
        if (!idb) throw new Error('no IndexedDB');
      } catch (error) {
        return S.refuse(error);
      }
      S.takeWriterLock(function(writer) {
        S.writer = writer;
        Module.quibStorageWriter = writer;
        S.openDatabase(function(error) {
          if (error) return S.refuse(error);
          S.load(function(error) {
            if (error) return S.refuse(error);
            _quib_storage_opened(1, writer ? 1 : 0);
          });
        });
      });
    },

    refuse: function(error) {
      var S = QuibStorage;
      S.refused = true;
      Module.quibStorageRefused = true;
      S.say('the browser refuses persistent storage (' + S.reason(error) +
            '); settings and records are kept only until the page closes');
      _quib_storage_opened(0, 0);
    },

    takeWriterLock: function(done) {
      var S = QuibStorage;
      var decided = false;
      var decide = function(writer) {
        if (decided) return false;
        decided = true;
        done(writer);
        return true;
      };
      // Held until the page goes away.
      var hold = function() { return new Promise(function() {}); };
      var locks = navigator.locks;
      if (!locks || !locks.request) {
        S.say('this browser cannot tell its tabs apart (no Web Locks): a second tab may save over ' +
              'this one\'s records');
        return decide(true);
      }
      var wait = function() {
        var abort = typeof AbortController === 'function' ? new AbortController() : null;
        var timer = setTimeout(function() {
          if (abort) abort.abort();
          decide(false);
        }, S.LOCK_WAIT_MS);
        locks.request(S.LOCK, abort ? {signal: abort.signal} : {}, function(lock) {
          clearTimeout(timer);
          // Granted too late: let it go again, another tab may want it.
          return decide(true) ? hold() : null;
        }).catch(function() {});
      };
      try {
        locks.request(S.LOCK, {ifAvailable: true}, function(lock) {
          if (lock) return decide(true) ? hold() : null;
          wait();
          return null;
        }).catch(function(error) {
          S.say('cannot ask for the storage lock (' + S.reason(error) + ')');
          decide(true);
        });
      } catch (error) {
        S.say('cannot ask for the storage lock (' + S.reason(error) + ')');
        decide(true);
      }
    },

    openDatabase: function(done) {
      var S = QuibStorage;
      var request;
      try {
        request = indexedDB.open(S.DB_NAME, 1);
      } catch (error) {
        return done(error);
      }
      request.onupgradeneeded = function() { request.result.createObjectStore(S.STORE); };
      request.onsuccess = function() {
        S.db = request.result;
        // Another tab's newer version, or the browser clearing the site: opened again when needed.
        S.db.onversionchange = function() { S.db.close(); S.db = null; };
        S.db.onclose = function() { S.db = null; };
        done(null);
      };
      request.onerror = function() { done(request.error || new Error('the database did not open')); };
    },

    load: function(done) {
      var S = QuibStorage;
      try {
        var tx = S.db.transaction(S.STORE, 'readonly');
        var store = tx.objectStore(S.STORE);
        var keys = store.getAllKeys(), values = store.getAll();
        tx.oncomplete = function() {
          var names = keys.result, found = 0;
          for (var i = 0; i < names.length; ++i) {
            var name = String(names[i]), data = values.result[i];
            if (name.indexOf('/') >= 0 || !S.mine(name) || !(data instanceof Uint8Array)) continue;
            FS.writeFile(S.dir + '/' + name, data);
            S.kept[name] = data;
            ++found;
          }
          if (found) return done(null);
          S.loadEarlierFolder(function() { done(null); });
        };
        tx.onabort = function() { done(tx.error || new Error('reading was aborted')); };
      } catch (error) {
        done(error);
      }
    },

    // Earlier builds kept the whole folder through Emscripten's IDBFS, in a database named for the
    // folder. Its files come over once; the first save puts them in this database.
    loadEarlierFolder: function(done) {
      var S = QuibStorage;
      var request;
      try {
        request = indexedDB.open(S.dir);
      } catch (error) {
        return done();
      }
      request.onupgradeneeded = function(event) {
        // Not there: do not leave an empty one behind.
        if (event.oldVersion === 0) request.transaction.abort();
      };
      request.onerror = function(event) {
        if (event && event.preventDefault) event.preventDefault();
        done();
      };
      request.onsuccess = function() {
        var db = request.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          return done();
        }
        try {
          var tx = db.transaction('FILE_DATA', 'readonly');
          var cursor = tx.objectStore('FILE_DATA').openCursor();
          var prefix = S.dir + '/', moved = [];
          cursor.onsuccess = function() {
            var c = cursor.result;
            if (!c) return;
            var path = String(c.key), entry = c.value, name = path.substring(prefix.length);
            if (path.indexOf(prefix) === 0 && name.indexOf('/') < 0 && S.mine(name) && entry &&
                FS.isFile(entry.mode) && entry.contents) {
              FS.writeFile(path, new Uint8Array(entry.contents));
              moved.push(name);
            }
            c.continue();
          };
          tx.oncomplete = function() {
            db.close();
            if (moved.length) S.say('took ' + moved.join(', ') + ' from the earlier storage');
            done();
          };
          tx.onabort = function() { db.close(); done(); };
        } catch (error) {
          db.close();
          done();
        }
      };
    },

    // The files to write and to delete so that the storage holds what the folder holds.
    changes: function() {
      var S = QuibStorage;
      var put = [], gone = [], seen = {};
      FS.readdir(S.dir).forEach(function(name) {
        if (!S.mine(name)) return;
        var path = S.dir + '/' + name;
        if (!FS.isFile(FS.lstat(path).mode)) return;
        seen[name] = true;
        var data = FS.readFile(path), old = S.kept[name], same = old && old.length === data.length;
        for (var i = 0; same && i < data.length; ++i) same = old[i] === data[i];
        if (!same) put.push({name: name, data: data});
      });
      for (var name in S.kept)
        if (!seen[name]) gone.push(name);
      return {put: put, gone: gone};
    },

    save: function(serial) {
      var S = QuibStorage;
      if (S.refused || !S.writer) return;
      if (serial > S.wanted) S.wanted = serial;
      Module.quibSyncing = true;
      if (S.running) {
        S.again = true;
        return;
      }
      // A new save is also the moment to try a failed one again.
      if (S.retryTimer) {
        clearTimeout(S.retryTimer);
        S.retryTimer = null;
      }
      S.run();
    },

    run: function() {
      var S = QuibStorage;
      S.running = true;
      S.again = false;
      var serial = S.wanted;
      var changes;
      try {
        changes = S.changes();
      } catch (error) {
        return S.finish(serial, error);
      }
      if (!changes.put.length && !changes.gone.length) return S.finish(serial, null);
      var settled = false, watchdog = null;
      var end = function(error) {
        if (settled) return;
        settled = true;
        clearTimeout(watchdog);
        if (!error) {
          changes.put.forEach(function(c) { S.kept[c.name] = c.data; });
          changes.gone.forEach(function(name) { delete S.kept[name]; });
        }
        S.finish(serial, error);
      };
      // Some browsers never answer an aborted write.
      watchdog = setTimeout(function() {
        end(new Error('the browser\'s storage did not answer in ' + S.WRITE_WAIT_MS / 1000 + ' s'));
      }, S.WRITE_WAIT_MS);
      var write = function() {
        try {
          var tx = S.db.transaction(S.STORE, 'readwrite');
          var store = tx.objectStore(S.STORE);
          changes.put.forEach(function(c) { store.put(c.data, c.name); });
          changes.gone.forEach(function(name) { store.delete(name); });
          tx.oncomplete = function() { end(null); };
          tx.onabort = function() { end(tx.error || new Error('the write was aborted')); };
        } catch (error) {
          end(error);
        }
      };
      if (S.db) return write();
      S.openDatabase(function(error) { error ? end(error) : write(); });
    },

    finish: function(serial, error) {
      var S = QuibStorage;
      S.running = false;
      if (error) {
        Module.quibStorageFailures = (Module.quibStorageFailures || 0) + 1;
        if (!S.failing) {
          S.failing = true;
          S.say('cannot save to the browser\'s storage (' + S.reason(error) + '); trying again, ' +
                'and until it works settings and records are kept only until the page closes');
        }
        _quib_storage_saved(serial, 0);
        S.delay = Math.min(S.delay ? 2 * S.delay : S.RETRY_FIRST_MS, S.RETRY_MOST_MS);
        if (S.again) return S.run();
        S.retryTimer = setTimeout(function() {
          S.retryTimer = null;
          S.run();
        }, S.delay);
        return;
      }
      if (S.failing) {
        S.failing = false;
        S.say('saving to the browser\'s storage works again');
      }
      S.delay = 0;
      Module.quibSyncCount = (Module.quibSyncCount || 0) + 1;
      _quib_storage_saved(serial, 1);
      if (S.again || S.wanted > serial) return S.run();
      Module.quibSyncing = false;
    },
  },

  quib_storage_open__deps: ['$QuibStorage'],
  quib_storage_open: function(dir) { QuibStorage.open(UTF8ToString(dir)); },
  quib_storage_save__deps: ['$QuibStorage'],
  quib_storage_save: function(serial) { QuibStorage.save(serial); },
});
