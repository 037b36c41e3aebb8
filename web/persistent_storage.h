#pragma once
// The data folder in the browser: the player's files (settings and records) are kept in the
// browser's storage (IndexedDB) by persistent_storage.js, read back before the game starts and
// written after every save of the settings store. One tab writes at a time: a tab opened while
// another runs plays without saving, and says so on the title.
#include <functional>
#include <string>

namespace web {

// The folder the game's data lives in.
inline constexpr const char* kDataDir = "/data/";

// Fills the data folder from the browser's storage, then calls `ready` (on the main thread, from
// the browser's event loop). When the browser refuses storage (a private window, storage turned
// off) one line says so and `ready` still runs: the game plays, told that nothing is kept. The
// settings store then hears of every save's fate from here.
void open_persistent_storage(std::function<void()> ready);

// Writes the data folder's files to the browser's storage, covering the settings store's saves
// up to `flush_count`; a write already under way is followed by one more, a failed one is tried
// again. Nothing happens in a tab that does not save.
void save_persistent_storage(int flush_count);

}  // namespace web
