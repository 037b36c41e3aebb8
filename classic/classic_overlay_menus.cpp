// The Classic start menu and the title card; the pause and game-over menus are shared
// (common/overlay_menus.cpp).
#include <string>

#include "classic/classic_overlay.h"
#include "classic/classic_rules.h"
#include "common/game_colours.h"

namespace classic {

void ClassicOverlay::create_title_card() {
  menus_.add_title_card(menus_.make_title_card(rules::kKind.title_card),
                        menus_.title_menu_position);
}

void ClassicOverlay::scaleAndMoveLogo(const std::string& where) { menus_.move_title_card(where); }

// Builds the card in order: fader, panel, title card, buttons, then text. The game is not started
// here; play_tapped() calls start_game() for that.
void ClassicOverlay::show_start_menu() {
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  v_.menu_is_showing = true;
  hud_.show_background_fader(true);
  menus_.draw_information_panel(common::game_colours::cream_panel);
  create_title_card();
  buttons_.place_bottom_left(buttons_.button_menu);
  buttons_.place_bottom_right(buttons_.button_play);
  menus_.focus_buttons(buttons_.button_menu, buttons_.button_play);

  // A disabled timer takes precedence: its three lines replace the usual ones even for a daily
  // puzzle, so the daily line shows only with the timer on.
  const std::array<std::string, 3> lines =
      v_.disable_timer ? std::array<std::string, 3>{"The timer is disabled",
                                                    "High scores will not be counted", "Have fun!"}
                       : std::array<std::string, 3>{rules::starting_seconds_text(),
                                                    "Words earn points and time",
                                                    daily_.empty() ? "Good luck!"
                                                                   : classic_daily_line(daily_)};
  // Fractions of the visible height, measured from the origin: with origin 0 and height 1000 the
  // lines sit at 600, 500 and 400.
  const float heights[] = {0.6f, 0.5f, 0.4f};
  const float size = v_.font_normal * v_.size_modifier;
  const float width = (o.x + 0.7f * v.width) * v_.size_modifier;
  // Fills slots 0 to 2 only; slot 3 belongs to the help line, which on_touch_ended() looks up by
  // that index.
  for (size_t i = 0; i < lines.size(); ++i)
    start_menu_lines[i] = menus_.add_menu_label(lines[i], size, common::game_colours::black,
                                                o.y + heights[i] * v.height, width);
  add_help_line();
}

void ClassicOverlay::hide_start_menu() {
  v_.menu_is_showing = false;
  menus_.close_menu(start_menu_lines, buttons_.button_menu, buttons_.button_play);
}

// Reached from play_tapped() only while the game has neither started nor ended, so a second tap
// cannot run it again.
void ClassicOverlay::start_game() {
  note("Starting Classic game mode!!!!");
  counters_.start_tick();
  // While the overlay swallows touches the board ignores keys too, so this opens the board to
  // play.
  touch_listener_->set_swallow_touches(false);
  // From here on the Menu button no longer leaves at once, and taps no longer test the help line.
  round_->game_has_started = true;
  note_game_started();
  count_daily_try();
  hide_start_menu();
  // Only the player starts a Classic game: they are here.
  v_.focus_lost_before_start = false;
}

}  // namespace classic
