// The three specials (add time, hint, trash), the special award and the shuffle and sort commands:
// the buttons' touches, the model's answer, and what the board shows of it.
#include <string>

#include "classic/classic.h"
#include "classic/classic_hint_source.h"
#include "classic/classic_overlay.h"
#include "classic/classic_state.h"
#include "engine/action.h"
#include "engine/settings_store.h"

namespace classic {

namespace {

constexpr float kPressFeedback = 0.1f;
constexpr float kLabelPressedScale = 0.875f;

bool is_special(int tag) { return tag >= classic_tags::kHint && tag <= classic_tags::kTrash; }

}  // namespace

bool Classic::onBonusesTouchBegan(const engine::Touch& touch, engine::Node* button) {
  if (!touch_inside(touch, button)) return false;
  button->run_action(engine::act::scale_to(kPressFeedback, state().special_scale_pressed));
  if (!game_->bool_cl_timer_is_disabled && is_special(button->tag())) {
    engine::Label* label = button->tag() == classic_tags::kHint      ? hint_count_label
                           : button->tag() == classic_tags::kAddTime ? freeze_count_label
                                                                     : trash_count_label;
    if (label) {
      label->stop_all_actions();
      label->run_action(engine::act::scale_to(kPressFeedback, kLabelPressedScale));
    }
  }
  return true;
}

void Classic::onBonusesTouchMoved(const engine::Touch&, engine::Node*) {}

void Classic::onBonusesTouchEnded(const engine::Touch& touch, engine::Node* button) {
  if (touch_inside(touch, button)) {
    switch (button->tag()) {
      case classic_tags::kHint:
        // The hint reads the rack, which a trash is replacing; wait until the new tiles are in.
        if (!rack_busy()) {
          ClassicHintSource hints(state());
          show_special(game_->use_hint(hints));
        }
        break;
      case classic_tags::kAddTime:
        show_special(game_->use_add_time());
        break;
      case classic_tags::kTrash:
        show_special(game_->use_trash(state().bool_cl_trash_active));
        break;
      case classic_tags::kShuffle:
        if (!rack_busy()) shuffle_unplayed_tiles();
        break;
      case classic_tags::kSort:
        if (!rack_busy()) sort_tiles_alphabetically();
        break;
      default:
        break;
    }
  }
  onBonusesTouchCancelled(touch, button);
}

void Classic::onBonusesTouchCancelled(const engine::Touch&, engine::Node* button) {
  restore_button_scale(button);
  if (game_->bool_cl_timer_is_disabled || !is_special(button->tag())) return;
  engine::Label* label = button->tag() == classic_tags::kHint      ? hint_count_label
                         : button->tag() == classic_tags::kAddTime ? freeze_count_label
                                                                   : trash_count_label;
  if (label) {
    label->stop_all_actions();
    label->run_action(engine::act::scale_to(kPressFeedback, 1.0f));
  }
}

void Classic::show_special(const SpecialOutcome& out) {
  if (out.spent) store_special(*out.spent);
  if (out.start_trash) {
    state().bool_cl_trash_active = true;
    play_sound("sounds/special_trash.ogg");
    remove_all_tiles();
  }
  if (out.highlight) highlight_hint(game_->str_hint);
  if (out.added_seconds)
    if (ClassicOverlay* hud = overlay()) hud->time_freeze(static_cast<float>(out.added_seconds));
  for (const Popup& p : out.popups) popup(p);
}

void Classic::store_special(const StoredCount& stored) {
  auto& settings = engine::SettingsStore::instance();
  settings.set_int(stored.key, stored.count);
  settings.flush();
  engine::Label* label = stored.special == Special::AddTime ? freeze_count_label
                         : stored.special == Special::Hint  ? hint_count_label
                                                            : trash_count_label;
  if (label) label->set_string(std::to_string(stored.count));
}

void Classic::award_bonus(const std::string& kind) {
  if (kind != kClassicSpecialAwardKind) return;
  auto [stored, text] = game_->award_special();
  store_special(stored);
  popup(text);
}

bool Classic::shuffle_unplayed_tiles() {
  game_->shuffle();
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

bool Classic::sort_tiles_alphabetically() {
  game_->sort();
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

}  // namespace classic
