// The count-down tick, the score roll-up and the counters the board feeds.
#include "common/overlay_counters.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/game_colours.h"
#include "common/game_overlay.h"
#include "common/reduced_motion.h"
#include "common/saturating.h"
#include "common/time_text.h"
#include "engine/action.h"
#include "engine/announcer.h"

namespace common {

namespace {

constexpr const char* kTickKey = "run_game_timer";
constexpr const char* kRollUpKey = "animate_score";
constexpr float kTickSeconds = 0.01f;
constexpr float kRollUpSeconds = 0.001f;

std::string score_text(int score) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05i", score);
  return buf;
}

// Truncates toward zero; values beyond int are held at its ends instead of overflowing.
int truncate_to_int(float value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

bool is_running_out_mark(int hundredths) {
  return hundredths == 300 || hundredths == 200 || hundredths == 100;
}

}  // namespace

void OverlayCounters::start_tick() {
  overlay_.schedule(
      kTickKey, [this](float dt) { run_game_timer(dt); }, kTickSeconds);
}

void OverlayCounters::stop_tick() { overlay_.unschedule(kTickKey); }

void OverlayCounters::stop_counting() {
  stop_tick();
  overlay_.unschedule(kRollUpKey);
}

// Every firing is one hundredth of game time, whatever time the scheduler reports.
void OverlayCounters::run_game_timer(float) {
  ++round_.total_time_played;
  if (overlay_.overlay_state().disable_timer) return;
  const int left = round_.time_remaining - 1;
  round_.time_remaining = left;
  // Below zero the clock keeps its last text.
  engine::Label* clock = overlay_.hud().clock_label;
  if (left >= 0 && clock) clock->set_string(format_time_text(left));
  if (clock) warn_low_time(left);
  if (is_running_out_mark(left) || left == kLowTimeHundredths)
    overlay_.play_sound("sounds/time_running_out.ogg");
  if (left == 300) engine::announce("Time is running out: 3 seconds left");
  const bool out_of_time = ends_at_or_below_zero_ ? left <= 0 : left == 0;
  if (out_of_time && !round_.game_over) overlay_.game_over();
}

void OverlayCounters::warn_low_time(int left) {
  engine::Label* clock = overlay_.hud().clock_label;
  // Seconds added back above the mark give the clock its own colour again.
  if (left >= kLowTimeHundredths) {
    if (clock->text_color() == game_colours::clock_low_time)
      clock->set_text_color(game_colours::hud);
    return;
  }
  if (left < 0 || left % 100 != 99) return;
  // Once a second, and only over the clock's plain colours: a penalty's red (Discover) shows for
  // its whole second.
  const engine::Color4B now = clock->text_color();
  if (now == game_colours::hud || now == game_colours::black || now == game_colours::clock_low_time)
    clock->set_text_color(game_colours::clock_low_time);
  if (beat_ && !beat_->is_done()) clock->stop_action(beat_.get());
  clock->set_scale(1.0f);
  // With reduced motion the colour alone tells.
  if (reduced_motion()) return;
  beat_ = engine::act::sequence(
      {engine::act::scale_to(0.12f, 1.12f), engine::act::scale_to(0.18f, 1.0f)});
  clock->run_action(beat_);
}

// Once the game is over its result is final: a word whose touch began before the clock ran out
// and ended after it must not change the time, the score or the count shown on the menu.
void OverlayCounters::add_seconds(float seconds) {
  if (round_.game_over) return;
  round_.time_remaining = truncate_to_int(seconds * 100.0f + static_cast<float>(round_.time_remaining));
}

void OverlayCounters::add_to_word_count(int n) {
  if (round_.game_over) return;
  round_.word_count = common::saturating_add(round_.word_count, n);
}

void OverlayCounters::add_score(int points) {
  if (round_.game_over) return;
  overlay_.unschedule(kRollUpKey);
  // The roll-up only counts upwards; a negative award would never let it finish.
  round_.current_score = common::saturating_add(round_.current_score, std::max(points, 0));
  if (points > 0) {
    // Appended: GCC 12 at -O3 warns of a false overlap in "+" + std::string.
    std::string said = "+";
    said += std::to_string(points);
    said += ", score ";
    said += std::to_string(round_.current_score);
    engine::announce(said);
  }
  overlay_.schedule(
      kRollUpKey, [this](float dt) { animate_score(dt); }, kRollUpSeconds);
}

// One point per firing, until the display has caught up.
void OverlayCounters::animate_score(float) {
  if (round_.score_display < round_.current_score) {
    ++round_.score_display;
    if (engine::Label* label = overlay_.hud().score_label)
      label->set_string(score_text(round_.score_display));
  }
  if (round_.score_display >= round_.current_score) overlay_.unschedule(kRollUpKey);
}

}  // namespace common
