#pragma once
// What the history keeps of a round besides its figures, as the board's game knows it: the words
// accepted with their points, the specials used and what dealt the letters. Plain data.
#include <cstddef>
#include <string>
#include <vector>

#include "common/review_entry.h"

namespace common {

struct RoundSummary {
  // Every accepted word with its points, in any order.
  std::vector<ScoredWord> words;
  int specials_used = 0;
  // The seed that dealt the letters, when one did (the daily puzzle's, the run's --seed).
  std::string seed;
  // The daily puzzle's date ("2027-01-05"); empty for an ordinary game.
  std::string daily;
  // Discover: the hidden words found or passed, in the order they came, and how many of `words`
  // were other words (the daily share line's picture).
  std::vector<HiddenWord> hidden_words;
  size_t other_words = 0;
};

}  // namespace common
