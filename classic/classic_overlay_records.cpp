// The Classic records: each one written only when this game beat it.
#include "classic/classic_overlay.h"
#include "classic/classic_overlay_state.h"
#include "common/game_colours.h"
#include "common/settings_keys.h"
#include "engine/settings_store.h"

namespace classic {

bool ClassicOverlay::update_record(const char* key, int value) {
  auto& store = engine::SettingsStore::instance();
  // Ties do not count.
  if (value <= store.get_int(key, 0)) return false;
  store.set_int(key, value);
  classic_overlay_state().bool_cl_new_records = true;
  return true;
}

ClassicOverlay::RecordLines ClassicOverlay::update_records() {
  const auto& s = classic_overlay_state();
  auto colour = [](bool record) {
    return record ? common::game_colours::record_highlight : common::game_colours::black;
  };
  RecordLines lines;
  lines.score = colour(update_record(common::keys::classic_high_score, s.int_current_score));
  // The longer game is the better one.
  lines.time = colour(update_record(common::keys::classic_best_time, s.total_time_played));
  lines.words = colour(update_record(common::keys::classic_most_words, s.int_word_count));
  // A record must survive the player quitting from the game-over menu.
  if (s.bool_cl_new_records) engine::SettingsStore::instance().flush();
  return lines;
}

}  // namespace classic
