#pragma once
// The Discover review's list: every hidden word in order with what became of it, then the other
// real words submitted, each with its meaning read from the word database in one statement.
#include <span>
#include <vector>

#include "common/review_entry.h"
#include "dictionary/word_database.h"

namespace discover {

// Every hidden word in order marked found or passed, and the one on the board (marked "missed")
// only when `show_on_board` (the game is over: in the pause menu it is still to play); then the
// other real words submitted, with their points.
std::vector<common::ReviewEntry> discover_review(const dictionary::WordDatabase& db,
                                                 std::span<const common::HiddenWord> hidden,
                                                 bool show_on_board,
                                                 std::span<const common::ScoredWord> other_words);

}  // namespace discover
