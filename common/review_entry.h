#pragma once
// One line of the end-of-round review: a heading, or a word with its points or mark and its
// meaning. Plain data, so a mode's model can make them without the engine.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace common {

struct ReviewEntry {
  enum class Kind { Heading, Word };
  Kind kind = Kind::Word;
  // The word, or the heading's text.
  std::string word;
  // Points ("+160") or a mark ("found", "passed"); may be empty.
  std::string mark;
  // The meaning: the lemma it is explained by, its part of speech and one line. An empty meaning
  // shows the word alone.
  std::string base;
  std::string part;
  std::string meaning;

  static ReviewEntry heading(std::string text) {
    ReviewEntry e;
    e.kind = Kind::Heading;
    e.word = std::move(text);
    return e;
  }
  static ReviewEntry of_word(std::string word, std::string mark) {
    ReviewEntry e;
    e.word = std::move(word);
    e.mark = std::move(mark);
    return e;
  }
};

// Heading texts.
inline constexpr const char* kPlayedHeading = "Words you played";
inline constexpr const char* kNothingPlayedHeading = "No words played";
inline constexpr const char* kNoHiddenHeading = "No hidden words found yet";
inline constexpr const char* kMissedHeading = "Words you missed";
inline constexpr const char* kHiddenHeading = "Hidden words";
inline constexpr const char* kOtherHeading = "Other words you found";

// "+160". Appended rather than "+" + to_string(): GCC 12 at -O3 sees a false overlap in that
// insert.
inline std::string points_mark(int points) {
  std::string mark = "+";
  mark += std::to_string(points);
  return mark;
}

// The words of the word entries, in order: what their meanings are read for.
inline std::vector<std::string> words_of(const std::vector<ReviewEntry>& entries) {
  std::vector<std::string> words;
  for (const ReviewEntry& e : entries)
    if (e.kind == ReviewEntry::Kind::Word) words.push_back(e.word);
  return words;
}

// Gives the word entries, in order, the meanings read for words_of(entries) (each with its base,
// part and meaning); entries past the last meaning keep none.
template <class Meanings>
void set_meanings(std::vector<ReviewEntry>& entries, const Meanings& meanings) {
  std::size_t k = 0;
  for (ReviewEntry& e : entries) {
    if (e.kind != ReviewEntry::Kind::Word) continue;
    if (k >= meanings.size()) break;
    e.base = meanings[k].base;
    e.part = meanings[k].part;
    e.meaning = meanings[k].meaning;
    ++k;
  }
}

// A word accepted in a round, with the points it scored.
struct ScoredWord {
  std::string word;
  int points = 0;
  bool operator==(const ScoredWord&) const = default;
};

// A Discover hidden word and what became of it.
struct HiddenWord {
  enum class Outcome { Found, Passed, OnBoard };
  std::string word;
  Outcome outcome = Outcome::Found;
  bool operator==(const HiddenWord&) const = default;
};

}  // namespace common
