#include <vector>

#include "classic/classic.h"
#include "classic/classic_state.h"
#include "classic/classic_review_list.h"

namespace classic {

std::vector<common::ReviewEntry> Classic::review_entries(
    const common::ReviewRequest& request) const {
  const ClassicState& s = state();
  const ClassicGame& g = game();
  // Only words of the length the game took at its end count as missed; while the rack is still in
  // play none is missed yet, and naming them would be a free hint.
  return classic_review(s.pdb, s.hint_candidates, g.words_scored, g.rack_letters(),
                                g.int_min_length, request.game_over ? request.missed_limit : 0);
}

common::RoundSummary Classic::round_summary() const {
  common::RoundSummary summary;
  summary.words = game().words_scored;
  summary.specials_used = game().specials_used;
  summary.seed = std::to_string(state().letters_seed);
  if (daily_) {
    summary.daily = daily_->date().text();
    summary.seed = std::to_string(daily_->seed());
  }
  return summary;
}

}  // namespace classic
