#pragma once
// The share line of a daily puzzle's result: the date, the kind, the score and words, and a row of
// squares, one a word, coloured by its length. Plain C++.
#include <string>
#include <vector>

#include "common/review_entry.h"

namespace common {

// "Quibloftly! daily 2027-01-05, Classic: 1,250 points, 5 words" and, on a second line, the
// squares of the words in the order played (at most 30, then "+N").
std::string daily_share_text(const std::string& date, const std::string& kind_label, int score,
                             const std::vector<ScoredWord>& words);

// A Discover daily's line: "Quibloftly! daily 2027-01-05, Discover Easy: 640 points, 3 words" (the
// hidden words found and the other words), then a square a hidden word in the order they came,
// green found and red passed, and a yellow one for each other word (at most 30, then "+N").
std::string daily_discover_share_text(const std::string& date, const std::string& kind_label,
                                      int score, const std::vector<HiddenWord>& hidden,
                                      size_t other_words);

}  // namespace common
