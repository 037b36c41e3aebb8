// The Discover rack, the slots and placeholders of the hidden word with their reveals, and the
// advance from one hidden word to the next.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "common/board_pieces.h"
#include "common/letter_pool.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_process.h"
#include "discover/discover_rules.h"
#include "discover/discover_state.h"
#include "discover/word_population.h"
#include "engine/action.h"

namespace discover {

using engine::Vec2;

namespace {

constexpr float kDropInterval = 0.05f;
constexpr float kWaitPollSeconds = 0.2f;
constexpr float kDropScale = 1.4f;
constexpr float kDropScaleSeconds = 0.1f;
constexpr float kDropFadeSeconds = 0.3f;
constexpr float kClearFadeSeconds = 0.05f;
constexpr double kClearStagger = 0.025;
constexpr const char* kBlankPicture = "tile_blank.png";
constexpr Vec2 kParking{-1000, -1000};

void drop_in(engine::Node* node, float scale) {
  node->set_scale(kDropScale);
  node->run_action(engine::act::scale_to(kDropScaleSeconds, scale));
  node->run_action(engine::act::fade_to(kDropFadeSeconds, 255));
}

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }


}  // namespace

std::string revealed_letters(const std::string& word, const std::string& rack, std::mt19937& rng) {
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
    std::uniform_int_distribution<int> pick(0, static_cast<int>(candidates.size()) - 1);
    const auto j = static_cast<size_t>(pick(rng));
    revealed += candidates[j];
    candidates.erase(j, 1);
  }
  return revealed;
}

