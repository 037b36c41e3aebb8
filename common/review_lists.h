#pragma once
// The lists the end-of-round review shows, built from what a round kept: the words in the order
// they came, each with its meaning read from the word database in one statement.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/review_entry.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/word_database.h"

namespace common {

// Heading texts.
inline constexpr const char* kPlayedHeading = "Words you played";
inline constexpr const char* kNothingPlayedHeading = "No words played";
inline constexpr const char* kNoHiddenHeading = "No hidden words found yet";
inline constexpr const char* kMissedHeading = "Words you missed";
inline constexpr const char* kHiddenHeading = "Hidden words";
inline constexpr const char* kOtherHeading = "Other words you found";

// Classic: the words played in order with their points; then "Words you missed": the longest
// words of `pool` that `rack` could have made (of at least `shortest` letters) and that were not
// played, one form per base, at most `missed_limit` (none when the rack makes none).
std::vector<ReviewEntry> classic_review(const dictionary::WordDatabase& db,
                                        const dictionary::HintCandidates& pool,
                                        std::span<const ScoredWord> played, std::string_view rack,
                                        int shortest, std::size_t missed_limit);

// Discover: every hidden word in order marked found or passed, and the one on the board (marked
// "missed") only when `show_on_board` (the game is over: in the pause menu it is still to
// play); then the other real words submitted, with their points.
std::vector<ReviewEntry> discover_review(const dictionary::WordDatabase& db,
                                         std::span<const HiddenWord> hidden, bool show_on_board,
                                         std::span<const ScoredWord> other_words);

}  // namespace common
