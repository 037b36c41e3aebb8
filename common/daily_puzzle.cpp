/*
 * Turns a date, or a plain seed, into the fixed random sequences a game draws from. Text, stored
 * numbers and the clock all pass through make_date, the one range check. The date's text and the
 * kind are hashed to a seed, and each sequence starts from that seed under its own stream number,
 * so drawing from one leaves the others where they were.
 */
#include "common/daily_puzzle.h"

#include <cstdio>
#include <ctime>

namespace common {

namespace {

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

std::optional<DailyDate> make_date(int year, int month, int day) {
  // The month is checked before the day because days_in_month indexes its table with month - 1.
  if (year < 2000 || year > 2999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > days_in_month(year, month)) return std::nullopt;
  return DailyDate{year, month, day};
}

// The two sequences of a seed: the racks' and the game's other draws.
constexpr uint64_t kLetterStream = 1;
constexpr uint64_t kDrawStream = 2;
constexpr uint64_t kSearchStream = 3;
constexpr uint64_t kRevealStream = 4;

}  // namespace

std::string DailyDate::text() const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return buffer;
}

std::optional<DailyDate> DailyDate::parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) {
      // Gives -1 for a sign, space or letter, so each field must be digits throughout.
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (year < 0 || month < 0 || day < 0) return std::nullopt;
  return make_date(year, month, day);
}

std::optional<DailyDate> DailyDate::from_number(int32_t number) {
  if (number <= 0) return std::nullopt;
  // 20270105 splits into 2027, then 202701 % 100 = 1, then 05.
  return make_date(number / 10000, number / 100 % 100, number % 100);
}

DailyDate DailyDate::local(int64_t unix_seconds) {
  const std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm parts{};
  if (::localtime_r(&t, &parts) == nullptr) return DailyDate{};
  // tm_year counts from 1900 and tm_mon from 0; a clock outside the accepted years falls back to
  // 2000-01-01.
  return make_date(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday).value_or(DailyDate{});
}

// Changing any character of the hashed text, or a stream number, deals different racks for every
// date. seed_ is declared before the generators, so it is set when they read it.
DailyPuzzle::DailyPuzzle(const DailyDate& date, std::string_view kind)
    : date_(date),
      seed_(seed_from_text("quibloftly daily " + date.text() + " " + std::string(kind))),
      letters_(seed_, kLetterStream),
      draws_(seed_, kDrawStream),
      reveals_(seed_, kRevealStream) {}

DailyPuzzle::DailyPuzzle(uint64_t seed)
    : daily_(false),
      seed_(seed),
      letters_(seed_, kLetterStream),
      draws_(seed_, kDrawStream),
      reveals_(seed_, kRevealStream) {}

// Starts at the beginning of its sequence on each call, so two calls return equal generators.
DailyRandom DailyPuzzle::search_random() const { return DailyRandom(seed_, kSearchStream); }

std::array<int, DailyPuzzle::kRackTiles> DailyPuzzle::next_rack() {
  std::array<int, kRackTiles> rack{};
  for (int& letter : rack) letter = letters_.letter();
  return rack;
}

std::string daily_first_rack(const DailyDate& date, std::string_view kind) {
  DailyPuzzle puzzle(date, kind);
  std::string text;
  for (int letter : puzzle.next_rack()) text += static_cast<char>('A' + letter);
  return text;
}

}  // namespace common