void Discover::get_new_playable_tiles() {
  DiscoverState& s = state();
  // The letter strings are the worker's input: they change only while no worker runs.
  join_population_worker(s.supply);
  s.tile_position_play_area.fill(0);
  s.int_playable_tiles_tag_hangman = kTileTagBase;
  const auto& letters = common::letter_pool::letters();
  for (int i = 0; i < s.int_hm_current_playable_tiles; ++i) {
    const int b = common::letter_pool::draw_letter();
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

void Discover::set_away_coordinates_for_placeholders(Vec2 c, int n) {
  DiscoverState& s = state();
  const engine::Size tile = common::measured_tile_size();
  const float fw = tile.width, fh = tile.height;
  const float scale = s.playable_tile_scale_hangman, pad = s.float_tile_padding_hangman;
  n = std::clamp(n, 0, kMaxTiles);
  float x0 = c.x;
  if (n >= 2) x0 = c.x - fw * scale * n / 2 + fw * scale / 2 - pad * (n - 1) / 2;
  for (int i = 0; i < n; ++i) {
    const float x = x0 + i * (fw * scale + pad);
    s.tile_away_coordinates_hangman[i] = {x, c.y};
    s.tile_hm_away_rects[i] = {x - fw / 4, c.y - fh / 4, fw / 2, fh / 2};
  }
}

void Discover::run_drop_animation(float) {
  DiscoverState& s = state();
  // Tile k drops k-th (on a fresh rack that is the tile of position k + 1), so a rack sorted or
  // shuffled during the drop-in still shows every tile exactly once.
  if (engine::Sprite* tile = tile_sprite(s.int_hm_count_tiles))
    drop_in(tile, s.playable_tile_scale_hangman);
  if (++s.int_hm_count_tiles >= s.int_hm_current_playable_tiles) {
    s.int_hm_count_tiles = 0;
    unschedule(steps::kTileDrop);
    show_placeholders();
  }
}

void Discover::show_placeholders() {
  DiscoverState& s = state();
  const std::string word = current_hidden_word(s);
  std::string revealed = revealed_letters(word, rack_letters(s), discover_rng());
  s.int_hm_available_spaces = 0;
  s.bool_hm_word_letter_revealed.fill(false);
  const int n = std::min(static_cast<int>(word.size()), kMaxTiles);
  for (int i = 0; i < n; ++i) {
    const char letter = word[static_cast<size_t>(i)];
    engine::SpritePtr placeholder;
    if (const size_t at = revealed.find(letter); at != std::string::npos) {
      s.bool_hm_word_letter_revealed[i] = true;
      placeholder = engine::Sprite::create_with_sprite_frame_name(std::string(1, upper(letter)) +
                                                                  "_locked.png");
      revealed.erase(at, 1);
    } else {
      ++s.int_hm_available_spaces;
      placeholder = engine::Sprite::create(kBlankPicture);
    }
    placeholder->set_opacity(0);
    placeholder->set_position(s.tile_away_coordinates_hangman[i]);
    add_child(placeholder, 1, s.int_hm_default_placeholder_tag + i);
  }
  schedule(steps::kPlaceholderDrop,
           [this](float dt) { run_placeholders_drop_animation(dt); }, kDropInterval);
}

void Discover::run_placeholders_drop_animation(float) {
  DiscoverState& s = state();
  if (engine::Sprite* placeholder = placeholder_sprite(s.int_hm_count_placeholders))
    drop_in(placeholder, s.playable_tile_scale_hangman);
  if (++s.int_hm_count_placeholders < static_cast<int>(current_hidden_word(s).size())) return;
  s.int_hm_count_placeholders = 0;
  unschedule(steps::kPlaceholderDrop);
  s.placeholders_being_cleared = false;
  if (s.bool_dc_soft_restart) {
    end_soft_restart();
  } else if (s.bool_dc_waiting_for_word) {
    // The word the player waited for is in: the buttons and the clock go on.
    s.bool_dc_waiting_for_word = false;
    s.bool_dc_touch_disabled = false;
    if (DiscoverOverlay* o = overlay()) o->resume_timer(0.01f);
  }
}

void Discover::show_next_hidden_word() {
  DiscoverState& s = state();
  // A tile dragged into the fading slots (or while the board waited for the word) must not stay
  // in a slot of the new word.
  if (s.int_played_tiles_hm > 0) tiles().send_placed_tiles_home();
  set_away_coordinates_for_placeholders(
      s.vec_hangman_away_area_center,
      static_cast<int>(s.supply.word_at(s.supply.int_population_position + 1).size()));
  ++s.supply.int_population_position;
  show_placeholders();
}

void Discover::clear_placeholders(const std::string&) {
  DiscoverState& s = state();
  tiles().send_placed_tiles_home();
  s.placeholders_being_cleared = true;
  s.int_hm_available_spaces = 0;
  // A word solved or passed while its placeholders still drop in: the drop-in ends here, or its
  // last step would mark the clear over (and end a soft restart that follows it) too early.
  unschedule(steps::kPlaceholderDrop);
  s.int_hm_count_placeholders = 0;
  const int n = static_cast<int>(current_hidden_word(s).size());
  float wait = 0;
  for (int i = 0; i < n; ++i) {
    if (engine::Sprite* placeholder = placeholder_sprite(i)) {
      placeholder->stop_all_actions();
      placeholder->run_action(engine::act::sequence(
          {engine::act::delay(wait), engine::act::fade_to(kClearFadeSeconds, 0),
           engine::act::call(
               [this](engine::Node* node) { clear_placeholders_finished(node); })}));
    }
    wait = static_cast<float>(static_cast<double>(wait) + kClearStagger);
  }
}

void Discover::clear_placeholders_finished(engine::Node* node) {
  DiscoverState& s = state();
  node->remove_from_parent(true);
  const int n = static_cast<int>(current_hidden_word(s).size());
  if (++s.int_hm_count_placeholders_cleared < n) return;
  s.int_hm_count_placeholders_cleared = 0;
  // A replaced board's cleared word leads nowhere: the next word's reveals or a new rack would
  // draw from the process's generators, and the next board's seeded run would change.
  if (!in_play()) return;

  if (s.supply.int_population_position + 1 == s.supply.int_word_population &&
      s.supply.bool_dc_max_population_for_current_letters) {
    soft_restart();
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
    soft_restart();
  }
}

}  // namespace discover
