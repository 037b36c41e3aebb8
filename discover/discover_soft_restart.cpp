// The soft restart (a new rack when the current one is spent). Score, counts, awards, specials,
// the words played and the words already hidden carry over; only the rack and the hidden word
// change.
#include "discover/discover_soft_restart.h"

#include <algorithm>

#include "common/reduced_motion.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_state.h"
#include "discover/word_population.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/touch.h"

namespace discover {

namespace {

constexpr float kSlideOffSeconds = 0.5f;
constexpr double kSlideOffStagger = 0.03;
constexpr float kLoadingPollSeconds = 0.2f;
constexpr float kDropInterval = 0.05f;
constexpr engine::Vec2 kParking{-1000, -1000};
// New racks in a row on which the worker finds no word before the game is given up: the
// database then has nothing left for this game (or cannot be read at all).
constexpr int kMaxBarrenSoftRestartRacks = 5;

}  // namespace

void DiscoverSoftRestart::soft_restart() {
  DiscoverState& s = board_.state();
  s.bool_dc_soft_restart = true;
  s.bool_dc_touch_disabled = true;
  if (DiscoverOverlay* o = board_.overlay()) o->pause_timer();
  board_.unschedule(steps::kUpkeep);
  join_population_worker(s.supply);
  remove_all_tiles();
}

void DiscoverSoftRestart::remove_all_tiles() {
  DiscoverState& s = board_.state();
  s.int_dc_tiles_removed = 0;
  const int n = s.int_hm_current_playable_tiles;
  for (int k = 0; k < n; ++k) s.tile_played_hm[k] = false;
  s.tile_position_play_area.fill(0);
  s.int_played_tiles_hm = 0;

  auto& dispatcher = engine::EventDispatcher::instance();
  for (int p = 1; p <= n; ++p) {
    const auto found = std::find(s.tile_position_hm.begin(), s.tile_position_hm.begin() + n, p);
    if (found == s.tile_position_hm.begin() + n) continue;
    const int k = static_cast<int>(found - s.tile_position_hm.begin());
    engine::Sprite* tile = board_.tile_sprite(k);
    if (!tile) continue;
    // A departing tile takes no more touches: a drag over the rack would stop the other tiles'
    // slides, and the rack would never be counted gone.
    dispatcher.remove_listeners_for_target(tile);
    tile->stop_all_actions();
    // The row is the tile's rack row, not where it happens to be: a tile still sliding home
    // leaves with its own row.
    const bool lower_row = p > n / 2;
    const int column = lower_row ? p - 1 - n / 2 : p - 1;
    const auto wait = static_cast<float>(column * kSlideOffStagger);
    tile->run_action(engine::act::sequence(
        {common::travel(wait, {{kSlideOffSeconds, lower_row ? s.vec_hangman_hidden_area_y2
                                                            : s.vec_hangman_hidden_area_y1}}),
         engine::act::call([this](engine::Node* node) { callback_for_remove_tiles(node); })}));
  }
}

void DiscoverSoftRestart::callback_for_remove_tiles(engine::Node* node) {
  DiscoverState& s = board_.state();
  ++s.int_dc_tiles_removed;
  engine::EventDispatcher::instance().remove_listeners_for_target(node);
  node->remove_from_parent(true);
  // A replaced or finished board deals no new rack (its letters and search seeds would be the
  // next board's).
  if (s.int_dc_tiles_removed == s.int_hm_current_playable_tiles && board_.goes_on())
    loading_for_soft_restart();
}

void DiscoverSoftRestart::loading_for_soft_restart() {
  DiscoverState& s = board_.state();
  board_.loading_sprite->set_position(s.discover_origin.x + s.discover_visible_size.width / 2,
                                      s.discover_origin.y + s.discover_visible_size.height / 2);
  deal_new_rack();
  board_.schedule(
      steps::kEndLoading, [this](float dt) { end_loading_for_soft_restart(dt); },
      kLoadingPollSeconds);
}

void DiscoverSoftRestart::end_loading_for_soft_restart(float) {
  DiscoverState& s = board_.state();
  const int first = s.int_dc_soft_restart_first_word;
  if (s.supply.int_word_population <= first) {
    // Five failed searches on the new rack and no word: deal another one rather than wait for
    // ever with the clock held.
    if (s.supply.bool_dc_max_population_for_current_letters &&
        s.supply.bool_dc_population_search_finished && s.supply.int_word_population <= first)
      deal_again_after_barren_soft_restart();
    return;
  }
  board_.unschedule(steps::kEndLoading);
  s.int_dc_barren_racks = 0;
  board_.loading_sprite->set_position(s.discover_origin + kParking);
  s.supply.int_population_position = first;
  board_.slots().set_away_coordinates_for_placeholders(
      s.vec_hangman_away_area_center, static_cast<int>(current_hidden_word(s).size()));
  s.int_hm_count_tiles = 0;
  board_.schedule(
      steps::kTileDrop, [&board = board_](float dt) { board.run_drop_animation(dt); },
      kDropInterval);
  board_.tiles().create_listeners_for_tiles();
}

void DiscoverSoftRestart::deal_again_after_barren_soft_restart() {
  DiscoverState& s = board_.state();
  join_population_worker(s.supply);
  if (++s.int_dc_barren_racks >= kMaxBarrenSoftRestartRacks) {
    engine::logf("Discover: no hidden word on %d new racks in a row; the game ends",
                 kMaxBarrenSoftRestartRacks);
    board_.unschedule(steps::kEndLoading);
    board_.unschedule(steps::kUpkeep);
    s.int_dc_barren_racks = 0;
    board_.loading_sprite->set_position(s.discover_origin + kParking);
    // The buttons stay off: the game-over menu covers the board from now on.
    board_.popup("No words found!", "error");
    if (DiscoverOverlay* o = board_.overlay()) o->game_over();
    return;
  }
  // The new tiles are still invisible and have no listeners: another rack replaces them.
  for (int i = 0; i < s.int_hm_current_playable_tiles; ++i)
    board_.remove_child_by_tag(kTileTagBase + i, true);
  deal_new_rack();
}

void DiscoverSoftRestart::deal_new_rack() {
  DiscoverState& s = board_.state();
  // No worker runs from here to the deal: the letter strings and the failure record are ours.
  reset_for_new_rack(s.supply);
  board_.get_new_playable_tiles();
  // Words of the old rack that came in after the decision to restart (a worker finishing its
  // last search) do not fit the new rack: the new rack's first word is the next one stored.
  s.int_dc_soft_restart_first_word = s.supply.int_word_population;
  // The search starts at once, as at the game start.
  board_.maintain_sustainable_word_population(0);
  board_.schedule(
      steps::kUpkeep,
      [&board = board_](float dt) { board.maintain_sustainable_word_population(dt); },
      kLoadingPollSeconds);
}

void DiscoverSoftRestart::end_soft_restart() {
  DiscoverState& s = board_.state();
  s.bool_dc_soft_restart = false;
  s.bool_dc_touch_disabled = false;
  if (DiscoverOverlay* o = board_.overlay()) o->resume_timer(0.01f);
}

}  // namespace discover
