/*
 * Flattens the hidden words and the other words into one list of headings and word rows, then
 * fills in the meanings once the list is complete.
 */
#include "discover/discover_review_list.h"

#include "dictionary/definitions.h"

namespace discover {

std::vector<common::ReviewEntry> discover_review(const dictionary::WordDatabase& db,
                                                 std::span<const common::HiddenWord> hidden,
                                                 bool show_on_board,
                                                 std::span<const common::ScoredWord> other_words) {
  std::vector<common::ReviewEntry> entries;
  // The two extra places are for the headings.
  entries.reserve(hidden.size() + other_words.size() + 2);
  entries.push_back(common::ReviewEntry::heading(common::kHiddenHeading));
  for (const common::HiddenWord& w : hidden) {
    switch (w.outcome) {
      case common::HiddenWord::Outcome::Found:
        entries.push_back(common::ReviewEntry::of_word(w.word, "found"));
        break;
      case common::HiddenWord::Outcome::Passed:
        entries.push_back(common::ReviewEntry::of_word(w.word, "passed"));
        break;
      case common::HiddenWord::Outcome::OnBoard:
        if (show_on_board) entries.push_back(common::ReviewEntry::of_word(w.word, "missed"));
        break;
    }
  }
  // Still only the heading: there was no hidden word, or just the one on the board and it may not
  // be shown. This test has to run before the other words are added, since it counts entries.
  if (entries.size() == 1) entries.back() = common::ReviewEntry::heading(common::kNoHiddenHeading);
  if (!other_words.empty()) {
    entries.push_back(common::ReviewEntry::heading(common::kOtherHeading));
    for (const common::ScoredWord& w : other_words)
      entries.push_back(common::ReviewEntry::of_word(w.word, common::points_mark(w.points)));
  }
  // The words are collected from the entries themselves, so a row added after this would get no
  // meaning.
  common::set_meanings(entries, dictionary::read_meanings(db, common::words_of(entries)));
  return entries;
}

}  // namespace discover
