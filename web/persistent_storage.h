#pragma once
// The data folder in the browser: an IndexedDB-backed folder (IDBFS) that holds the settings store
// and the installed word database across reloads. Reading it back is asynchronous, so the game
// starts from the call-back; writing it back happens after every flush of the settings store.
#include <functional>
#include <string>

namespace web {

// The folder the game's data lives in.
inline constexpr const char* kDataDir = "/data/";

// Mounts the data folder and fills it from IndexedDB, then calls `ready` (on the main thread, from
// the browser's event loop). When the browser refuses storage (a private window, storage turned
// off) one line says so and `ready` still runs: the game plays without keeping anything.
void open_persistent_storage(std::function<void()> ready);

// Writes the data folder back to IndexedDB; a write already under way is followed by one more.
// Nothing happens once storage was refused.
void save_persistent_storage();

}  // namespace web
