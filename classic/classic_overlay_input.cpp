// The Classic overlay's touch rules and the scenes a Classic game leads to.
#include "classic/classic_overlay.h"
#include "classic/classic_overlay_state.h"
#include "common/scene_factory.h"

namespace classic {

engine::ScenePtr ClassicOverlay::create_main_menu_scene() {
  return common::create_scene(common::SceneKind::MainMenu);
}

engine::ScenePtr ClassicOverlay::create_same_mode_scene() {
  return common::create_scene(common::SceneKind::Classic);
}

void ClassicOverlay::on_touch_ended(const engine::Touch& touch) {
  const auto& s = classic_overlay_state();
  const engine::Vec2 p = convert_to_node_space(touch.location);
  release_buttons();

  if (!s.bool_game_has_started && !s.bool_game_over) {
    // The start menu's way out neither checks nor sets the request flag.
    if (hit(button_menu, p)) return return_to_menu();
    if (hit(button_play, p)) start_game();
  }
  if (hit(button_give_up, p) && !s.bool_cl_begin_return_to_menu_initiated) return give_up();
  if (hit(button_resume, p) && !s.bool_cl_begin_return_to_menu_initiated) resume_game();
  if (s.bool_game_over) {
    if (hit(button_menu, p) && !s.bool_cl_begin_return_to_menu_initiated) return give_up();
    if (hit(button_play_again, p) && !s.bool_cl_begin_restart_game_initiated) return play_again();
  }
  if (pause_symbol_hit(p) && !s.bool_menu_is_showing) enter_pause(true);
}

}  // namespace classic
