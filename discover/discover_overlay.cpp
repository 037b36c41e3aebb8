// Creation of the Discover overlay and the clock operations the board calls. The display starts
// transparent and the title card waits in its band while the board shows its difficulty menu.
#include "discover/discover_overlay.h"

#include <utility>

#include "common/time_text.h"
#include "discover/discover_process.h"
#include "discover/discover_rules.h"

namespace discover {

namespace {

constexpr const char* kResetColourKey = "reset_timer_color";
constexpr float kRedSeconds = 1.0f;
constexpr engine::Color4B kPenaltyRed{230, 0, 0, 255};
constexpr engine::Color4B kAfterPenalty{0, 0, 0, 255};

constexpr common::OverlayFlavour kDiscoverFlavour{
    .writes_log = false,
    .fader_covers_clock = true,
    .ends_at_or_below_zero = true,
    .give_up_press_sound = nullptr,
    .pause_tap_sound = false,
};

}  // namespace

DiscoverOverlay::DiscoverOverlay(std::shared_ptr<common::RoundStats> round, std::string daily,
                                 std::string daily_level)
    : GameOverlay(std::move(round), common::kept_plate_width(common::GameMode::Discover),
                  kDiscoverFlavour),
      daily_(std::move(daily)),
      daily_level_(std::move(daily_level)) {}

bool DiscoverOverlay::init() {
  if (!begin_creation()) return false;
  // Transparent until start_game reveals them.
  hud_.create_score_label(0);
  hud_.create_pause_glyph(0);
  hud_.create_clock(discover_process().int_base_seconds_hangman * 100, 0);
  create_title_card();
  v_.menu_is_showing = true;
  reset_popups();

  // Touches reach the board's difficulty menu: no swallowing until a menu of ours shows.
  create_touch_listener(false);
  return true;
}

void DiscoverOverlay::start_game(const std::string& difficulty) {
  str_dc_difficulty = difficulty;
  round_->game_has_started = true;
  note_game_started();
  count_daily_try();
  int& base_seconds = discover_process().int_base_seconds_hangman;
  base_seconds = rules::start_seconds(difficulty);
  round_->time_remaining = base_seconds * 100;
  if (!bool_dc_timer_held_by_board) {
    counters_.start_tick();
  } else if (hud_.clock_label && !v_.disable_timer) {
    // Held from the start (a daily puzzle waits for the first move): the clock shows the
    // difficulty's seconds meanwhile.
    hud_.clock_label->set_string(common::format_time_text(round_->time_remaining));
  }
  hud_.show_background_fader(false);
  show_difficulty_title_card(difficulty);
  scaleAndMoveLogoHangman("game");
  v_.menu_is_showing = false;
  pause_if_away();
}

void DiscoverOverlay::pause_timer() {
  bool_dc_timer_held_by_board = true;
  counters_.stop_tick();
}

// The board's hold ends; the clock runs again unless a menu of ours holds it or the game is over.
void DiscoverOverlay::resume_timer(float) {
  bool_dc_timer_held_by_board = false;
  if (round_->game_has_started && !round_->game_over && !v_.menu_is_showing)
    counters_.start_tick();
}

bool DiscoverOverlay::clock_held() const {
  return bool_dc_timer_held_by_board;
}

void DiscoverOverlay::special_time(float seconds) { counters_.add_seconds(seconds); }

void DiscoverOverlay::remove_seconds(float seconds) {
  if (round_->game_over) return;
  // remaining + seconds x (-100), truncated toward zero: the same sum as adding -seconds.
  counters_.add_seconds(-seconds);
  if (!hud_.clock_label) return;
  hud_.clock_label->set_text_color(kPenaltyRed);
  schedule_once(
      kResetColourKey, [this](float dt) { reset_timer_color(dt); }, kRedSeconds);
}

void DiscoverOverlay::reset_timer_color(float) {
  if (hud_.clock_label) hud_.clock_label->set_text_color(kAfterPenalty);
}

}  // namespace discover
