// A Discover game's records, read back by the high-scores submenu after the game restarts.
#include <algorithm>
#include <string>
#include <vector>

#include "common/settings_keys.h"
#include "support/running_overlay.h"
#include "common/time_text.h"
#include "discover/discover_overlay.h"
#include "support/menu_test_fixture.h"

namespace {

// Plays two Discover games to their end by forcing the clock, restarts, then reads the records
// through the menu's own buttons. The times are noted as each game ends, because the expected text
// is built from them after the restart.
class DiscoverRecordsTest : public MenuFixture {
 protected:
  // A Discover game at `difficulty` that runs out of time with these values.
  void play_discover(const std::string& difficulty, int score, int words) {
    auto scene = engine::Scene::create();
    auto overlay = engine::create_layer<discover::DiscoverOverlay>();
    scene->add_child(overlay, discover::DiscoverOverlay::kZOrder, discover::DiscoverOverlay::kTag);
    show(scene);
    overlay->start_game(difficulty);
    // Score and words go in while the clock still runs, since the counters ignore additions once
    // the game is over.
    overlay->counters().add_score(score);
    overlay->counters().add_to_word_count(words);
    // One hundredth of a second is left, so the next tick reaches zero and ends the game within
    // the wait.
    overlay->round().time_remaining = 1;
    wait(0.1);
    ASSERT_TRUE(overlay->round().game_over);
  }
};

TEST_F(DiscoverRecordsTest, TheHighScoresSubmenuShowsTheRecordsOfEachDifficultyAfterARestart) {
  start_menu();
  play_discover("medium", 420, 3);
  const int medium_time = running_round().total_time_played;
  play_discover("hard", 150, 1);
  const int hard_time = running_round().total_time_played;

  restart();
  wait(kFlyIn);
  tap_node(menu_tags::high_scores);
  tap_node(menu_tags::category_discover);
  EXPECT_EQ(record_texts(), (std::vector<std::string>{"0", "00:00:00", "0"})) << "easy";
  // Each further tap on the same category moves on one difficulty, from easy to medium to hard;
  // the texts read score, time, words.
  tap_node(menu_tags::category_discover);
  EXPECT_EQ(record_texts(),
            (std::vector<std::string>{"420", common::format_time_text(medium_time), "3"}));
  tap_node(menu_tags::category_discover);
  EXPECT_EQ(record_texts(),
            (std::vector<std::string>{"150", common::format_time_text(hard_time), "1"}));
  // Classic still shows zeros, so Discover's results did not spill into another category.
  tap_node(menu_tags::category_classic);
  EXPECT_EQ(record_texts(), (std::vector<std::string>{"0", "00:00:00", "0"})) << "classic";
}

}  // namespace
