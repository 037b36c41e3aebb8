#pragma once
// The words a rack could have made that the player did not play, for the end-of-round review.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/hint_candidates.h"
#include "dictionary/word_database.h"

namespace dictionary {

// The best words of `pool` (the words hints are drawn from: never vulgar) that `rack` can spell,
// no letter more often than the rack holds it, of at least `shortest` letters and none of
// `played`: longest first, then in the pool's order; at most `limit`. `rack` is read in lower or
// upper case; `played` in lower case.
std::vector<std::string> missed_words(const HintCandidates& pool, std::string_view rack,
                                      std::span<const std::string> played, int shortest,
                                      std::size_t limit);

// The list "Words you missed" shows: those words with one form per base, the longest (the first
// met), by the lemma `db` explains each by ("devastates" and "devastate" are one); a word
// without a meaning stands for itself. At most `limit`.
std::vector<std::string> missed_words(const WordDatabase& db, const HintCandidates& pool,
                                      std::string_view rack, std::span<const std::string> played,
                                      int shortest, std::size_t limit);

}  // namespace dictionary
