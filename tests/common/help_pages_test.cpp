// How to play is made from the rules tables: every number the help shows is a number of the
// rules (or of the game kinds' rows), and the rules' numbers a player needs are all there.
#include "common/help_pages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "classic/classic_help.h"
#include "classic/classic_rules.h"
#include "discover/discover_help.h"
#include "discover/discover_rules.h"

namespace {

// Every number in the lines ("5,000" is 5000, "0.75" stays "0.75").
std::set<std::string> numbers_in(const common::HelpPage& page) {
  // Scans each line once and collects the numbers as text. A set suits the comparison with the
  // rules, since a number shown twice counts once. Signs are not read, so "-5" would come out as
  // "5".
  std::set<std::string> out;
  for (const std::string& line : page.lines) {
    for (size_t i = 0; i < line.size();) {
      if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
        ++i;
        continue;
      }
      std::string n;
      // A comma or dot belongs to the number only when a digit follows it, which keeps sentence
      // punctuation out: "5,000." gives "5000" and "0.75," gives "0.75". The length check comes
      // before the look at the next character, so a mark at the end of the line ends the number.
      while (i < line.size() &&
             (std::isdigit(static_cast<unsigned char>(line[i])) ||
              ((line[i] == ',' || line[i] == '.') && i + 1 < line.size() &&
               std::isdigit(static_cast<unsigned char>(line[i + 1]))))) {
        if (line[i] != ',') n += line[i];
        ++i;
      }
      out.insert(n);
    }
  }
  return out;
}

TEST(HelpPages, ClassicShowsItsRulesNumbersAndNoOther) {
  using namespace classic::rules;
  // Comparing whole sets fails both ways: a rule's number missing from the page, or a number on
  // the page that no rule explains. Rules that happen to share a value collapse into one entry.
  const std::set<std::string> rules = {
      std::to_string(kMinimumLength),        std::to_string(kShortWordsScore),
      std::to_string(kShortWordsMinimumLength), std::to_string(kPointsPerSquaredLetter),
      std::to_string(kMinimumLength * kMinimumLength * kPointsPerSquaredLetter),
      "0.75",                                std::to_string(kStartingSeconds),
      std::to_string(kWordsPerTimeBonus),    std::to_string(kBonusSecondsLow),
      std::to_string(kBonusSecondsHigh),     std::to_string(kPointsPerSpecial),
      std::to_string(kAddedSeconds),         std::to_string(kPointsPerHintedLetter)};
  // The page's text is compared with the literal "0.75", because std::to_string would give
  // "0.750000". This line ties the literal to the rule, so changing the constant alone fails here.
  EXPECT_EQ(kSecondsPerLetter, 0.75);
  EXPECT_EQ(numbers_in(classic::help_page()), rules);
  EXPECT_EQ(classic::help_page().heading, "CLASSIC");
}

TEST(HelpPages, EachDiscoverDifficultyShowsItsOwnClockAndLengths) {
  using namespace discover::rules;
  for (const common::GameKind& kind : common::kGameKinds) {
    if (kind.mode != common::GameMode::Discover) continue;
    SCOPED_TRACE(kind.name);
    // Starts above and below real lengths, so the first length in use replaces both.
    int shortest = 99, longest = 0;
    for (const common::LengthShare& s : kind.lengths) {
      // Entries without a positive length are skipped; a zero among them would otherwise become
      // the shortest length.
      if (s.length <= 0) continue;
      shortest = std::min(shortest, s.length);
      longest = std::max(longest, s.length);
    }
    const std::set<std::string> rules = {
        std::to_string(shortest),
        std::to_string(longest),
        std::to_string(kind.start_seconds),
        std::to_string(kPenaltySecondsPerWrongLetter),
        std::to_string(kPointsPerSquaredLetter),
        "0.9",
        std::to_string(kAwardTimeEveryXWords),
        std::to_string(kBonusSecondsLow),
        std::to_string(kBonusSecondsHigh),
        std::to_string(kAwardSpecialEveryXPoints),
        std::to_string(kAwardSpecialEveryXOtherWords),
        std::to_string(kAddedSeconds)};
    EXPECT_EQ(kSecondsPerLetter, 0.9);
    EXPECT_EQ(numbers_in(discover::help_page(kind)), rules);
    EXPECT_EQ(discover::help_page(kind).heading, std::string("DISCOVER ") + kind.label);
  }
}

// The cases sit on both sides of the first comma (999 and 1,000), need two commas (1,234,567), and
// check that a minus sign is not counted as a digit when grouping.
TEST(HelpPages, NumbersAreGroupedByThousands) {
  struct Case {
    int value;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"},
                        Case{5000, "5,000"}, Case{1234567, "1,234,567"}, Case{-2000, "-2,000"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(common::grouped_number(c.value), c.text);
  }
}

}  // namespace
