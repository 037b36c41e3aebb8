#pragma once
// What the Statistics screen shows of one game kind, made from the history. Plain C++.
#include <string>
#include <string_view>
#include <vector>

#include "history/game_record.h"

namespace history {

struct BestWord {
  std::string word;
  int points = 0;
  bool operator==(const BestWord&) const = default;
};

struct KindStatistics {
  int games = 0;
  // Rounded to the nearest point; 0 with no games.
  int average_score = 0;
  int best_score = 0;
  int total_words = 0;
  // The scores of the last games, oldest first (at most the number asked for).
  std::vector<int> last_scores;
  // The best-scoring words ever, best first, each word once (ties: the longer, then the earlier).
  std::vector<BestWord> best_words;
  // The longest word ever (the earlier of equals); empty with none.
  std::string longest_word;
  bool operator==(const KindStatistics&) const = default;
};

// The figures of the games of `kind` (all of them, daily puzzles included).
KindStatistics statistics_for(const std::vector<GameRecord>& games, std::string_view kind,
                              size_t last_games = 20, size_t best_words = 3);

}  // namespace history
