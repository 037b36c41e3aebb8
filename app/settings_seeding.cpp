#include "app/settings_seeding.h"

#include "common/settings_keys.h"
#include "engine/settings_store.h"

namespace app {

namespace {

// Read with this default, "absent" and "stored as 99999" look the same and are both seeded.
constexpr int kAbsent = 99999;

void seed_int(engine::SettingsStore& store, const char* key, int value) {
  if (store.get_int(key, kAbsent) == kAbsent) store.set_int(key, value);
}

}  // namespace

void seed_settings(engine::SettingsStore& store) {
  for (const char* key : common::keys::special_counts) seed_int(store, key, 2);
  store.set_bool(common::keys::options_sound_effects,
                 store.get_bool(common::keys::options_sound_effects, true));
  seed_int(store, common::keys::games_counter, 0);
}

}  // namespace app
