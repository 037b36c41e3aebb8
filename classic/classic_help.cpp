/*
 * Assembles the Classic help page as one value: a title, the text lines and a sample board. The
 * figures in the text are built from the rules constants when the page is requested, so a changed
 * rule changes the wording with it. The sample board's tiles and letters are fixed here and have
 * to be kept consistent by hand.
 */
#include "classic/classic_help.h"

#include <string>

#include "classic/classic_game.h"
#include "classic/classic_rules.h"
#include "common/time_text.h"

namespace classic {

common::HelpPage help_page() {
  using namespace rules;
  using common::grouped_number;
  using common::seconds_text;
  // The shortest word accepted at the start serves as the scoring example. Points grow with the
  // square of the length, so twice the letters score four times as much.
  const int example = kMinimumLength;
  // The clock text is made from hundredths, hence the factor 100. In the rack string, four leading
  // spaces match the four tiles laid and twelve letters follow, sixteen places in all; a longer
  // sample word needs as many more spaces.
  return {
      "CLASSIC",
      {
          "Tap or drag tiles into the row to spell a word, then Submit.",
          "A word needs " + std::to_string(kMinimumLength) + " letters; from " +
              grouped_number(kShortWordsScore) + " points on, " +
              std::to_string(kShortWordsMinimumLength) + " will do.",
          "It scores " + std::to_string(kPointsPerSquaredLetter) + " x letters x letters (" +
              std::to_string(example) + " letters: " +
              std::to_string(kPointsPerSquaredLetter * example * example) + ") and adds " +
              seconds_text(kSecondsPerLetter) + " s a letter.",
          "The clock starts at " + std::to_string(kStartingSeconds) + " seconds; every " +
              std::to_string(kWordsPerTimeBonus) + " words add " +
              std::to_string(kBonusSecondsLow) + " to " + std::to_string(kBonusSecondsHigh) +
              " more.",
          "Every " + grouped_number(kPointsPerSpecial) + " points earn a special: +" +
              std::to_string(kAddedSeconds) + " seconds, Hint or Trash (new tiles).",
          "The hinted word scores only " + std::to_string(kPointsPerHintedLetter) +
              " a letter.",
          "Shuffle, Sort and Clear are free. The game ends when the clock reaches zero.",
      },
      // A word laid from the rack, whose places stay empty until it is submitted.
      {common::format_time_text(kStartingSeconds * 100),
       {"T.png", "I.png", "D.png", "E.png"},
       "    SNAROLEGUMPH",
       {"special_freeze.png", "special_hint.png", "special_trash.png"},
       "Word row"}};
}

}  // namespace classic
