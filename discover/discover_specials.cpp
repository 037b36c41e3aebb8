// The five buttons below the play area, the time, hint and pass specials, Shuffle and Sort: their
// listener, their handlers and what they do.
#include <algorithm>
#include <cctype>
#include <string>

#include "common/board_pieces.h"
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

void scale_node(engine::Node* node, float scale) {
  node->stop_all_actions();
  node->run_action(engine::act::scale_to(kPressSeconds, scale));
}

}  // namespace

void Discover::add_special_listeners() {
  specials_listener = common::swallowing_listener(
      this, &Discover::on_special_touch_began, &Discover::on_special_touch_moved,
      &Discover::on_special_touch_ended, &Discover::on_special_touch_cancelled);
  auto& dispatcher = engine::EventDispatcher::instance();
  dispatcher.add_listener(specials_listener, button_hint);
  for (engine::Sprite* button : {button_time, button_pass, button_shuffle, button_sort})
    dispatcher.add_listener(specials_listener->clone(), button);
}

engine::Label* Discover::special_count_label(const engine::Node* button) const {
  if (!game().timed()) return nullptr;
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

bool Discover::on_special_touch_began(const engine::Touch& touch, engine::Node* button) {
  const DiscoverState& s = state();
  if (s.bool_dc_touch_disabled || !touch_inside(touch, button)) return false;
  scale_node(button, s.int_hm_special_scale_pressed);
  if (engine::Label* label = special_count_label(button)) scale_node(label, kLabelPressedScale);
  return true;
}

void Discover::on_special_touch_moved(const engine::Touch&, engine::Node*) {}

void Discover::on_special_touch_ended(const engine::Touch& touch, engine::Node* button) {
  DiscoverState& s = state();
  // A soft restart that began while the finger was down, or the end of the game, takes the
  // press: nothing happens, but the button and its count still return to their resting size.
  if (!s.bool_dc_touch_disabled && !game().game_over() && touch_inside(touch, button)) {
    switch (button->tag()) {
      case tags::kHint: {
        const Outcome outcome = game().use_hint(s.int_hm_available_spaces);
        apply(outcome);
        if (outcome.accepted) get_hint();
        break;
      }
      case tags::kTime:
        apply(game().use_time());
        break;
      case tags::kPass:
        pass_word();
        break;
      case tags::kShuffle:
        shuffle_unplayed_tiles();
        break;
      case tags::kSort:
        sort_tiles_alphabetically();
        break;
      default:
        break;
    }
  }
  on_special_touch_cancelled(touch, button);
}

void Discover::on_special_touch_cancelled(const engine::Touch&, engine::Node* button) {
  scale_node(button, state().int_hm_special_scale_normal);
  if (engine::Label* label = special_count_label(button)) scale_node(label, 1.0f);
}

void Discover::pass_word() {
  DiscoverState& s = state();
  if (s.bool_dc_soft_restart) return;
  const std::string word = current_hidden_word(s);
  const WordSupply& supply = s.supply;
  const bool last_of_spent_rack = supply.bool_dc_max_population_for_current_letters.load() &&
                                  supply.int_population_position + 1 == supply.int_word_population.load();
  const bool next_ready = next_hidden_word_ready(s);
  const bool can_pass =
      !word.empty() && !s.placeholders_being_cleared && (next_ready || last_of_spent_rack);
  const Outcome outcome = game().use_pass(can_pass, word);
  if (outcome.accepted && !next_ready) s.bool_dc_soft_restart = true;
  apply(outcome);
  if (outcome.accepted) clear_placeholders("passing word");
}

void Discover::get_hint() {
  DiscoverState& s = state();
  const std::string word = current_hidden_word(s);
  if (s.int_hm_available_spaces < 1 || word.empty()) return;
  const int skip = discover_uniform(0, s.int_hm_available_spaces - 1);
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
  if (slot < 0) return;
  // A tile lying in the slot stays there; the slot now counts with the word's own letter.
  s.bool_hm_word_letter_revealed[slot] = true;
  if (engine::Sprite* placeholder = placeholder_sprite(slot)) {
    const char letter = static_cast<char>(
        std::toupper(static_cast<unsigned char>(word[static_cast<size_t>(slot)])));
    placeholder->set_sprite_frame(std::string(1, letter) + "_locked.png");
  }
  --s.int_hm_available_spaces;
  popup("Letter revealed!", "special");
}

}  // namespace discover
