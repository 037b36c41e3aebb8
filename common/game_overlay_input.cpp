// Touch feedback, the pause symbol, the back key and the ways out of a game, as both overlays
// handle them.
#include "common/game_overlay.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"

namespace common {

namespace {

constexpr float kPressSeconds = 0.1f;
constexpr float kPressedScale = 0.95f;
constexpr float kMenuFadeSeconds = 1.0f;
constexpr float kRestartFadeSeconds = 0.6f;

}  // namespace

bool GameOverlay::hit(const engine::Sprite* button, engine::Vec2 p) {
  return button && button->bounding_box().contains(p);
}

// --- leaving the game --------------------------------------------------------------------------

void GameOverlay::leave_for(engine::ScenePtr scene, float fade_seconds) {
  // This overlay keeps running through the fade; its clock and roll-up must not go on counting
  // into the state the next game's overlay has just reset.
  if (scene) stop_counting();
  engine::Director::instance().replace_scene(std::move(scene), fade_seconds);
}

void GameOverlay::return_to_menu() {
  note("actual return to menu gogo");
  leave_for(create_main_menu_scene(), kMenuFadeSeconds);
}

void GameOverlay::begin_return_to_menu() { return_to_menu(); }

void GameOverlay::restart_game() { leave_for(create_same_mode_scene(), kRestartFadeSeconds); }

void GameOverlay::begin_restart_game() { restart_game(); }

void GameOverlay::give_up() {
  note("go begin return to menu");
  v_.return_to_menu_requested = true;
  return_to_menu();
}

void GameOverlay::play_again() {
  note("go begin restart game");
  v_.restart_requested = true;
  restart_game();
}

// --- touches -----------------------------------------------------------------------------------

bool GameOverlay::on_touch_began(const engine::Touch& touch) {
  const engine::Vec2 p = convert_to_node_space(touch.location);
  for (engine::Sprite* button :
       {button_play, button_give_up, button_resume, button_menu, button_play_again, button_words}) {
    if (!hit(button, p)) continue;
    button->run_action(engine::act::scale_to(kPressSeconds, kPressedScale));
    if (button == button_give_up && flavour_.give_up_press_sound)
      play_sound(flavour_.give_up_press_sound);
  }
  // Always claimed: whether the board also gets it is up to swallowing.
  return true;
}

void GameOverlay::release_buttons() {
  for (engine::Sprite* button :
       {button_play, button_give_up, button_resume, button_menu, button_play_again, button_words}) {
    button->stop_all_actions();
    button->run_action(engine::act::scale_to(kPressSeconds, 1.0f));
  }
}

// --- back key and focus ------------------------------------------------------------------------

void GameOverlay::on_key_released(engine::KeyCode key) {
  if (key != engine::KeyCode::Back) return;
  // The back key leaves the review first, back to the same menu.
  if (review_showing()) return hide_review();
  if (flavour_.writes_log)
    engine::logf("menu is showing is %s", v_.menu_is_showing ? "true" : "false");
  if (round_->game_over) {
    if (v_.return_to_menu_requested) return;
    v_.return_to_menu_requested = true;
    return return_to_menu();
  }
  // Before the game starts (start menu, difficulty choice) the key does nothing here.
  if (!round_->game_has_started) return;
  if (v_.menu_is_showing) {
    resume_game();
  } else {
    pause_game();
  }
}

void GameOverlay::on_focus_lost() {
  if (!round_->game_has_started || round_->game_over || v_.menu_is_showing) return;
  if (v_.return_to_menu_requested || v_.restart_requested) return;
  pause_game();
}

void GameOverlay::focus_buttons(engine::Sprite* left, engine::Sprite* right,
                                engine::Sprite* centre) {
  // The overlay's one touch listener takes the taps of all its buttons.
  if (!centre) return focus_.set_items({{left, 0, 0, this}, {right, 0, 1, this}}, 1);
  focus_.set_items({{left, 0, 0, this}, {centre, 0, 1, this}, {right, 0, 2, this}}, 2);
}

}  // namespace common
