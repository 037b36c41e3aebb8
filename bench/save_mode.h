#pragma once
// Where the benchmarks' games save: QUIB_BENCH_SAVES=writer hands every save to the writer thread
// as a windowed game does; otherwise saves are written on the main thread, as a headless run in
// step with its frames writes them (and as every save was written before the writer existed).
#include <cstdlib>
#include <string>

#include "engine/settings_store.h"

namespace bench_saves {

inline void apply_save_mode() {
  const char* mode = std::getenv("QUIB_BENCH_SAVES");
  engine::SettingsStore::instance().set_background_saves(mode && std::string(mode) == "writer");
}

}  // namespace bench_saves
