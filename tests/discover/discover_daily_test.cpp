// The Discover daily puzzle of each difficulty: a date deals its own racks and hidden words (the
// same on every build, whatever the run's seed), the board waits for the first move before its
// clock runs, the first try of a day is the one counted, and the share line says how it went.
#include <gtest/gtest.h>

#include <string>

#include "common/daily_puzzle.h"
#include "common/daily_share.h"
#include "common/game_kinds.h"
#include "common/overlay_buttons.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "engine/offered_text.h"
#include "engine/settings_store.h"
#include "history/game_history.h"
#include "support/discover_running.h"
#include "support/game_fixture.h"

namespace {

class DiscoverDaily : public GameFixture {
 protected:
  // The daily board of `date` at `level`, dealt and shown.
  void show_daily(const char* date, const char* level) {
    if (!runtime) start({1280, 720});
    show(discover::Discover::create_daily_scene(*common::DailyDate::parse(date), level));
    wait(2.5);
    ASSERT_NE(running_discover_board(), nullptr);
    ASSERT_FALSE(discover::current_hidden_word(s()).empty());
  }
  discover::DiscoverState& s() { return running_discover_state(); }
  discover::Discover& board() { return *running_discover_board(); }
  discover::DiscoverOverlay& overlay() { return *running_discover_overlay(); }
  common::RoundStats& round() { return overlay().round(); }
  std::string rack() {
    std::string letters;
    for (int i = 0; i < discover::kMaxTiles; ++i) letters += s().tile_letter_hm[i];
    return letters;
  }
  // A tap on the first tile: the player's first move.
  void first_move() {
    engine::Sprite* tile = board().tile_sprite(0);
    ASSERT_NE(tile, nullptr);
    runtime->tap(tile->convert_to_world_space(
        {tile->content_size().width / 2, tile->content_size().height / 2}));
    wait(0.1);
  }
  void end_game() {
    round().time_remaining = 2;
    wait(0.5);
    ASSERT_TRUE(round().game_over);
  }
  engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
};

// Dates and their first racks and hidden words, for each difficulty. The web check opens the same
// dates in the browser and must find the same boards.
TEST_F(DiscoverDaily, EachDateDealsItsOwnRackAndHiddenWordWhateverTheRunsSeed) {
  struct Case {
    const char* date;
    const char* level;
    const char* rack;
    const char* word;
  };
  const Case cases[] = {
      {"2027-01-05", "easy", "SOIDHUELNTLCCBSW", "bonus"},
      {"2027-01-05", "medium", "AEORTHSLTDRFIWII", "earls"},
      {"2027-01-05", "hard", "TTMETHUEWEFOCNNT", "octette"},
      {"2028-02-29", "easy", "SHEMAWOEAACDHNTW", "toe"},
      {"2028-02-29", "medium", "VHOSRESUALTTLERR", "portal"},
      {"2028-02-29", "hard", "DYHROTHKHEGSIUPO", "tippex"},
  };
  for (uint32_t seed : {1u, 99u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.date) + " " + c.level + " seed " + std::to_string(seed));
      runtime.reset();
      start({1280, 720}, seed);
      show_daily(c.date, c.level);
      EXPECT_EQ(rack(), c.rack);
      EXPECT_EQ(discover::current_hidden_word(s()), c.word);
      EXPECT_EQ(common::daily_first_rack(*common::DailyDate::parse(c.date), c.level), c.rack);
    }
  }
}

// The board is dealt and shown, the clock stopped at the difficulty's seconds until the player's
// first move; then it runs.
TEST_F(DiscoverDaily, TheClockWaitsForTheFirstMove) {
  show_daily("2027-01-05", "medium");
  EXPECT_TRUE(board().waiting_for_first_move());
  EXPECT_EQ(round().time_remaining, 7000);
  wait(3);
  EXPECT_EQ(round().time_remaining, 7000);
  EXPECT_EQ(overlay().hud().clock_label->string(), "01:10:00");
  first_move();
  EXPECT_FALSE(board().waiting_for_first_move());
  wait(1);
  EXPECT_LT(round().time_remaining, 7000);
  EXPECT_GT(round().time_remaining, 6800);
}

// A key is a first move too.
TEST_F(DiscoverDaily, AKeyIsAFirstMove) {
  show_daily("2027-01-05", "easy");
  engine::Director::instance().queue_key_pressed(engine::KeyCode::B);
  wait(1);
  EXPECT_FALSE(board().waiting_for_first_move());
  EXPECT_LT(round().time_remaining, 8000);
}

