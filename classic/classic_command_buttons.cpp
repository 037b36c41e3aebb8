// Submit and Clear: the word in the play area goes to the model, and what came of it is shown;
// Clear sends the word's tiles home.
#include "classic/classic_command_buttons.h"

#include <string>
#include <string_view>

#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "classic/classic_state.h"
#include "common/board_pieces.h"
#include "common/word_lookup.h"
#include "dictionary/word_check.h"
#include "dictionary/word_database.h"
#include "engine/action.h"

namespace classic {

namespace {

constexpr const char* kInvalidSound = "sounds/invalid_word.ogg";
constexpr float kPressFeedback = 0.1f;

}  // namespace

bool ClassicCommandButtons::play_word() {
  const dictionary::WordDatabase& db = board_.state().pdb;
  const common::LookupBy lookup([&db](std::string_view word) {
    return dictionary::is_listed_word(db.get(), word);
  });
  const SubmitOutcome out = board_.game().submit(lookup);
  if (out.refused) board_.play_sound(kInvalidSound);
  if (out.accepted) {
    if (out.was_hint) board_.tiles().reset_highlighted_tiles();
    if (ClassicOverlay* hud = board_.overlay()) {
      hud->counters().add_score(out.score);
      hud->counters().add_to_word_count(1);
      hud->counters().add_seconds(out.letter_seconds);
      if (out.bonus_seconds) hud->counters().add_seconds(static_cast<float>(out.bonus_seconds));
    }
    if (out.award) board_.specials().store_special(*out.award);
  }
  for (const Popup& p : out.popups) board_.popup(p);
  if (out.accepted) board_.tiles().move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

void ClassicCommandButtons::add_command_listeners() {
  command_listener = common::swallowing_listener(
      this, &ClassicCommandButtons::onPlayDropTouchBegan,
      &ClassicCommandButtons::onPlayDropTouchMoved, &ClassicCommandButtons::onPlayDropTouchEnded,
      &ClassicCommandButtons::onPlayDropTouchCancelled);
  auto& dispatcher = engine::EventDispatcher::instance();
  if (engine::Node* submit = board_.get_child_by_tag(classic_tags::kSubmit))
    dispatcher.add_listener(command_listener, submit);
  if (engine::Node* clear = board_.get_child_by_tag(classic_tags::kClear))
    dispatcher.add_listener(command_listener->clone(), clear);
}

bool ClassicCommandButtons::onPlayDropTouchBegan(const engine::Touch& touch, engine::Node* button) {
  if (!touch_inside(touch, button)) return false;
  button->run_action(engine::act::scale_to(kPressFeedback, board_.state().scales.special_pressed));
  return true;
}

void ClassicCommandButtons::onPlayDropTouchMoved(const engine::Touch&, engine::Node*) {}

void ClassicCommandButtons::onPlayDropTouchEnded(const engine::Touch& touch, engine::Node* button) {
  // After the end the word stays as it lay, like every tile.
  if (touch_inside(touch, button) && !board_.game().over()) {
    if (button->tag() == classic_tags::kClear && !board_.rack_busy()) board_.tiles().drop_all_tiles();
    if (button->tag() == classic_tags::kSubmit) play_word();
  }
  restore_button_scale(button);
}

void ClassicCommandButtons::onPlayDropTouchCancelled(const engine::Touch&, engine::Node* button) {
  restore_button_scale(button);
}

void ClassicCommandButtons::restore_button_scale(engine::Node* button) {
  button->stop_all_actions();
  button->run_action(engine::act::scale_to(kPressFeedback, board_.state().scales.special_normal));
}

}  // namespace classic
