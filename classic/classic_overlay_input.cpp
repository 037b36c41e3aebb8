// Touches and the back key on the Classic overlay, and the ways out of a game.
#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "classic/classic_overlay_state.h"
#include "common/scene_factory.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"

namespace classic {

namespace {

constexpr float kPressSeconds = 0.1f;
constexpr float kPressedScale = 0.95f;
constexpr float kMenuFadeSeconds = 1.0f;
constexpr float kRestartFadeSeconds = 0.6f;

bool hit(const engine::Sprite* button, engine::Vec2 p) {
  return button && button->bounding_box().contains(p);
}

}  // namespace

// --- leaving the game --------------------------------------------------------------------------

void ClassicOverlay::return_to_menu() {
  engine::log("actual return to menu gogo");
  engine::Director::instance().replace_scene(common::create_scene(common::SceneKind::MainMenu),
                                             kMenuFadeSeconds);
}

void ClassicOverlay::begin_return_to_menu() { return_to_menu(); }

void ClassicOverlay::restart_game() {
  engine::Director::instance().replace_scene(common::create_scene(common::SceneKind::Classic),
                                             kRestartFadeSeconds);
}

void ClassicOverlay::begin_restart_game() { restart_game(); }

void ClassicOverlay::give_up() {
  engine::log("go begin return to menu");
  classic_overlay_state().bool_cl_begin_return_to_menu_initiated = true;
  return_to_menu();
}

void ClassicOverlay::play_again() {
  engine::log("go begin restart game");
  classic_overlay_state().bool_cl_begin_restart_game_initiated = true;
  restart_game();
}

// --- touches -----------------------------------------------------------------------------------

bool ClassicOverlay::on_touch_began(const engine::Touch& touch) {
  const engine::Vec2 p = convert_to_node_space(touch.location);
  for (engine::Sprite* button :
       {button_play, button_give_up, button_resume, button_menu, button_play_again}) {
    if (!hit(button, p)) continue;
    button->run_action(engine::act::scale_to(kPressSeconds, kPressedScale));
    if (button == button_give_up) play_sound("sounds/give_up.ogg");
  }
  // Always claimed: whether the board also gets it is up to swallowing.
  return true;
}

void ClassicOverlay::on_touch_ended(const engine::Touch& touch) {
  const auto& s = classic_overlay_state();
  const engine::Vec2 p = convert_to_node_space(touch.location);
  for (engine::Sprite* button :
       {button_play, button_give_up, button_resume, button_menu, button_play_again}) {
    button->stop_all_actions();
    button->run_action(engine::act::scale_to(kPressSeconds, 1.0f));
  }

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

// From the screen's left and top edges to twice the symbol's size beyond its top-left anchor.
bool ClassicOverlay::pause_symbol_hit(engine::Vec2 p) const {
  if (!pause_glyph_) return false;
  const engine::Vec2 at = pause_glyph_->position();
  const engine::Size size = pause_glyph_->content_size();
  return p.x < at.x + 2 * size.width && p.y > at.y - 2 * size.height;
}

// --- back key ----------------------------------------------------------------------------------

void ClassicOverlay::on_key_released(engine::KeyCode key) {
  if (key != engine::KeyCode::Back) return;
  auto& s = classic_overlay_state();
  engine::logf("menu is showing is %s", s.bool_menu_is_showing ? "true" : "false");
  if (s.bool_game_over) {
    if (s.bool_cl_begin_return_to_menu_initiated) return;
    s.bool_cl_begin_return_to_menu_initiated = true;
    return return_to_menu();
  }
  // The start menu ignores the key.
  if (!s.bool_game_has_started) return;
  if (s.bool_menu_is_showing) {
    resume_game();
  } else {
    pause_game();
  }
}

}  // namespace classic
