#pragma once
// One line of the end-of-round review: a heading, or a word with its points or mark and its
// meaning. Plain data, so a mode's model can make them without the engine.
#include <string>
#include <utility>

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
};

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
