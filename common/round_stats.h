#pragma once
// The figures of one round, kept by its scene and shared by the two layers of that scene: the
// overlay runs the clock and the counters and ends the round, the board's model reads whether it
// is over. A newer scene has figures of its own, so an outgoing board cannot touch them.
// Plain data: the models include no engine header.

namespace common {

struct RoundStats {
  // Hundredths of a second left on the clock.
  int time_remaining = 0;
  // Hundredths of game time since the start, counted with the timer disabled too.
  int total_time_played = 0;
  int current_score = 0;
  // The score the label shows while it rolls up to `current_score`.
  int score_display = 0;
  int word_count = 0;
  bool game_has_started = false;
  bool game_over = false;
};

}  // namespace common
