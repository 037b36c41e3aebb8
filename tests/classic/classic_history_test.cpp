// A finished Classic game goes into the player's history, whether the clock ended it or the
// player gave up; a game never started is not kept.
#include "engine/wall_clock.h"
#include "history/game_history.h"
#include "support/classic_board_fixture.h"

namespace {

class ClassicHistory : public ClassicBoardFixture {
 protected:
  std::vector<history::GameRecord> games() {
    engine::SettingsStore::instance().wait_for_saves();
    return history::GameHistory::instance().games();
  }
  void tap_overlay_button(int tag) {
    press(overlay->get_child_by_tag(tag)->position());
    wait(0.3);
  }
};

TEST_F(ClassicHistory, AGameTheClockEndsIsKeptWithItsWords) {
  show_board({1280, 720}, With::PlayingOverlay);
  set_rack("STRAINEDCHLOPUMB");
  spell("RAIN");
  submit();
  settle();
  spell("STRAINED");
  submit();
  settle();
  ASSERT_EQ(round().word_count, 2);
  round().time_remaining = 2;
  wait(0.5);
  ASSERT_TRUE(round().game_over);

  const auto kept = games();
  ASSERT_EQ(kept.size(), 1u);
  const history::GameRecord& g = kept[0];
  EXPECT_EQ(g.kind, "classic");
  EXPECT_EQ(g.score, 160 + 640);
  EXPECT_EQ(g.words, 2);
  EXPECT_EQ(g.best_word, "strained");
  EXPECT_EQ(g.best_word_score, 640);
  EXPECT_EQ(g.longest_word, "strained");
  EXPECT_EQ(g.time_played, round().total_time_played);
  EXPECT_FALSE(g.gave_up);
  EXPECT_TRUE(g.daily.empty());
  // A seeded run sees its fixed moment.
  EXPECT_EQ(g.started_at, engine::WallClock::kSeededMoment);
  EXPECT_EQ(g.seed, std::to_string(s().letters_seed));
  EXPECT_TRUE(std::filesystem::exists(data_dir + "/history.db"));

  // Once only, however the game-over menu is left.
  tap_overlay_button(common::OverlayButtons::kButtonMenuTag);
  wait(1.5);
  EXPECT_EQ(games().size(), 1u);
}

TEST_F(ClassicHistory, AGivenUpGameIsKeptAsGivenUpAndAnUnstartedOneIsNot) {
  show_board({1280, 720}, With::PlayingOverlay);
  set_rack("STRAINEDCHLOPUMB");
  spell("RAIN");
  submit();
  settle();
  overlay->pause_game();
  wait(0.3);
  // Asked, then answered.
  tap_overlay_button(common::OverlayButtons::kButtonGiveUpTag);
  EXPECT_TRUE(games().empty()) << "the question alone ends nothing";
  tap_overlay_button(common::OverlayButtons::kButtonGiveUpTag);
  auto kept = games();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].gave_up);
  EXPECT_EQ(kept[0].score, 160);
  EXPECT_EQ(kept[0].best_word, "rain");
  // Once only, however the given-up game's menu is left.
  tap_overlay_button(common::OverlayButtons::kButtonMenuTag);
  wait(1.5);
  EXPECT_EQ(games().size(), 1u);

  // The start menu's way back to the title: nothing was played.
  auto scene = Classic::create_scene();
  show(scene);
  wait(1.2);
  overlay = dynamic_cast<ClassicOverlay*>(scene->get_child_by_tag(classic_tags::kOverlay));
  tap_overlay_button(common::OverlayButtons::kButtonMenuTag);
  wait(1.5);
  EXPECT_EQ(games().size(), 1u);
}

}  // namespace
