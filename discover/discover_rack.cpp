// The Discover rack, the letters a hidden word shows revealed, and the advance from one hidden
// word to the next.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "common/board_pieces.h"
#include "common/letter_pool.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_slots.h"
#include "discover/discover_process.h"
#include "discover/discover_rules.h"
#include "discover/discover_state.h"
#include "discover/word_population.h"
#include "engine/action.h"

namespace discover {

using engine::Vec2;

namespace {

constexpr float kWaitPollSeconds = 0.2f;
constexpr Vec2 kParking{-1000, -1000};

}  // namespace

std::string revealed_letters(const std::string& word, const std::string& rack,
                             common::DailyRandom& rng) {
  // Letters the rack cannot supply, alphabetically, as often as they are short.
  std::map<char, int> need;
  for (char c : word) ++need[c];
  std::string forced;
  for (const auto& [letter, count] : need) {
    const int have = static_cast<int>(std::count(rack.begin(), rack.end(), letter));
    if (have < count) forced.append(static_cast<size_t>(count - have), letter);
  }
  std::string revealed = forced;
  const int wanted = rules::minimum_reveals(word.size());
  if (static_cast<int>(forced.size()) >= wanted) return revealed;

  std::string candidates;
  for (char c : word) {
    if (forced.find(c) == std::string::npos) candidates += c;
  }
  // A word made almost only of letters the rack lacks may offer fewer candidates than reveals
  // wanted: then every candidate is revealed.
  for (int e = wanted - static_cast<int>(forced.size()); e > 0 && !candidates.empty(); --e) {
    const auto j = static_cast<size_t>(rng.uniform(0, static_cast<int>(candidates.size()) - 1));
    revealed += candidates[j];
    candidates.erase(j, 1);
  }
  return revealed;
}

static_assert(kMaxTiles == common::DailyPuzzle::kRackTiles, "a rack is one deal of the draws");

void Discover::get_new_playable_tiles() {
  DiscoverState& s = state();
  // The letter strings are the worker's input: they change only while no worker runs.
  join_population_worker(s.supply);
  s.tile_position_play_area.fill(0);
  s.int_playable_tiles_tag_hangman = kTileTagBase;
  const auto& letters = common::letter_pool::letters();
  // The game's own letters: a seed or a day deals the same rack on every build.
  const std::array<int, common::DailyPuzzle::kRackTiles> rack = draws().next_rack();
  for (int i = 0; i < s.int_hm_current_playable_tiles; ++i) {
    const int b = rack[static_cast<size_t>(i)];
    auto tile =
        engine::Sprite::create_with_sprite_frame_name(common::letter_pool::tiles_frame_names()[b]);
    tile->set_opacity(0);
    tile->set_position(s.tile_home_coordinates_hangman[i]);
    add_child(tile, 1, s.int_playable_tiles_tag_hangman);
    s.tile_letter_hm[i] = letters[b];
    s.tile_tag_hm[i] = kTileTagBase + i;
    s.tile_played_hm[i] = false;
    s.tile_position_hm[i] = i + 1;
    s.tile_highlighted_hm[i] = false;
    s.tile_is_moving_hm[i] = false;
    ++s.int_playable_tiles_tag_hangman;
  }
  s.int_playable_tiles_tag_hangman = kTileTagBase;
  s.int_played_tiles_hm = 0;

  std::string unique;
  for (int i = 0; i < s.int_hm_current_playable_tiles; ++i) unique += s.tile_letter_hm[i];
  std::sort(unique.begin(), unique.end());
  unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
  s.tile_letter_unique_hm.clear();
  for (char c : unique) s.tile_letter_unique_hm.emplace_back(1, c);
  std::string lower = unique;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  s.supply.str_playable_letters_unique = lower;
  s.supply.str_missing_letters.clear();
  for (char c = 'a'; c <= 'z'; ++c) {
    if (lower.find(c) == std::string::npos) s.supply.str_missing_letters += c;
  }
}

void Discover::run_drop_animation(float) {
  DiscoverState& s = state();
  // Tile k drops k-th (on a fresh rack that is the tile of position k + 1), so a rack sorted or
  // shuffled during the drop-in still shows every tile exactly once.
  if (engine::Sprite* tile = tile_sprite(s.int_hm_count_tiles))
    drop_in(tile, s.scales.tile);
  if (++s.int_hm_count_tiles >= s.int_hm_current_playable_tiles) {
    s.int_hm_count_tiles = 0;
    unschedule(steps::kTileDrop);
    slots().show_placeholders();
  }
}

void Discover::show_next_hidden_word() {
  DiscoverState& s = state();
  // A tile dragged into the fading slots (or while the board waited for the word) must not stay
  // in a slot of the new word.
  if (s.int_played_tiles_hm > 0) tiles().send_placed_tiles_home();
  slots().set_away_coordinates_for_placeholders(
      s.vec_hangman_away_area_center,
      static_cast<int>(s.supply.word_at(s.supply.int_population_position + 1).size()));
  ++s.supply.int_population_position;
  slots().show_placeholders();
}

void Discover::next_word_after_clear() {
  DiscoverState& s = state();
  if (s.supply.int_population_position + 1 == s.supply.int_word_population &&
      s.supply.bool_dc_max_population_for_current_letters) {
    soft_restarter().soft_restart();
    return;
  }
  if (!next_hidden_word_ready(s)) {
    // The player is ahead of the worker: hold the clock and the buttons, show the loading
    // picture, and go on when the word is in.
    s.bool_dc_waiting_for_word = true;
    s.bool_dc_touch_disabled = true;
    loading_sprite->set_position(s.discover_origin.x + s.discover_visible_size.width / 2,
                                 s.discover_origin.y + s.discover_visible_size.height / 2);
    if (DiscoverOverlay* o = overlay()) o->pause_timer();
    schedule(steps::kWaitForWord,
             [this](float dt) { wait_for_next_hidden_word(dt); }, kWaitPollSeconds);
    return;
  }
  show_next_hidden_word();
}

void Discover::wait_for_next_hidden_word(float) {
  DiscoverState& s = state();
  if (next_hidden_word_ready(s)) {
    unschedule(steps::kWaitForWord);
    loading_sprite->set_position(s.discover_origin + kParking);
    show_next_hidden_word();
    return;
  }
  if (s.supply.bool_dc_max_population_for_current_letters &&
      s.supply.bool_dc_population_search_finished) {
    // The rack ran out while the player waited: a new rack follows, as after its last word.
    unschedule(steps::kWaitForWord);
    loading_sprite->set_position(s.discover_origin + kParking);
    s.bool_dc_waiting_for_word = false;
    s.bool_dc_touch_disabled = false;
    soft_restarter().soft_restart();
  }
}

}  // namespace discover
