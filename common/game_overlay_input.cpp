// The pause, the end of a game, the touches no button takes, the back key and the ways out of a
// game, as both overlays handle them.
#include "common/game_overlay.h"
#include "engine/action.h"
#include "engine/announcer.h"
#include "engine/director.h"
#include "engine/log.h"

namespace common {

namespace {

constexpr float kMenuFadeSeconds = 1.0f;
constexpr float kRestartFadeSeconds = 0.6f;

}  // namespace

// --- leaving the game --------------------------------------------------------------------------

void GameOverlay::leave_for(engine::ScenePtr scene, float fade_seconds) {
  // This overlay keeps running through the fade; its clock and roll-up must not go on counting
  // into the state the next game's overlay has just reset.
  if (scene) counters_.stop_counting();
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
  if (round_->game_has_started && !round_->game_over) round_ending(true);
  keep_in_history(true);
  v_.return_to_menu_requested = true;
  return_to_menu();
}

void GameOverlay::give_up_game() {
  if (!round_->game_has_started || round_->game_over) return;
  counters_.stop_tick();
  v_.menu_is_showing = true;
  round_->game_over = true;
  touch_listener_->set_swallow_touches(true);
  if (on_game_over_) on_game_over_();
  round_ending(true);
  keep_in_history(true);
  menus_.show_given_up_menu();
  engine::announce("Game given up. Score " + std::to_string(round_->current_score) + ", " +
                   std::to_string(round_->word_count) +
                   (round_->word_count == 1 ? " word" : " words"));
}

void GameOverlay::play_again() {
  note("go begin restart game");
  v_.restart_requested = true;
  restart_game();
}

// --- pause and game over ---------------------------------------------------------------------

void GameOverlay::enter_pause(bool with_sound) {
  if (with_sound) play_sound("sounds/pause.ogg");
  v_.menu_is_showing = true;
  touch_listener_->set_swallow_touches(true);
  counters_.stop_tick();
  menus_.show_pause_menu();
}

void GameOverlay::pause_game() { enter_pause(false); }

void GameOverlay::resume_game() {
  note("resume game");
  v_.menu_is_showing = false;
  touch_listener_->set_swallow_touches(false);
  if (!clock_held()) counters_.start_tick();
  menus_.hide_pause_menu();
}

void GameOverlay::game_over() {
  // The clock must not run on and end the game a second time.
  counters_.stop_tick();
  // A game can end behind the pause menu (Discover's barren racks during a soft restart): that
  // menu goes first, so one panel shows and no tap reaches its buttons.
  if (menus_.pause_menu_showing()) menus_.hide_pause_menu();
  v_.menu_is_showing = true;
  round_->game_over = true;
  touch_listener_->set_swallow_touches(true);
  if (on_game_over_) on_game_over_();
  // Before the records' save, which the browser follows with a copy of the whole folder.
  round_ending(false);
  keep_in_history(false);
  menus_.show_game_over_menu(record_keys());
  engine::announce("Game over. Score " + std::to_string(round_->current_score) + ", " +
                   std::to_string(round_->word_count) +
                   (round_->word_count == 1 ? " word" : " words"));
  game_over_menu_shown();
}

// --- touches -----------------------------------------------------------------------------------

bool GameOverlay::on_touch_began(const engine::Touch& touch) {
  touch_menus_shown_ = menus_.menus_shown();
  // A touch means the player is back.
  v_.focus_lost_before_start = false;
  // Always claimed: whether the board also gets it is up to swallowing.
  return true;
}

// --- back key and focus ------------------------------------------------------------------------

void GameOverlay::on_key_released(engine::KeyCode key) {
  if (key != engine::KeyCode::Back) return;
  // The back key leaves the review first, back to the same menu.
  if (menus_.word_review().showing()) return menus_.hide_review();
  if (flavour_.writes_log)
    engine::debugf("menu is showing is %s", v_.menu_is_showing ? "true" : "false");
  // A menu that has just come by itself takes no key yet.
  if (menus_.focus.keys_held()) return;
  if (round_->game_over) {
    if (v_.return_to_menu_requested) return;
    v_.return_to_menu_requested = true;
    return return_to_menu();
  }
  // Before the game starts (start menu, difficulty choice) the key does nothing here.
  if (!round_->game_has_started) return;
  // The question before giving up is answered "keep playing".
  if (menus_.give_up_question_showing()) return menus_.back_to_pause_menu();
  if (v_.menu_is_showing) {
    resume_game();
  } else {
    pause_game();
  }
}

void GameOverlay::on_focus_lost() {
  // Discover starts its game by itself once the board has loaded; the player may be elsewhere.
  if (!round_->game_has_started && !round_->game_over) v_.focus_lost_before_start = true;
  if (!round_->game_has_started || round_->game_over || v_.menu_is_showing) return;
  if (v_.return_to_menu_requested || v_.restart_requested) return;
  pause_game();
}

void GameOverlay::pause_if_away() {
  if (!v_.focus_lost_before_start) return;
  v_.focus_lost_before_start = false;
  on_focus_lost();
}

}  // namespace common
