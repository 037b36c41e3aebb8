#include <string>
#include <vector>

#include "common/review_lists.h"
#include "discover/discover.h"
#include "discover/discover_state.h"

namespace discover {

std::vector<common::ReviewEntry> Discover::review_entries(
    const common::ReviewRequest& request) const {
  const DiscoverState& s = state();
  std::vector<common::HiddenWord> hidden = game().hidden_words;
  // The word on the board, unless it was just found or passed and the next is not up yet.
  const std::string current = current_hidden_word(s);
  if (!current.empty() && (hidden.empty() || hidden.back().word != current))
    hidden.push_back({current, common::HiddenWord::Outcome::OnBoard});
  return common::discover_review(s.pdb_hm, hidden, request.game_over, game().other_words);
}

}  // namespace discover
