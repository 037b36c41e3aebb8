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

}  // namespace common
