// The Classic clock tick, the score roll-up and the counters the board feeds.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "classic/classic_overlay.h"
#include "classic/classic_overlay_state.h"
#include "common/time_text.h"

namespace classic {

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

void ClassicOverlay::start_tick() {
  schedule(
      kTickKey, [this](float dt) { run_game_timer(dt); }, kTickSeconds);
}

void ClassicOverlay::stop_tick() { unschedule(kTickKey); }

void ClassicOverlay::resume_timer(float) { start_tick(); }

// Every firing is one hundredth of game time, whatever time the scheduler reports.
void ClassicOverlay::run_game_timer(float) {
  auto& s = classic_overlay_state();
  ++s.total_time_played;
  if (s.bool_cl_disable_timer) return;
  const int left = s.int_milliseconds_remaining - 1;
  s.int_milliseconds_remaining = left;
  if (left >= 0 && clock_label_) clock_label_->set_string(common::format_time_text(left));
  if (is_running_out_mark(left)) play_sound("sounds/time_running_out.ogg");
  if (left == 0) game_over();
}

void ClassicOverlay::add_seconds(float seconds) {
  auto& s = classic_overlay_state();
  s.int_milliseconds_remaining =
      truncate_to_int(seconds * 100.0f + static_cast<float>(s.int_milliseconds_remaining));
}

void ClassicOverlay::time_freeze(float seconds) { add_seconds(seconds); }

int ClassicOverlay::get_time_left() const {
  return classic_overlay_state().int_milliseconds_remaining;
}

void ClassicOverlay::add_to_word_count(int n) { classic_overlay_state().int_word_count += n; }

void ClassicOverlay::add_score(int points) {
  auto& s = classic_overlay_state();
  unschedule(kRollUpKey);
  // The roll-up only counts upwards; a negative award would never let it finish.
  s.int_current_score += std::max(points, 0);
  schedule(
      kRollUpKey, [this](float dt) { animate_score(dt); }, kRollUpSeconds);
}

// One point per firing, until the display has caught up.
void ClassicOverlay::animate_score(float) {
  auto& s = classic_overlay_state();
  if (s.int_score_display < s.int_current_score) {
    ++s.int_score_display;
    if (score_label_) score_label_->set_string(score_text(s.int_score_display));
  }
  if (s.int_score_display >= s.int_current_score) unschedule(kRollUpKey);
}

}  // namespace classic
