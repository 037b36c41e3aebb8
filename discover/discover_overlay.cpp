// Creation of the Discover overlay and the clock operations the board calls. The display starts
// transparent and the title card waits in its band while the board shows its difficulty menu.
#include "discover/discover_overlay.h"

#include "discover/discover_overlay_state.h"

namespace discover {

namespace {

constexpr const char* kResetColourKey = "reset_timer_color";
constexpr float kRedSeconds = 1.0f;
constexpr engine::Color4B kPenaltyRed{230, 0, 0, 255};
constexpr engine::Color4B kAfterPenalty{0, 0, 0, 255};

common::OverlayVariables discover_variables(float& font_large, float& font_normal,
                                            float& font_small) {
  auto& s = discover_overlay_state();
  return {s.hangman_overlay_visible_size,
          s.hangman_overlay_origin,
          s.discoverSpriteSizeModifier,
          font_large,
          font_normal,
          font_small,
          s.panel_margin_hangman,
          s.panel_block_hangman,
          s.bool_dc_disable_timer,
          s.int_milliseconds_remaining_hangman,
          s.total_time_played_hangman,
          s.int_dc_current_score,
          s.int_dc_score_display,
          s.int_dc_word_count,
          s.int_dc_games_count,
          s.bool_game_has_started_hangman,
          s.bool_dc_game_over,
          s.bool_hangman_menu_is_showing,
          s.bool_dc_begin_return_to_menu_initiated,
          s.bool_dc_begin_restart_game_initiated,
          s.bool_dc_new_records,
          s.information_panel_node};
}

constexpr common::OverlayFlavour kDiscoverFlavour{
    .writes_log = false,
    .fader_covers_clock = true,
    .ends_at_or_below_zero = true,
    .give_up_press_sound = nullptr,
};

}  // namespace

// The font sizes are members, bound here before they are built; nothing reads them until init().
DiscoverOverlay::DiscoverOverlay()
    : GameOverlay(discover_variables(font_large, font_normal, font_small),
                  discover_overlay_state().popup_state(), kDiscoverFlavour) {}

bool DiscoverOverlay::init() {
  if (!engine::Layer::init()) return false;
  auto& s = discover_overlay_state();

  record_visible_area();
  listen_for_back_key();
  read_timer_option();
  compute_size_modifier();
  count_game();
  s.bool_dc_begin_return_to_menu_initiated = false;
  s.bool_dc_begin_restart_game_initiated = false;
  read_sound_option_and_preload();

  s.bool_game_has_started_hangman = false;
  s.bool_dc_game_over = false;
  s.bool_dc_timer_held_by_board = false;
  s.total_time_played_hangman = 0;
  s.int_dc_word_count = 0;
  fill_panel_block();

  create_buttons();
  create_background_fader();
  // Transparent until start_game reveals them.
  create_score_label(0);
  create_pause_glyph(0);
  create_clock(s.int_base_seconds_hangman * 100, 0);
  create_title_card();

  font_large = 60;
  font_normal = 40;
  font_small = 25;
  s.bool_hangman_menu_is_showing = true;
  reset_popups();

  // Touches reach the board's difficulty menu: no swallowing until a menu of ours shows.
  create_touch_listener(false);
  return true;
}

void DiscoverOverlay::start_game(const std::string& difficulty) {
  auto& s = discover_overlay_state();
  s.str_dc_difficulty = difficulty;
  s.bool_game_has_started_hangman = true;
  if (difficulty == "easy") {
    s.int_base_seconds_hangman = 80;
  } else if (difficulty == "medium") {
    s.int_base_seconds_hangman = 70;
  } else {
    s.int_base_seconds_hangman = 60;
  }
  s.int_milliseconds_remaining_hangman = s.int_base_seconds_hangman * 100;
  if (!s.bool_dc_timer_held_by_board) start_tick();
  show_background_fader(false);
  show_difficulty_title_card(difficulty);
  scaleAndMoveLogoHangman("game");
  s.bool_hangman_menu_is_showing = false;
}

void DiscoverOverlay::pause_timer() {
  discover_overlay_state().bool_dc_timer_held_by_board = true;
  stop_tick();
}

// The board's hold ends; the clock runs again unless a menu of ours holds it or the game is over.
void DiscoverOverlay::resume_timer(float) {
  auto& s = discover_overlay_state();
  s.bool_dc_timer_held_by_board = false;
  if (s.bool_game_has_started_hangman && !s.bool_dc_game_over && !s.bool_hangman_menu_is_showing)
    start_tick();
}

bool DiscoverOverlay::clock_held() const {
  return discover_overlay_state().bool_dc_timer_held_by_board;
}

void DiscoverOverlay::special_time(float seconds) { add_seconds(seconds); }

void DiscoverOverlay::remove_seconds(float seconds) {
  if (discover_overlay_state().bool_dc_game_over) return;
  // remaining + seconds x (-100), truncated toward zero: the same sum as adding -seconds.
  add_seconds(-seconds);
  if (!clock_label_) return;
  clock_label_->set_text_color(kPenaltyRed);
  schedule_once(
      kResetColourKey, [this](float dt) { reset_timer_color(dt); }, kRedSeconds);
}

void DiscoverOverlay::reset_timer_color(float) {
  if (clock_label_) clock_label_->set_text_color(kAfterPenalty);
}

}  // namespace discover
