// The five buttons below the rack, the time, hint and pass specials, Shuffle and Sort: where they
// stand, their listener, their handlers and what they do.
#include <algorithm>
#include <string>

#include "discover/discover_specials.h"

#include "common/game_colours.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_process.h"
#include "discover/discover_rules.h"
#include "discover/discover_state.h"
#include "engine/action.h"

namespace discover {

namespace {

constexpr float kPressSeconds = 0.1f;
constexpr float kLabelPressedScale = 0.875f;
constexpr const char* kCountFont = "SourceCodePro-Semibold.ttf";

// Stopping the running action first lets a quick release take over from an unfinished press;
// otherwise two scalings would pull on the same node.
void scale_node(engine::Node* node, float scale) {
  node->stop_all_actions();
  node->run_action(engine::act::scale_to(kPressSeconds, scale));
}

}  // namespace

// The button starts transparent but already scaled, so its bounding box can be used for the layout
// before it is shown.
engine::SpritePtr row_button(const char* picture, const DiscoverState& state) {
  auto sprite = engine::Sprite::create(picture);
  sprite->set_scale(state.scales.special_normal);
  sprite->set_opacity(0);
  return sprite;
}

// Builds the row in two steps: the sprites are made first because the columns depend on their
// measured widths, then each is placed and handed to the board as a child. The members keep plain
// pointers to those children. Must run before show() and add_special_listeners(), which use these
// pointers; the buttons stay invisible until show().
common::ButtonColumns DiscoverSpecials::add(double w_submit, double w_clear) {
  DiscoverState& s = board_.state();
  const double pad = s.float_tile_padding_hangman, size = s.float_tile_size_hangman;
  const double cx = s.discover_origin.x + s.discover_visible_size.width / 2;
  auto button = [&](const char* picture) { return row_button(picture, s); };

  auto time = button("special_freeze.png");
  auto hint = button("special_hint.png");
  auto pass = button("special_pass.png");
  auto shuffle = button("special_shuffle.png");
  auto sort = button("special_sort.png");
  const double h_pass = pass->bounding_box().size.height;
  // A quarter of the tile count is half a rack row, as the rack has two rows: 12 tiles give 3.0.
  const common::ButtonColumns x = common::button_columns(
      cx, pad, size, s.int_hm_current_playable_tiles * 0.25, pass->bounding_box().size.width,
      shuffle->bounding_box().size.width, sort->bounding_box().size.width, w_submit, w_clear);
  // The rack centre already includes the visible origin's y; counting it twice would push the
  // row into the rack on screens whose visible area is offset.
  const float y_s =
      static_cast<float>(s.vec_hangman_home_area_center.y -
                         size / (s.scales.tile * s.scales.special_y) -
                         2 * pad - pad / 2 - h_pass / 2);
  time->set_position(static_cast<float>(x.first), y_s);
  hint->set_position(static_cast<float>(x.second), y_s);
  pass->set_position(static_cast<float>(x.third), y_s);
  // The tag given here is what act() and special_count_label() later use to tell the buttons
  // apart, so it must be set before the listeners are made.
  board_.add_child(pass, 1, tags::kPass);
  board_.add_child(time, 1, tags::kTime);
  board_.add_child(hint, 1, tags::kHint);
  button_pass = pass.get();
  button_time = time.get();
  button_hint = hint.get();

  const DiscoverGame& g = board_.game();
  // Without a timer no count labels are made, so code that touches them has to check for that
  // first.
  if (!g.bool_dc_timer_is_disabled) {
    s.flt_hm_count_opacity = common::game_colours::special_count_opacity;
    label_time_count = add_count_label(g.int_hm_special_amount_time, button_time);
    label_hint_count = add_count_label(g.int_hm_special_amount_hint, button_hint);
    label_pass_count = add_count_label(g.int_hm_special_amount_pass, button_pass);
  }

  shuffle->set_position(static_cast<float>(x.shuffle), y_s);
  board_.add_child(shuffle, 1, tags::kShuffle);
  button_shuffle = shuffle.get();
  sort->set_position(static_cast<float>(x.sort), y_s);
  board_.add_child(sort, 1, tags::kSort);
  button_sort = sort.get();
  return x;
}

// The label is a child of the board, not of the button, so it doesn't follow the button's scale;
// the press handlers scale it separately.
engine::Label* DiscoverSpecials::add_count_label(int amount, const engine::Sprite* button) {
  auto label = engine::Label::create_with_ttf(std::to_string(amount), kCountFont,
                                              board_.state().scales.special_normal * 80);
  label->set_text_color(common::game_colours::hud);
  label->set_opacity(0);
  label->set_position(button->position().x, button->position().y + 2.5f);
  board_.add_child(label, 1);
  return label.get();
}

void DiscoverSpecials::show_counts() {
  const DiscoverGame& g = board_.game();
  // The labels exist only when the game has a timer.
  if (!g.timed()) return;
  label_time_count->set_string(std::to_string(g.int_hm_special_amount_time));
  label_hint_count->set_string(std::to_string(g.int_hm_special_amount_hint));
  label_pass_count->set_string(std::to_string(g.int_hm_special_amount_pass));
}

// Sets the opacity at once, with no fade. The counts get the value add() stored in the state, not
// full opacity.
void DiscoverSpecials::show() {
  for (engine::Sprite* sprite : {button_time, button_hint, button_pass, button_shuffle, button_sort})
    sprite->set_opacity(255);
  if (board_.game().bool_dc_timer_is_disabled) return;
  const auto opacity = static_cast<uint8_t>(board_.state().flt_hm_count_opacity);
  for (engine::Label* label : {label_hint_count, label_pass_count, label_time_count})
    label->set_opacity(opacity);
}

// Anything other than Time or Hint falls through to the pass label.
engine::Label* DiscoverSpecials::count_label(Special special) const {
  return special == Special::Time   ? label_time_count
         : special == Special::Hint ? label_hint_count
                                    : label_pass_count;
}

// Wraps each sprite in a Button kept in buttons_. Call it once, after add(): a second call would
// add a second set of buttons on the same sprites.
void DiscoverSpecials::add_special_listeners() {
  const DiscoverState& s = board_.state();
  const engine::ButtonLook look{s.scales.special_normal, s.scales.special_pressed, kPressSeconds,
                                ""};
  for (engine::Sprite* sprite : {button_hint, button_time, button_pass, button_shuffle, button_sort}) {
    auto button = std::make_unique<engine::Button>(sprite, look);
    // Read from the state at the time of asking, not when the button is made, so a soft restart
    // that sets the flag turns the whole row off and clearing it turns the row on again.
    button->enabled = [this] { return !board_.state().bool_dc_touch_disabled; };
    // A special's count shrinks with it.
    button->on_press = [this, sprite] {
      if (engine::Label* label = special_count_label(sprite)) scale_node(label, kLabelPressedScale);
    };
    button->on_release = [this, sprite] {
      if (engine::Label* label = special_count_label(sprite)) scale_node(label, 1.0f);
    };
    // The tag is copied now, so the click doesn't need the sprite.
    button->on_click = [this, tag = sprite->tag()] { act(tag); };
    buttons_.push_back(std::move(button));
  }
}

// Null for Shuffle, Sort and untimed games; the press handlers then scale no label.
engine::Label* DiscoverSpecials::special_count_label(const engine::Node* button) const {
  if (!board_.game().timed()) return nullptr;
  switch (button->tag()) {
    case tags::kHint:
      return label_hint_count;
    case tags::kTime:
      return label_time_count;
    case tags::kPass:
      return label_pass_count;
    default:
      return nullptr;
  }
}

void DiscoverSpecials::act(int tag) {
  DiscoverState& s = board_.state();
  // The end of the game takes a press still held: nothing happens.
  if (board_.game().game_over()) return;
  switch (tag) {
    case tags::kHint: {
      // The game gets the number of blanks before the reveal and decides; a slot is opened only if
      // it accepts.
      const Outcome outcome = board_.game().use_hint(s.int_hm_available_spaces);
      board_.apply(outcome);
      if (outcome.accepted) get_hint();
      break;
    }
    case tags::kTime:
      board_.apply(board_.game().use_time());
      break;
    case tags::kPass:
      pass_word();
      break;
    case tags::kShuffle:
      board_.tiles().shuffle_unplayed_tiles();
      break;
    case tags::kSort:
      board_.tiles().sort_tiles_alphabetically();
      break;
    default:
      break;
  }
}

// Passing needs somewhere to go: another word ready, or a rack that is used up and can be
// replaced. Otherwise the game is still asked, with can_pass false, and its outcome is applied but
// the word stays.
void DiscoverSpecials::pass_word() {
  DiscoverState& s = board_.state();
  if (s.bool_dc_soft_restart) return;
  const std::string word = current_hidden_word(s);
  const WordSupply& supply = s.supply;
  // True on the final word of a rack whose search has given up: with 7 words stored, position 6
  // gives 6 + 1 == 7.
  const bool last_of_spent_rack = supply.bool_dc_max_population_for_current_letters.load() &&
                                  supply.int_population_position + 1 == supply.int_word_population.load();
  // Read once, because the worker may store a word in between: can_pass and the restart decision
  // below must rest on the same answer.
  const bool next_ready = next_hidden_word_ready(s);
  const bool can_pass =
      !word.empty() && !s.placeholders_being_cleared && (next_ready || last_of_spent_rack);
  const Outcome outcome = board_.game().use_pass(can_pass, word);
  // Raised before the clearing starts, so another pass during the fade-out returns at the top.
  if (outcome.accepted && !next_ready) s.bool_dc_soft_restart = true;
  board_.apply(outcome);
  if (outcome.accepted) board_.slots().clear_placeholders("passing word");
}

// Reveals one randomly chosen blank slot. int_hm_available_spaces must match the number of
// unrevealed slots, as show_placeholders() sets it up.
void DiscoverSpecials::get_hint() {
  DiscoverState& s = board_.state();
  const std::string word = current_hidden_word(s);
  // With no blanks the range below would run from 0 to -1.
  if (s.int_hm_available_spaces < 1 || word.empty()) return;
  // The number of blanks to step over. With four blanks in a five-letter word whose slot 1 is
  // revealed, a skip of 2 passes slots 0 and 2 and picks slot 3.
  const int skip = board_.draws().uniform(0, s.int_hm_available_spaces - 1);
  const int n = std::min(static_cast<int>(word.size()), kMaxTiles);
  int blanks = 0;
  int slot = -1;
  for (int i = 0; i < n; ++i) {
    if (s.bool_hm_word_letter_revealed[i]) continue;
    if (blanks++ == skip) {
      slot = i;
      break;
    }
  }
  // Reached with -1 only if the count was higher than the blanks actually found; nothing is
  // changed then.
  if (slot < 0) return;
  // A tile lying in the slot stays there; the slot now counts with the word's own letter.
  s.bool_hm_word_letter_revealed[slot] = true;
  // Only the picture is swapped, so the placeholder keeps its place and any running drop-in. If it
  // is missing, the slot still counts as revealed.
  if (engine::Sprite* placeholder = board_.slots().placeholder_sprite(slot)) {
    placeholder->set_sprite_frame(picture_letter(word[static_cast<size_t>(slot)]) +
                                  "_locked.png");
  }
  --s.int_hm_available_spaces;
  board_.popup("Letter revealed!", "special");
}

}  // namespace discover
