#pragma once
// The round's counters on the overlay: the count-down tick (one hundredth of game time a firing),
// the score's roll-up on the display, and the figures the board feeds (points, words, seconds).
// The overlay owns one, made with it; the steps run on the overlay, and the clock running out
// ends the overlay's game.
#include "common/round_stats.h"
#include "engine/action.h"

namespace common {

class GameOverlay;

class OverlayCounters {
 public:
  // `ends_at_or_below_zero`: the game ends when the time left is 0 or less (Discover), not only
  // when it is exactly 0 (Classic).
  OverlayCounters(GameOverlay& overlay, RoundStats& round, bool ends_at_or_below_zero)
      : overlay_(overlay), round_(round), ends_at_or_below_zero_(ends_at_or_below_zero) {}

  void add_score(int points);
  void add_to_word_count(int n);
  void add_seconds(float seconds);

  void run_game_timer(float ignored);
  void animate_score(float ignored);
  void start_tick();
  void stop_tick();
  // Stops the tick and the score roll-up.
  void stop_counting();

 // The clock's last seconds, in hundredths: it turns colour and beats once a second.
  static constexpr int kLowTimeHundredths = 1000;

 private:
  // The clock's warning: its colour at the start of each of its last seconds, and one beat.
  void warn_low_time(int left);

  GameOverlay& overlay_;
  // The clock's beat under way, if any.
  engine::ActionPtr beat_;
  RoundStats& round_;
  bool ends_at_or_below_zero_;
};

}  // namespace common
