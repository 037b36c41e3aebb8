// What the Classic overlay's Play and Menu buttons, its help line and its share line do, and the
// scenes a Classic game leads to.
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

void ClassicOverlay::play_tapped() {
  if (!round_->game_has_started && !round_->game_over) start_game();
}

void ClassicOverlay::menu_tapped() {
  // The start menu's way out neither checks nor sets the request flag.
  if (!round_->game_has_started && !round_->game_over) return return_to_menu();
  if (round_->game_over && !v_.return_to_menu_requested) give_up();
}

void ClassicOverlay::on_touch_ended(const engine::Touch& touch) {
  const engine::Vec2 p = convert_to_node_space(touch.location);
  if (!round_->game_has_started && !round_->game_over) {
    engine::Label* help = start_menu_lines[3];
    if (help && help->bounding_box().contains(p)) return open_help();
  }
  tap_share_line(p);
}

}  // namespace classic
