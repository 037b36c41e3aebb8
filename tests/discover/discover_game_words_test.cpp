// What the Discover model keeps for the review of a round: the hidden words found or passed and
// the other words accepted, in order, with the points they scored; a new game starts afresh.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "discover/discover_game.h"

namespace {

using Outcome = common::HiddenWord::Outcome;

class Words : public discover::WordLookup {
 public:
  explicit Words(std::set<std::string> words) : words_(std::move(words)) {}
  bool is_word(std::string_view word) const override { return words_.count(std::string(word)) > 0; }

 private:
  std::set<std::string> words_;
};

TEST(DiscoverGameWords, KeepsTheHiddenWordsFoundOrPassedAndTheOtherWordsInOrder) {
  common::DailyRandom rng(7);
  auto round = std::make_shared<common::RoundStats>();
  discover::DiscoverGame game(round);
  game.set_random(&rng);
  game.set_special_counts(2, 2, 2);
  game.start("medium");
  const Words words({"stone", "tones", "notes"});

  game.submit("stone", "stone", words);  // the hidden word
  game.submit("tones", "onset", words);  // another real word
  game.submit("tones", "onset", words);  // already played: nothing kept
  game.submit("qzxvw", "onset", words);  // no word: nothing kept
  game.submit("on0et", "onset", words);  // incomplete: nothing kept
  game.use_pass(true, "onset");
  game.use_pass(false, "cadet");  // nothing to go on to: not passed
  game.submit("notes", "cadet", words);

  EXPECT_EQ(game.hidden_words, (std::vector<common::HiddenWord>{{"stone", Outcome::Found},
                                                                {"onset", Outcome::Passed}}));
  EXPECT_EQ(game.other_words,
            (std::vector<common::ScoredWord>{{"tones", 250}, {"notes", 250}}));

  // Once the game is over nothing more is kept.
  round->game_over = true;
  game.submit("cadet", "cadet", Words({"cadet"}));
  EXPECT_EQ(game.hidden_words.size(), 2u);

  round->game_over = false;
  game.start("easy");
  EXPECT_TRUE(game.hidden_words.empty());
  EXPECT_TRUE(game.other_words.empty());
}

}  // namespace