TEST_F(DiscoverDaily, OnlyTheFirstTryOfADayCountsForEachDifficulty) {
  const common::DailyKeys& easy = common::game_kind("easy").daily;
  const common::DailyKeys& hard = common::game_kind("hard").daily;
  show_daily("2027-01-05", "easy");
  EXPECT_TRUE(overlay().daily_try_counted());
  EXPECT_EQ(store().get_int(easy.day), 20270105);
  EXPECT_EQ(store().get_int(hard.day, 0), 0);
  first_move();
  overlay().counters().add_score(640);
  overlay().counters().add_to_word_count(2);
  end_game();
  EXPECT_EQ(store().get_int(easy.score), 640);
  EXPECT_EQ(store().get_int(easy.words), 2);
  const std::vector<history::GameRecord> games = history::GameHistory::instance().games();
  ASSERT_FALSE(games.empty());
  EXPECT_EQ(games.back().kind, "easy");
  EXPECT_EQ(games.back().daily, "2027-01-05");
  EXPECT_EQ(games.back().seed,
            std::to_string(common::DailyPuzzle(*common::DailyDate::parse("2027-01-05"), "easy")
                               .seed()));

  // Again the same day: practice, nothing of the day's try changes.
  show_daily("2027-01-05", "easy");
  EXPECT_FALSE(overlay().daily_try_counted());
  EXPECT_EQ(rack(), "SOIDHUELNTLCCBSW");
  first_move();
  overlay().counters().add_score(1600);
  end_game();
  EXPECT_EQ(store().get_int(easy.day), 20270105);
  EXPECT_EQ(store().get_int(easy.score), 640);
  EXPECT_EQ(store().get_int(easy.words), 2);

  // Another difficulty of the same day has a try of its own; a later day starts anew.
  show_daily("2027-01-05", "hard");
  EXPECT_TRUE(overlay().daily_try_counted());
  show_daily("2027-01-06", "easy");
  EXPECT_TRUE(overlay().daily_try_counted());
  EXPECT_EQ(store().get_int(easy.day), 20270106);
  EXPECT_EQ(store().get_int(easy.score), 0);
  // An earlier day opened later (to compare it) does not reopen a day.
  show_daily("2027-01-05", "easy");
  EXPECT_FALSE(overlay().daily_try_counted());
}

// At game over the share line is offered: C or a tap on its line; Play Again deals the same day.
TEST_F(DiscoverDaily, GameOverOffersTheShareLineAndPlayAgainIsTheSameDay) {
  show_daily("2027-01-05", "easy");
  // The hidden word typed into its blank slots, then submitted.
  const std::string word = discover::current_hidden_word(s());
  for (size_t i = 0; i < word.size(); ++i) {
    if (s().bool_hm_word_letter_revealed[i]) continue;
    engine::Director::instance().queue_key_pressed(
        static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::A) + (word[i] - 'a')));
    wait(0.3);
  }
  engine::Director::instance().queue_key_pressed(engine::KeyCode::Return);
  wait(1);
  ASSERT_EQ(round().word_count, 1);
  const int score = round().current_score;
  end_game();
  wait(1);
  ASSERT_NE(overlay().share_label(), nullptr);
  const std::string expected = "Quibloftly! daily 2027-01-05, Discover Easy: " +
                               std::to_string(score) + " points, 1 word\n\U0001F7E9";
  EXPECT_EQ(overlay().share_text(), expected);
  engine::Director::instance().queue_key_pressed(engine::KeyCode::C);
  wait(0.1);
  EXPECT_EQ(engine::last_offered_text(), expected);

  // Play Again: the same day's board, as practice.
  engine::Node* again = overlay().get_child_by_tag(common::OverlayButtons::kButtonPlayAgainTag);
  ASSERT_NE(again, nullptr);
  const discover::Discover* old = &board();
  engine::Director::instance().queue_touch_began(again->position());
  runtime->frame();
  engine::Director::instance().queue_touch_ended(again->position());
  wait(3);
  ASSERT_NE(&board(), old) << "no new game";
  EXPECT_EQ(board().daily_date(), common::DailyDate::parse("2027-01-05"));
  EXPECT_EQ(rack(), "SOIDHUELNTLCCBSW");
  EXPECT_EQ(discover::current_hidden_word(s()), word);
  EXPECT_FALSE(overlay().daily_try_counted());
}

TEST(DailyShare, DiscoverSaysTheDayTheLevelTheScoreAndAPictureOfTheWords) {
  using common::HiddenWord;
  const std::vector<HiddenWord> hidden = {{"bonus", HiddenWord::Outcome::Found},
                                          {"dice", HiddenWord::Outcome::Passed},
                                          {"lunch", HiddenWord::Outcome::Found}};
  EXPECT_EQ(common::daily_discover_share_text("2027-01-05", "Discover Easy", 0, {}, 0),
            "Quibloftly! daily 2027-01-05, Discover Easy: 0 points, 0 words");
  EXPECT_EQ(common::daily_discover_share_text("2027-01-05", "Discover Hard", 1410, hidden, 1),
            "Quibloftly! daily 2027-01-05, Discover Hard: 1,410 points, 3 words\n"
            "\U0001F7E9\U0001F7E5\U0001F7E9\U0001F7E8");
  // Only passed words: no word found, the picture still shows them.
  EXPECT_EQ(common::daily_discover_share_text("2027-01-05", "Discover Medium", 0,
                                              {{"dice", HiddenWord::Outcome::Passed}}, 0),
            "Quibloftly! daily 2027-01-05, Discover Medium: 0 points, 0 words\n\U0001F7E5");
  const std::vector<HiddenWord> many(40, {"bonus", HiddenWord::Outcome::Found});
  const std::string text = common::daily_discover_share_text("2027-01-05", "Discover Easy", 5000, many, 0);
  EXPECT_NE(text.find("40 words"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), " +10");
}

}  // namespace
