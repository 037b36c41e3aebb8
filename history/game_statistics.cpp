/*
 * Gathers the figures of one game kind in a single pass over the list, then trims the recent
 * scores and ranks the best words. The list has to come oldest first, since the tail of
 * last_scores and the breaking of ties both follow its order.
 */
#include "history/game_statistics.h"

#include <algorithm>

namespace history {

KindStatistics statistics_for(const std::vector<GameRecord>& games, std::string_view kind,
                              size_t last_games, size_t best_words) {
  KindStatistics s;
  long long total = 0;
  std::vector<BestWord> words;
  for (const GameRecord& g : games) {
    if (g.kind != kind) continue;
    ++s.games;
    total += g.score;
    s.best_score = std::max(s.best_score, g.score);
    s.total_words += g.words;
    s.last_scores.push_back(g.score);
    if (g.longest_word.size() > s.longest_word.size()) s.longest_word = g.longest_word;
    // A game with no best word still counts in the figures above; it just adds nothing to the
    // ranking.
    if (g.best_word.empty()) continue;
    auto same = std::find_if(words.begin(), words.end(),
                             [&](const BestWord& w) { return w.word == g.best_word; });
    if (same == words.end()) {
      words.push_back({g.best_word, g.best_word_score});
    } else {
      same->points = std::max(same->points, g.best_word_score);
    }
  }
  // Adding half the count rounds the integer division: scores 10 and 11 give (21 + 1) / 2 = 11,
  // not 10. The check keeps an empty history from dividing by zero.
  if (s.games > 0) s.average_score = static_cast<int>((total + s.games / 2) / s.games);
  if (s.last_scores.size() > last_games)
    s.last_scores.erase(s.last_scores.begin(),
                        s.last_scores.end() - static_cast<std::ptrdiff_t>(last_games));
  // Stable: of equals, the earlier stays first.
  std::stable_sort(words.begin(), words.end(), [](const BestWord& a, const BestWord& b) {
    if (a.points != b.points) return a.points > b.points;
    return a.word.size() > b.word.size();
  });
  if (words.size() > best_words) words.resize(best_words);
  s.best_words = std::move(words);
  return s;
}

}  // namespace history
