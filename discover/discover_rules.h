#pragma once
// The rules of a Discover game, each number once. Texts that show a number are made from it, so
// changing a rule changes what the player reads with it. Plain constants only: the model, the
// board and the overlay all read them.
#include <string>
#include <string_view>

#include "common/game_kinds.h"

namespace discover::rules {

// --- the clock ---
// Seconds on the clock at the start: the difficulty's row of the game kinds; a name no row has
// gets the shortest clock, hard's.
inline constexpr int kStartSecondsUnknown = common::game_kind("hard").start_seconds;
inline constexpr int start_seconds(std::string_view difficulty) {
  const common::GameKind* kind = common::find_game_kind(difficulty);
  return kind && kind->mode == common::GameMode::Discover ? kind->start_seconds
                                                          : kStartSecondsUnknown;
}
// An accepted word (the hidden one or another) adds this many seconds for each of its letters.
inline constexpr double kSecondsPerLetter = 0.9;
// A rejected word costs this many seconds for each placed tile in a wrong slot (timed games).
inline constexpr int kPenaltySecondsPerWrongLetter = 1;

// --- the score ---
// An accepted word scores its length squared times this.
inline constexpr int kPointsPerSquaredLetter = 10;
inline constexpr int word_score(int length) { return length * length * kPointsPerSquaredLetter; }

// --- awards (timed games only) ---
// A random special each time the score passes another multiple of this.
inline constexpr int kAwardSpecialEveryXPoints = 2000;
// A time bonus each time the accepted submissions reach another multiple of this.
inline constexpr int kAwardTimeEveryXWords = 5;
// The time bonus: a whole number of seconds drawn from this range, both ends included.
inline constexpr int kBonusSecondsLow = 5;
inline constexpr int kBonusSecondsHigh = 10;
// A random special each time this many other valid words (not the hidden one) were accepted.
inline constexpr int kAwardSpecialEveryXOtherWords = 2;
// Each special an award gives.
inline constexpr int kAwardedSpecials = 1;

// --- specials ---
// Seconds the +Time special adds.
inline constexpr int kAddedSeconds = 5;
// Hint is refused ("Take a guess!") below this many blank slots.
inline constexpr int kFewestBlanksForHint = 2;

// --- the hidden word ---
// The fewest letters a hidden word starts with revealed, by its length.
inline constexpr int minimum_reveals(std::size_t length) {
  if (length <= 5) return 1;
  if (length <= 7) return 2;
  return 3;
}
// Racks in a row with no hidden word at all before the game gives up on the word database.
inline constexpr int kMaxBarrenRacks = 5;

// --- texts carrying a number ---
inline std::string added_seconds_text() {
  return "Added " + std::to_string(kAddedSeconds) + " seconds!";
}
inline std::string bonus_seconds_text(int seconds) {
  return std::to_string(seconds) + ".0 second bonus!";
}
inline std::string bonus_special_text(int amount, std::string_view name) {
  return "Bonus " + std::to_string(amount) + "x " + std::string(name);
}

}  // namespace discover::rules
