#include "app/settings_seeding.h"

#include <string>

#include "common/game_kinds.h"
#include "common/settings_keys.h"
#include "engine/log.h"
#include "engine/settings_store.h"

namespace app {

namespace {

// Read with this default, "absent" and "stored as 99999" look the same and are both seeded.
constexpr int kAbsent = 99999;

void seed_int(engine::SettingsStore& store, const char* key, int value) {
  if (store.get_int(key, kAbsent) == kAbsent) store.set_int(key, value);
}

// Counts and records are never negative; a damaged or hand-edited store may still say so, and
// a negative stock of specials would show as "-5" and could never be spent.
void clamp_negative_counts(engine::SettingsStore& store) {
  std::string clamped;
  auto clamp = [&](const char* key) {
    const int value = store.get_int(key, 0);
    if (value >= 0) return;
    store.set_int(key, 0);
    clamped +=
        (clamped.empty() ? "" : ", ") + std::string(key) + " (" + std::to_string(value) + ")";
  };
  for (const char* key : common::all_special_keys()) clamp(key);
  clamp(common::keys::games_counter);
  for (const char* key : common::all_record_keys()) clamp(key);
  if (!clamped.empty()) engine::logf("settings: negative counts set to 0: %s", clamped.c_str());
}

}  // namespace

void seed_settings(engine::SettingsStore& store) {
  clamp_negative_counts(store);
  for (const common::GameKind& kind : common::kGameKinds)
    for (const char* key : kind.special_keys) seed_int(store, key, kind.seeded_specials);
  store.set_bool(common::keys::options_sound_effects,
                 store.get_bool(common::keys::options_sound_effects, true));
  seed_int(store, common::keys::games_counter, 0);
}

}  // namespace app
