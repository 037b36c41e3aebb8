/*
 * Keeps a folder of Emscripten's in-memory file system in step with IndexedDB. Opening parks the
 * callback in a static slot, then mounts and loads the folder; quib_storage_opened runs the
 * callback whether that worked or not. Saves share flags on Module, so one sync runs at a time and
 * a refusal stops later ones.
 */
#include "web/persistent_storage.h"

#include <emscripten.h>

#include <string>
#include <utility>

namespace {

std::function<void()>& ready_callback() {
  static auto* ready = new std::function<void()>();
  return *ready;
}

// clang-format off
EM_JS(void, quib_mount_data, (const char* dir), {
  var path = UTF8ToString(dir);
  var done = function(error) {
    if (error) {
      Module.quibStorageRefused = true;
      console.log("quibloftly: the browser refuses persistent storage (" +
                  (error.message || error.name || error) +
                  "); settings, records and the word database are kept only until the page closes");
    }
    _quib_storage_opened();
  };
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    // true reads IndexedDB into memory; the false in quib_sync_data writes memory back.
    FS.syncfs(true, done);
  } catch (e) {
    // Without IndexedDB the throw comes before mkdir, so the folder is still made here.
    try { FS.mkdir(path); } catch (ignored) {}
    done(e);
  }
});

EM_JS(void, quib_sync_data, (), {
  if (Module.quibStorageRefused) return;
  if (Module.quibSyncing) { Module.quibSyncAgain = true; return; }
  Module.quibSyncing = true;
  var run = function() {
    // Cleared before syncing, so a save requested meanwhile sets it and gets another pass.
    Module.quibSyncAgain = false;
    FS.syncfs(false, function(error) {
      if (error && !Module.quibStorageRefused) {
        Module.quibStorageRefused = true;
        console.log("quibloftly: the browser refuses persistent storage (" +
                    (error.message || error.name || error) +
                    "); settings and records are kept only until the page closes");
        Module.quibSyncing = false;
        return;
      }
      if (Module.quibSyncAgain) { run(); return; }
      Module.quibSyncing = false;
      Module.quibSyncCount = (Module.quibSyncCount || 0) + 1;
    });
  };
  run();
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quib_storage_opened() {
  auto ready = std::move(ready_callback());
  // Emptied before the call, so ready could store a new callback.
  ready_callback() = nullptr;
  if (ready) ready();
}

namespace web {

void open_persistent_storage(std::function<void()> ready) {
  ready_callback() = std::move(ready);
  std::string dir = kDataDir;
  // "/data/" becomes "/data", while a lone "/" stays.
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  quib_mount_data(dir.c_str());
}

void save_persistent_storage() { quib_sync_data(); }

}  // namespace web
