/*
 * Builds each review in two passes. The first lays out headings and words in their final order,
 * with marks but no meanings; the second, add_meanings, collects the words, reads their meanings
 * in one call and writes them back by position. Nothing is kept between calls: a list comes only
 * from the arguments and the word database.
 */
#include "common/review_lists.h"

#include "dictionary/definitions.h"
#include "dictionary/missed_words.h"

namespace common {
namespace {

// The kind stays at its default, Word, which is what makes add_meanings look the entry up.
ReviewEntry word_entry(std::string word, std::string mark) {
  ReviewEntry e;
  e.word = std::move(word);
  e.mark = std::move(mark);
  return e;
}

// Appended rather than "+" + to_string(): GCC 12 at -O3 sees a false overlap in that insert.
std::string points_mark(int points) {
  std::string mark = "+";
  mark += std::to_string(points);
  return mark;
}

// Every word entry gets its meaning, all read at once.
void add_meanings(const dictionary::WordDatabase& db, std::vector<ReviewEntry>& entries) {
  std::vector<std::string> words;
  // Headings are skipped, so a word's place in words differs from its place in entries. For
  // heading, "cat", heading, "dog", at holds 1 and 3, and meanings[1] goes to entries[3].
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].kind != ReviewEntry::Kind::Word) continue;
    words.push_back(entries[i].word);
    at.push_back(i);
  }
  const auto meanings = dictionary::read_meanings(db, words);
  // A result shorter than the request leaves the last words without a meaning instead of reading
  // past its end.
  for (std::size_t k = 0; k < at.size() && k < meanings.size(); ++k) {
    ReviewEntry& e = entries[at[k]];
    e.base = meanings[k].base;
    e.part = meanings[k].part;
    e.meaning = meanings[k].meaning;
  }
}

}  // namespace

std::vector<ReviewEntry> classic_review(const dictionary::WordDatabase& db,
                                        const dictionary::HintCandidates& pool,
                                        std::span<const ScoredWord> played, std::string_view rack,
                                        int shortest, std::size_t missed_limit) {
  std::vector<ReviewEntry> entries;
  // The 2 leaves room for both headings.
  entries.reserve(played.size() + missed_limit + 2);
  entries.push_back(ReviewEntry::heading(played.empty() ? kNothingPlayedHeading : kPlayedHeading));
  std::vector<std::string> played_words;
  played_words.reserve(played.size());
  for (const ScoredWord& w : played) {
    entries.push_back(word_entry(w.word, points_mark(w.points)));
    played_words.push_back(w.word);
  }
  const auto missed =
      dictionary::missed_words(db, pool, rack, played_words, shortest, missed_limit);
  if (!missed.empty()) {
    entries.push_back(ReviewEntry::heading(kMissedHeading));
    for (const std::string& w : missed) entries.push_back(word_entry(w, ""));
  }
  add_meanings(db, entries);
  return entries;
}

std::vector<ReviewEntry> discover_review(const dictionary::WordDatabase& db,
                                         std::span<const HiddenWord> hidden, bool show_on_board,
                                         std::span<const ScoredWord> other_words) {
  std::vector<ReviewEntry> entries;
  entries.reserve(hidden.size() + other_words.size() + 2);
  entries.push_back(ReviewEntry::heading(kHiddenHeading));
  for (const HiddenWord& w : hidden) {
    switch (w.outcome) {
      case HiddenWord::Outcome::Found:
        entries.push_back(word_entry(w.word, "found"));
        break;
      case HiddenWord::Outcome::Passed:
        entries.push_back(word_entry(w.word, "passed"));
        break;
      case HiddenWord::Outcome::OnBoard:
        if (show_on_board) entries.push_back(word_entry(w.word, "missed"));
        break;
    }
  }
  // Only the heading is there: no hidden word was found or passed, and one still on the board was
  // held back or absent. The heading is then replaced, so the list still has one line to show.
  if (entries.size() == 1) entries.back() = ReviewEntry::heading(kNoHiddenHeading);
  if (!other_words.empty()) {
    entries.push_back(ReviewEntry::heading(kOtherHeading));
    for (const ScoredWord& w : other_words) entries.push_back(word_entry(w.word, points_mark(w.points)));
  }
  add_meanings(db, entries);
  return entries;
}

}  // namespace common
