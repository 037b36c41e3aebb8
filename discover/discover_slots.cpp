// The hidden word's slots: their places, their placeholders dropping in with the reveals, and
// their fade-out when the word is found or passed.
#include "discover/discover_slots.h"

#include <algorithm>
#include <string>

#include "common/board_pieces.h"
#include "common/reduced_motion.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_process.h"
#include "discover/discover_state.h"
#include "engine/action.h"

namespace discover {

using engine::Vec2;

namespace {

constexpr float kDropInterval = 0.05f;
constexpr float kDropScale = 1.4f;
constexpr float kDropScaleSeconds = 0.1f;
constexpr float kDropFadeSeconds = 0.3f;
constexpr float kClearFadeSeconds = 0.05f;
constexpr double kClearStagger = 0.025;
constexpr const char* kBlankPicture = "tile_blank.png";

}  // namespace

void drop_in(engine::Node* node, float scale) {
  // With reduced motion the piece shows at its size at once; it still fades in.
  if (common::reduced_motion()) {
    node->set_scale(scale);
  } else {
    node->set_scale(kDropScale);
    node->run_action(engine::act::scale_to(kDropScaleSeconds, scale));
  }
  node->run_action(engine::act::fade_to(kDropFadeSeconds, 255));
}

void DiscoverSlots::set_away_coordinates_for_placeholders(Vec2 c, int n) {
  DiscoverState& s = board_.state();
  const engine::Size tile = common::measured_tile_size();
  const float fw = tile.width, fh = tile.height;
  const float scale = s.scales.tile, pad = s.float_tile_padding_hangman;
  n = std::clamp(n, 0, kMaxTiles);
  float x0 = c.x;
  if (n >= 2) x0 = c.x - fw * scale * n / 2 + fw * scale / 2 - pad * (n - 1) / 2;
  for (int i = 0; i < n; ++i) {
    const float x = x0 + i * (fw * scale + pad);
    s.tile_away_coordinates_hangman[i] = {x, c.y};
    s.tile_hm_away_rects[i] = {x - fw / 4, c.y - fh / 4, fw / 2, fh / 2};
  }
}

void DiscoverSlots::show_placeholders() {
  DiscoverState& s = board_.state();
  const std::string word = current_hidden_word(s);
  std::string revealed = revealed_letters(word, rack_letters(s), board_.draws().reveals());
  s.int_hm_available_spaces = 0;
  s.bool_hm_word_letter_revealed.fill(false);
  const int n = std::min(static_cast<int>(word.size()), kMaxTiles);
  for (int i = 0; i < n; ++i) {
    const char letter = word[static_cast<size_t>(i)];
    engine::SpritePtr placeholder;
    if (const size_t at = revealed.find(letter); at != std::string::npos) {
      s.bool_hm_word_letter_revealed[i] = true;
      placeholder = engine::Sprite::create_with_sprite_frame_name(picture_letter(letter) +
                                                                  "_locked.png");
      revealed.erase(at, 1);
    } else {
      ++s.int_hm_available_spaces;
      placeholder = engine::Sprite::create(kBlankPicture);
    }
    placeholder->set_opacity(0);
    placeholder->set_position(s.tile_away_coordinates_hangman[i]);
    board_.add_child(placeholder, 1, s.int_hm_default_placeholder_tag + i);
  }
  board_.schedule(
      steps::kPlaceholderDrop, [this](float dt) { run_placeholders_drop_animation(dt); },
      kDropInterval);
}

void DiscoverSlots::run_placeholders_drop_animation(float) {
  DiscoverState& s = board_.state();
  if (engine::Sprite* placeholder = placeholder_sprite(s.int_hm_count_placeholders))
    drop_in(placeholder, s.scales.tile);
  if (++s.int_hm_count_placeholders < static_cast<int>(current_hidden_word(s).size())) return;
  s.int_hm_count_placeholders = 0;
  board_.unschedule(steps::kPlaceholderDrop);
  s.placeholders_being_cleared = false;
  if (s.bool_dc_soft_restart) {
    board_.soft_restarter().end_soft_restart();
  } else if (s.bool_dc_waiting_for_word) {
    // The word the player waited for is in: the buttons and the clock go on.
    s.bool_dc_waiting_for_word = false;
    s.bool_dc_touch_disabled = false;
    if (DiscoverOverlay* o = board_.overlay()) o->resume_timer(0.01f);
  }
}

void DiscoverSlots::clear_placeholders(const std::string&) {
  DiscoverState& s = board_.state();
  board_.tiles().send_placed_tiles_home();
  s.placeholders_being_cleared = true;
  s.int_hm_available_spaces = 0;
  // A word solved or passed while its placeholders still drop in: the drop-in ends here, or its
  // last step would mark the clear over (and end a soft restart that follows it) too early.
  board_.unschedule(steps::kPlaceholderDrop);
  s.int_hm_count_placeholders = 0;
  const int n = static_cast<int>(current_hidden_word(s).size());
  float wait = 0;
  for (int i = 0; i < n; ++i) {
    if (engine::Sprite* placeholder = placeholder_sprite(i)) {
      placeholder->stop_all_actions();
      placeholder->run_action(engine::act::sequence(
          {engine::act::delay(wait), engine::act::fade_to(kClearFadeSeconds, 0),
           engine::act::call([this](engine::Node* node) { clear_placeholders_finished(node); })}));
    }
    wait = static_cast<float>(static_cast<double>(wait) + kClearStagger);
  }
}

void DiscoverSlots::clear_placeholders_finished(engine::Node* node) {
  DiscoverState& s = board_.state();
  node->remove_from_parent(true);
  const int n = static_cast<int>(current_hidden_word(s).size());
  if (++s.int_hm_count_placeholders_cleared < n) return;
  s.int_hm_count_placeholders_cleared = 0;
  // A replaced board's cleared word leads nowhere, nor does one cleared after the end: the next
  // word's reveals or a new rack would draw from the process's generators, and the next board's
  // seeded run would change.
  if (board_.goes_on()) board_.next_word_after_clear();
}

engine::Sprite* DiscoverSlots::placeholder_sprite(int slot) const {
  return dynamic_cast<engine::Sprite*>(
      board_.get_child_by_tag(board_.state().int_hm_default_placeholder_tag + slot));
}

}  // namespace discover
