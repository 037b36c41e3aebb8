#include "web/persistent_storage.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "engine/settings_store.h"

// persistent_storage.js.
extern "C" void quib_storage_open(const char* dir);
extern "C" void quib_storage_save(int flush_count);

namespace {

std::function<void()>& ready_callback() {
  static auto* ready = new std::function<void()>();
  return *ready;
}

}  // namespace

// The storage's answer: whether it keeps anything, and whether this tab is the one that saves.
extern "C" EMSCRIPTEN_KEEPALIVE void quib_storage_opened(int usable, int writer) {
  auto& store = engine::SettingsStore::instance();
  store.set_kept_later(true);
  if (!usable) {
    store.storage_refused();
  } else if (!writer) {
    store.forbid_saves(engine::SettingsStore::Forbidden::OpenElsewhere);
  }
  auto ready = std::move(ready_callback());
  ready_callback() = nullptr;
  if (ready) ready();
}

// The fate of the saves up to `flush_count`.
extern "C" EMSCRIPTEN_KEEPALIVE void quib_storage_saved(int flush_count, int ok) {
  engine::SettingsStore::instance().storage_kept(flush_count, ok != 0);
}

namespace web {

void open_persistent_storage(std::function<void()> ready) {
  ready_callback() = std::move(ready);
  std::string dir = kDataDir;
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  quib_storage_open(dir.c_str());
}

void save_persistent_storage(int flush_count) { quib_storage_save(flush_count); }

}  // namespace web
