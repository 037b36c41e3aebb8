#pragma once
// Every number of the Classic rules, once, and the texts that carry one, made from it. Change a
// rule here and the board, the overlay and the model follow.
// Plain data: the model includes no engine header.
#include <string>

#include "common/game_kinds.h"

namespace classic::rules {

// Classic's row of the game kinds: its clock, pictures and keys.
inline constexpr const common::GameKind& kKind = common::game_kind("classic");

// The clock at the start of a game.
inline constexpr int kStartingSeconds = kKind.start_seconds;
inline constexpr int kStartingHundredths = kStartingSeconds * 100;

// A word must have this many letters; once the score reaches kShortWordsScore one letter fewer
// will do.
inline constexpr int kMinimumLength = 4;
inline constexpr int kShortWordsScore = 5000;
inline constexpr int kShortWordsMinimumLength = 3;

// A word scores kPointsPerSquaredLetter x letters x letters; the hinted word only
// kPointsPerHintedLetter x letters. Every letter adds kSecondsPerLetter to the clock.
inline constexpr int kPointsPerSquaredLetter = 10;
inline constexpr int kPointsPerHintedLetter = 25;
inline constexpr double kSecondsPerLetter = 0.75;

// With the timer on: a special is awarded each time the score passes another kPointsPerSpecial,
// and a bonus of kBonusSecondsLow to kBonusSecondsHigh seconds after every kWordsPerTimeBonus
// words.
inline constexpr int kPointsPerSpecial = 3000;
inline constexpr int kWordsPerTimeBonus = 10;
inline constexpr int kBonusSecondsLow = 4;
inline constexpr int kBonusSecondsHigh = 6;

// The awarded special, by a draw from 1 to 100: up to kAwardAddTimeUpTo an add-time, up to
// kAwardHintUpTo a hint, else a trash.
inline constexpr int kAwardDrawHigh = 100;
inline constexpr int kAwardAddTimeUpTo = 20;
inline constexpr int kAwardHintUpTo = 70;

// The add-time special.
inline constexpr int kAddedSeconds = 10;

// A hint is a word of kShortestHint to kLongestHint letters.
inline constexpr int kShortestHint = 4;
inline constexpr int kLongestHint = 6;

inline std::string minimum_length_text(int letters) {
  return "Minimum length is " + std::to_string(letters) + "!";
}
inline std::string added_seconds_text() {
  return "Added " + std::to_string(kAddedSeconds) + " seconds!";
}
inline std::string bonus_seconds_text(int seconds) {
  return std::to_string(seconds) + ".0 second bonus!";
}
inline std::string starting_seconds_text() {
  return "The timer starts at " + std::to_string(kStartingSeconds) + " seconds";
}

}  // namespace classic::rules
