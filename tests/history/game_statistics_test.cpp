// The Statistics screen's figures of one game kind.
#include "history/game_statistics.h"

#include <gtest/gtest.h>

namespace {

using history::BestWord;
using history::GameRecord;

// Builds one finished game. The word count is the score divided by 100 in whole numbers, so 250
// gives 2 words; a game without a longest word leaves it empty.
GameRecord played(const char* kind, int score, const char* best, int points,
                  const char* longest = "") {
  GameRecord g;
  g.kind = kind;
  g.score = score;
  g.words = score / 100;
  g.best_word = best;
  g.best_word_score = points;
  g.longest_word = longest;
  return g;
}

TEST(GameStatistics, CountsAveragesAndBestWordsOfOneKind) {
  const std::vector<GameRecord> games = {
      played("classic", 100, "tame", 160, "tame"),
      played("hard", 9000, "zebra", 250, "zebra"),
      played("classic", 250, "quibble", 490, "quibble"),
      played("classic", 0, "", 0),
      played("classic", 501, "tame", 160, "stones"),
      played("classic", 300, "stone", 250, "stone"),
      played("classic", 300, "notes", 250, "notes"),
  };
  // Asks for the last four scores and the three best words. The hard game's 9000 would change the
  // best score and the average if kinds were mixed.
  const auto s = history::statistics_for(games, "classic", 4, 3);
  EXPECT_EQ(s.games, 6);
  // 1451 / 6 = 241.8
  EXPECT_EQ(s.average_score, 242);
  EXPECT_EQ(s.best_score, 501);
  EXPECT_EQ(s.last_scores, (std::vector<int>{0, 501, 300, 300}));
  // Each word once; of equal points the earlier first.
  EXPECT_EQ(s.best_words, (std::vector<BestWord>{{"quibble", 490}, {"stone", 250}, {"notes", 250}}));
  EXPECT_EQ(s.longest_word, "quibble");

  // With no game of the kind, every figure keeps its default, so the average must not divide by a
  // count of zero.
  const auto none = history::statistics_for(games, "easy");
  EXPECT_EQ(none, history::KindStatistics{});
}

}  // namespace
