#pragma once
// The daily puzzle: every player who opens the same date's puzzle of a game kind gets the same
// racks and the same draws, on the desktop and in the browser. The date and the kind name the
// seed; DailyRandom draws the letters and the numbers.
// Plain C++: no engine header.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/daily_random.h"

namespace common {

// A day of the Gregorian calendar, 2000-01-01 to 2999-12-31.
struct DailyDate {
  int year = 2000;
  int month = 1;
  int day = 1;

  // "2027-01-05".
  std::string text() const;
  // 20270105: how the settings store keeps a date.
  int32_t number() const { return year * 10000 + month * 100 + day; }
  bool operator==(const DailyDate&) const = default;

  // A date written "YYYY-MM-DD" that exists; nullopt for anything else.
  static std::optional<DailyDate> parse(std::string_view text);
  // The date of a stored number (number()); nullopt when it is none.
  static std::optional<DailyDate> from_number(int32_t number);
  // The local date at `unix_seconds`.
  static DailyDate local(int64_t unix_seconds);
};

// The draws of one game, each from a sequence of its own so that one never shifts another: the
// racks, the game's other choices, the word searches and the letters a hidden word shows. A daily
// puzzle takes its seed from the date and the kind; an ordinary Discover game from a seed drawn
// for it, so a seeded run deals the same on every build.
class DailyPuzzle {
 public:
  static constexpr int kRackTiles = 16;
  // `kind` is the game kind's key ("classic", "easy", ...).
  DailyPuzzle(const DailyDate& date, std::string_view kind);
  // An ordinary game's draws: no date.
  explicit DailyPuzzle(uint64_t seed);

  // The letter indexes (0 = A) of the next rack: the first call deals the day's first rack.
  std::array<int, kRackTiles> next_rack();
  // A draw for the game's own choices (awards, bonus seconds, hint lengths), from a sequence of
  // its own, so a special used does not change the racks that follow.
  int uniform(int low, int high) { return draws_.uniform(low, high); }
  DailyRandom& draws() { return draws_; }
  // The letters each hidden word shows revealed, drawn once a word in the order the words come,
  // so every player of a day sees the same ones whatever else they drew.
  DailyRandom& reveals() { return reveals_; }
  // A fresh generator for the word searches, which the search worker owns while it runs; they run
  // in the same order for every player, so they find the same words.
  DailyRandom search_random() const;
  // The seed of the day and kind (kept with the game in the history).
  uint64_t seed() const { return seed_; }
  // False for an ordinary game's draws, which have no date.
  bool daily() const { return daily_; }
  const DailyDate& date() const { return date_; }

 private:
  DailyDate date_;
  bool daily_ = true;
  uint64_t seed_;
  DailyRandom letters_;
  DailyRandom draws_;
  DailyRandom reveals_;
};

// The first rack of a day, as capital letters ("QWERTY..."): what the tests and the web check
// compare.
std::string daily_first_rack(const DailyDate& date, std::string_view kind);

}  // namespace common
