// The daily puzzle's generator, draws and dates: a date must deal the same rack on every build.
#include "common/daily_puzzle.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <set>

#include "common/daily_random.h"
#include "common/letter_pool.h"

namespace {

using common::DailyDate;
using common::DailyPuzzle;
using common::DailyRandom;

// The reference output of PCG32 seeded with state 42 on sequence 54 (pcg32-demo): a change in the
// generator would change every day's racks.
TEST(DailyRandom, GivesThePcg32ReferenceSequence) {
  DailyRandom random(42, 54);
  const std::array<uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                            0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t value : expected) EXPECT_EQ(random.next(), value);
}

TEST(DailyRandom, UniformDrawsCoverTheRangeAndNothingElse) {
  struct Case {
    int low, high;
  };
  for (const Case& c : {Case{1, 1}, Case{4, 6}, Case{0, 2}, Case{-3, 3}, Case{1, 100}}) {
    SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
    DailyRandom random(7);
    std::map<int, int> seen;
    const int draws = 200 * (c.high - c.low + 1);
    for (int i = 0; i < draws; ++i) {
      const int v = random.uniform(c.low, c.high);
      ASSERT_GE(v, c.low);
      ASSERT_LE(v, c.high);
      ++seen[v];
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1));
    // Each value near its share (200 draws each).
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, 200, 70) << value;
  }
  DailyRandom random(9);
  for (int i = 0; i < 100; ++i) {
    const int v = random.uniform(INT_MIN, INT_MAX);
    (void)v;
    const int w = random.uniform(INT_MAX - 1, INT_MAX);
    EXPECT_GE(w, INT_MAX - 1);
  }
}

TEST(DailyRandom, LettersComeAtTheirWeights) {
  DailyRandom random(2027);
  std::array<int, common::letter_pool::kLetterCount> counts{};
  constexpr int kDraws = 400000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.letter()];
  const auto& bounds = common::letter_pool::letters_frequencies();
  for (int i = 0; i < common::letter_pool::kLetterCount; ++i) {
    SCOPED_TRACE(common::letter_pool::letters()[i]);
    const double weight = bounds[i] - (i ? bounds[i - 1] : 0.0f);
    EXPECT_NEAR(100.0 * counts[i] / kDraws, weight, 0.15 + weight * 0.03);
  }
}

TEST(DailyDate, ParsesOnlyDaysThatExist) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"2027-01-05", true},  {"2000-01-01", true},  {"2999-12-31", true},
      {"2028-02-29", true},  {"2000-02-29", true},  {"2027-02-29", false},
      {"2100-02-29", false}, {"2027-04-31", false}, {"2027-13-01", false},
      {"2027-00-10", false}, {"2027-01-00", false}, {"1999-12-31", false},
      {"3000-01-01", false}, {"2027-1-05", false},  {"2027/01/05", false},
      {"2027-01-05 ", false}, {"", false},          {"today", false},
      {"+027-01-05", false}, {"2027-0x-05", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto date = DailyDate::parse(c.text);
    ASSERT_EQ(date.has_value(), c.valid);
    if (!date) continue;
    EXPECT_EQ(date->text(), c.text);
    EXPECT_EQ(DailyDate::from_number(date->number()), date);
  }
  EXPECT_EQ(DailyDate::from_number(0), std::nullopt);
  EXPECT_EQ(DailyDate::from_number(20270230), std::nullopt);
}

// Dates and their first racks. The web check deals the same dates in the browser and must find
// these same letters.
TEST(DailyPuzzle, EachDateDealsItsOwnFirstRackOnEveryBuild) {
  struct Case {
    const char* date;
    const char* kind;
    const char* rack;
  };
  const Case cases[] = {
      {"2027-01-05", "classic", "RAONCCWOAFHTTPDR"},
      {"2027-01-06", "classic", "SISSAIONCAATEHUL"},
      {"2027-02-28", "classic", "LLCETLVDSOQUARON"},
      {"2028-02-29", "classic", "RACWGHGIVLLEYRHC"},
      {"2030-12-31", "classic", "NHAOEEOLTNITTHNV"},
      {"2000-01-01", "classic", "UIEMAEAHEHUDTOUE"},
      {"2027-01-05", "easy", "SOIDHUELNTLCCBSW"},
      {"2027-01-05", "medium", "AEORTHSLTDRFIWII"},
      {"2027-01-05", "hard", "TTMETHUEWEFOCNNT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.kind);
    const auto date = DailyDate::parse(c.date);
    ASSERT_TRUE(date);
    EXPECT_EQ(common::daily_first_rack(*date, c.kind), c.rack);
  }
}

TEST(DailyPuzzle, KindsDatesAndLaterRacksDiffer) {
  const DailyDate day{2027, 1, 5};
  std::set<std::string> racks;
  for (const char* kind : {"classic", "easy", "medium", "hard"})
    racks.insert(common::daily_first_rack(day, kind));
  racks.insert(common::daily_first_rack(DailyDate{2027, 1, 6}, "classic"));
  EXPECT_EQ(racks.size(), 5u);

  DailyPuzzle puzzle(day, "classic");
  const auto first = puzzle.next_rack();
  const auto second = puzzle.next_rack();
  EXPECT_NE(first, second);
  // The other draws have a sequence of their own: using them leaves the racks as they were.
  DailyPuzzle drawing(day, "classic");
  for (int i = 0; i < 10; ++i) drawing.uniform(1, 100);
  EXPECT_EQ(drawing.next_rack(), first);
  EXPECT_EQ(drawing.next_rack(), second);
  EXPECT_EQ(DailyPuzzle(day, "classic").seed(), puzzle.seed());
  EXPECT_NE(DailyPuzzle(day, "easy").seed(), puzzle.seed());
}

// Each sequence of a game's draws is its own: drawing from one never moves another, so the reveals
// and the searches of a day are the same whatever awards, hints and shuffles a player drew. An
// ordinary game's draws repeat with their seed.
TEST(DailyPuzzle, EachKindOfDrawHasASequenceOfItsOwn) {
  const DailyDate day{2027, 1, 5};
  DailyPuzzle quiet(day, "easy");
  DailyPuzzle busy(day, "easy");
  for (int i = 0; i < 25; ++i) busy.uniform(0, 9);
  busy.next_rack();
  EXPECT_EQ(busy.reveals(), quiet.reveals());
  EXPECT_EQ(busy.search_random(), quiet.search_random());
  DailyRandom searches = quiet.search_random();
  EXPECT_EQ(searches.next(), busy.search_random().next());
  EXPECT_NE(quiet.search_random().next(), quiet.reveals().next());

  EXPECT_FALSE(DailyPuzzle(uint64_t{42}).daily());
  EXPECT_TRUE(quiet.daily());
  DailyPuzzle a(uint64_t{42}), b(uint64_t{42}), c(uint64_t{43});
  EXPECT_EQ(a.next_rack(), b.next_rack());
  EXPECT_NE(DailyPuzzle(uint64_t{42}).next_rack(), c.next_rack());
  EXPECT_EQ(a.seed(), 42u);
}

}  // namespace
