/*
 * Turns the board's game record into the rows of a review list and the totals of a round summary;
 * both methods are const, and the review adds the word still in play to its own copy of the
 * record.
 */
#include <string>
#include <vector>

#include "discover/discover_review_list.h"
#include "discover/discover.h"
#include "discover/discover_rules.h"
#include "discover/discover_state.h"
#include "engine/random_source.h"

namespace discover {

std::vector<common::ReviewEntry> Discover::review_entries(
    const common::ReviewRequest& request) const {
  const DiscoverState& s = state();
  std::vector<common::HiddenWord> hidden = game().hidden_words;
  // The word on the board, unless it was just found or passed and the next is not up yet.
  const std::string current = current_hidden_word(s);
  // Comparing with the last entry keeps a word already recorded as found or passed from being
  // listed twice while it is still the current one.
  if (!current.empty() && (hidden.empty() || hidden.back().word != current))
    hidden.push_back({current, common::HiddenWord::Outcome::OnBoard});
  return discover_review(s.pdb_hm, hidden, request.game_over, game().other_words);
}

common::RoundSummary Discover::round_summary() const {
  common::RoundSummary summary;
  // A found word of five letters gives 5 * 5 * 10 = 250 points; passed words earn no row here.
  for (const common::HiddenWord& w : game().hidden_words)
    if (w.outcome == common::HiddenWord::Outcome::Found)
      summary.words.push_back({w.word, rules::word_score(static_cast<int>(w.word.size()))});
  summary.words.insert(summary.words.end(), game().other_words.begin(), game().other_words.end());
  summary.specials_used = game().specials_used;
  summary.hidden_words = game().hidden_words;
  summary.other_words = game().other_words.size();
  if (daily_) {
    summary.daily = daily_->text();
    summary.seed = std::to_string(draws_->seed());
  } else if (const auto seed = engine::RandomSource::instance().seed()) {
    summary.seed = std::to_string(*seed);
  }
  return summary;
}

}  // namespace discover
