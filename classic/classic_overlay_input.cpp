// The Classic overlay's touch rules and the scenes a Classic game leads to.
#include "classic/classic_overlay.h"

#include "classic/classic.h"
#include "common/daily_puzzle.h"
#include "common/scene_factory.h"

namespace classic {

engine::ScenePtr ClassicOverlay::create_main_menu_scene() {
  return common::create_scene(common::SceneKind::MainMenu);
}

engine::ScenePtr ClassicOverlay::create_same_mode_scene() {
  // A daily puzzle played again is the same day's, as practice.
  if (const auto date = common::DailyDate::parse(daily_)) return Classic::create_daily_scene(*date);
  return common::create_scene(common::SceneKind::Classic);
}

void ClassicOverlay::on_touch_ended(const engine::Touch& touch) {
  const engine::Vec2 p = convert_to_node_space(touch.location);
  buttons_.release_buttons();

  if (!round_->game_has_started && !round_->game_over) {
    // The start menu's way out neither checks nor sets the request flag.
    if (buttons_.hit(buttons_.button_menu, p)) return return_to_menu();
    if (buttons_.hit(buttons_.button_play, p)) start_game();
    engine::Label* help = start_menu_lines[3];
    if (help && help->bounding_box().contains(p)) return open_help();
  }
  if (buttons_.hit(buttons_.button_give_up, p) && !v_.return_to_menu_requested) return give_up();
  if (buttons_.hit(buttons_.button_resume, p) && !v_.return_to_menu_requested) resume_game();
  if (round_->game_over) {
    if (buttons_.hit(buttons_.button_menu, p) && !v_.return_to_menu_requested) return give_up();
    if (buttons_.hit(buttons_.button_play_again, p) && !v_.restart_requested) return play_again();
    if (share_label_ && share_label_->is_visible() && share_label_->bounding_box().contains(p))
      return static_cast<void>(share_result());
  }
  if (hud_.pause_symbol_hit(p) && !v_.menu_is_showing) enter_pause(true);
}

}  // namespace classic
