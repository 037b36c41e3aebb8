#pragma once
// One finished game, as the history keeps it. Plain data.
#include <cstdint>
#include <string>

namespace history {

struct GameRecord {
  // Names this game among all the player's, so a save handed over twice keeps it once.
  std::string key;
  // The game kind's key ("classic", "easy", "medium", "hard").
  std::string kind;
  // The date of the daily puzzle played ("2027-01-05"); empty for an ordinary game.
  std::string daily;
  // Seconds since 1970-01-01 UTC.
  int64_t started_at = 0;
  int64_t ended_at = 0;
  // Hundredths of game time.
  int time_played = 0;
  int score = 0;
  int words = 0;
  std::string longest_word;
  std::string best_word;
  int best_word_score = 0;
  int specials_used = 0;
  // What dealt the game's letters: the daily puzzle's seed, or the seed of the run; empty when
  // nothing fixed them.
  std::string seed;
  // Ended by the player rather than by the clock.
  bool gave_up = false;

  bool operator==(const GameRecord&) const = default;
};

}  // namespace history
