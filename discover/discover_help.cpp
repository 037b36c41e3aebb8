/*
 * Builds the help page as plain data: a title, six lines of text and a sample board. The numbers
 * in the text come from the rule constants and the row passed in, so a changed rule reaches the
 * page without rewording, while the sample's tiles and letters are fixed.
 */
#include "discover/discover_help.h"

#include <algorithm>
#include <string>

#include "common/time_text.h"
#include "discover/discover_rules.h"

namespace discover {

common::HelpPage help_page(const common::GameKind& kind) {
  using namespace rules;
  using common::grouped_number;
  using common::seconds_text;
  // Here 0 means no length seen yet: lengths 5, 0, 4 give shortest 5, then 4, and longest 5. With
  // no positive length the page reads "0 to 0".
  int shortest = 0, longest = 0;
  for (const common::LengthShare& share : kind.lengths) {
    // A zero let through would pull the minimum back to 0.
    if (share.length <= 0) continue;
    shortest = shortest ? std::min(shortest, share.length) : share.length;
    longest = std::max(longest, share.length);
  }
  // The sample clock is formatted from hundredths of a second, hence the factor 100: 60 seconds is
  // passed as 6000.
  return {
      std::string("DISCOVER ") + kind.label,
      {
          "Find the hidden word: fill its blank slots with tiles from the rack, then Submit.",
          "Hidden words have " + std::to_string(shortest) + " to " + std::to_string(longest) +
              " letters; the clock starts at " + std::to_string(start_seconds(kind.name)) +
              " seconds.",
          "A tile in a wrong slot flashes and costs " +
              std::to_string(kPenaltySecondsPerWrongLetter) + " second.",
          "Another real word still scores: " + std::to_string(kPointsPerSquaredLetter) +
              " x letters x letters, and " + seconds_text(kSecondsPerLetter) + " s a letter.",
          "Every " + std::to_string(kAwardTimeEveryXWords) + " words add " +
              std::to_string(kBonusSecondsLow) + " to " + std::to_string(kBonusSecondsHigh) +
              " seconds; every " + grouped_number(kAwardSpecialEveryXPoints) + " points, or " +
              std::to_string(kAwardSpecialEveryXOtherWords) + " other words, a special.",
          "Specials: +" + std::to_string(kAddedSeconds) +
              " seconds, Hint (a letter of the word) and Pass (the next word).",
      },
      // Two letters given (locked), one blank filled from the rack, two still to find.
      {common::format_time_text(start_seconds(kind.name) * 100),
       {"B_locked.png", "U.png", "tile_blank.png", "tile_blank.png", "Y_locked.png"},
       "THS TEGSENLOHLVT",
       {"special_freeze.png", "special_hint.png", "special_pass.png"},
       "Hidden word"}};
}

}  // namespace discover
