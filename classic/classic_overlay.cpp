// Creation of the Classic overlay: its heads-up display, the menu background, the popup stack
// and the start menu it opens on.
#include "classic/classic_overlay.h"

#include "classic/classic_overlay_state.h"
#include "common/settings_keys.h"

namespace classic {

namespace {

// In hundredths of a second, so 1500 is 15 seconds. The start menu prints its own
// kStartingSeconds, so the two must change together.
constexpr int kStartingHundredths = 1500;

// The list fills OverlayVariables by position. Several neighbours share a type, so two swapped
// entries would still compile and give the shared overlay the wrong variable.
common::OverlayVariables classic_variables() {
  auto& s = classic_overlay_state();
  return {s.classic_overlay_visible_size,
          s.classic_overlay_origin,
          s.classicSpriteSizeModifier,
          s.font_large,
          s.font_normal,
          s.font_small,
          s.panel_margin,
          s.panel_block,
          s.bool_cl_disable_timer,
          s.int_milliseconds_remaining,
          s.total_time_played,
          s.int_current_score,
          s.int_score_display,
          s.int_word_count,
          s.int_cl_games_count,
          s.bool_game_has_started,
          s.bool_game_over,
          s.bool_menu_is_showing,
          s.bool_cl_begin_return_to_menu_initiated,
          s.bool_cl_begin_restart_game_initiated,
          s.bool_cl_new_records,
          s.information_panel_node};
}

constexpr common::OverlayFlavour kClassicFlavour{
    .writes_log = true,
    .fader_covers_clock = false,
    .ends_at_or_below_zero = false,
    .give_up_press_sound = "sounds/give_up.ogg",
};

}  // namespace

ClassicOverlay::ClassicOverlay()
    : GameOverlay(classic_variables(), classic_overlay_state().popup_state(), kClassicFlavour) {}

// Values are reset before the parts that read them are built: show_start_menu() needs the fonts
// and buttons, and it sets bool_menu_is_showing, which a later reset would undo. The clock does
// not run yet; start_game() starts its tick.
bool ClassicOverlay::init() {
  if (!engine::Layer::init()) return false;
  auto& s = classic_overlay_state();

  record_visible_area();
  listen_for_back_key();
  read_timer_option();
  compute_size_modifier();
  count_game();
  s.bool_cl_begin_return_to_menu_initiated = false;
  s.bool_cl_begin_restart_game_initiated = false;
  read_sound_option_and_preload();

  s.font_large = 60;
  s.font_normal = 40;
  s.font_small = 25;
  s.bool_game_has_started = false;
  s.bool_game_over = false;
  s.bool_menu_is_showing = false;
  fill_panel_block();

  create_buttons();
  create_background_fader();
  create_clock(kStartingHundredths, 255);
  create_score_label(255);
  create_pause_glyph(255);

  reset_popups();
  s.int_word_count = 0;
  s.total_time_played = 0;

  show_start_menu();
  // Swallowing touches keeps taps, and through on_key_pressed() keys too, from the board until
  // start_game() turns it off.
  create_touch_listener(true);
  return true;
}

common::RecordKeys ClassicOverlay::record_keys() const {
  return {common::keys::classic_high_score, common::keys::classic_best_time,
          common::keys::classic_most_words};
}

// The clock does not stop: the time is added to what is left, so 10 seconds on 1500 hundredths
// gives 2500.
void ClassicOverlay::time_freeze(float seconds) { add_seconds(seconds); }

int ClassicOverlay::get_time_left() const {
  return classic_overlay_state().int_milliseconds_remaining;
}

// The argument adds no time; ticking goes on from the hundredths still left.
void ClassicOverlay::resume_timer(float) { start_tick(); }

}  // namespace classic
