/*
 * Builds the end-of-round word list in two stages: first the entries, played words before missed
 * ones, then the meanings for all of them together. The played words are also collected as plain
 * strings, which the search for missed words takes as its exclusions.
 */
#include "classic/classic_review_list.h"

#include <string>

#include "dictionary/definitions.h"
#include "dictionary/missed_words.h"

namespace classic {

std::vector<common::ReviewEntry> classic_review(const dictionary::WordDatabase& db,
                                                const dictionary::HintCandidates& pool,
                                                std::span<const common::ScoredWord> played,
                                                std::string_view rack, int shortest,
                                                std::size_t missed_limit) {
  std::vector<common::ReviewEntry> entries;
  // Room for the two headings besides the words: 10 played and a limit of 5 reserve 17 entries.
  entries.reserve(played.size() + missed_limit + 2);
  entries.push_back(common::ReviewEntry::heading(played.empty() ? common::kNothingPlayedHeading
                                                                : common::kPlayedHeading));
  std::vector<std::string> played_words;
  played_words.reserve(played.size());
  for (const common::ScoredWord& w : played) {
    entries.push_back(common::ReviewEntry::of_word(w.word, common::points_mark(w.points)));
    played_words.push_back(w.word);
  }
  // Classic passes a limit of 0 until the game is over, so that no missed words are given away.
  const auto missed =
      dictionary::missed_words(db, pool, rack, played_words, shortest, missed_limit);
  if (!missed.empty()) {
    entries.push_back(common::ReviewEntry::heading(common::kMissedHeading));
    for (const std::string& w : missed) entries.push_back(common::ReviewEntry::of_word(w, ""));
  }
  // Has to come after the last entry is added, since the words to look up are taken from the list
  // itself.
  common::set_meanings(entries, dictionary::read_meanings(db, common::words_of(entries)));
  return entries;
}

}  // namespace classic
