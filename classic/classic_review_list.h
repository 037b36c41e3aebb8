#pragma once
// The Classic review's list: the words played in order with their points, then the best words the
// last rack could have made, each with its meaning read from the word database in one statement.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "common/review_entry.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/word_database.h"

namespace classic {

// The words played in order with their points; then "Words you missed": the longest words of
// `pool` that `rack` could have made (of at least `shortest` letters) and that were not played,
// one form per base, at most `missed_limit` (none when the rack makes none).
std::vector<common::ReviewEntry> classic_review(const dictionary::WordDatabase& db,
                                                const dictionary::HintCandidates& pool,
                                                std::span<const common::ScoredWord> played,
                                                std::string_view rack, int shortest,
                                                std::size_t missed_limit);

}  // namespace classic
