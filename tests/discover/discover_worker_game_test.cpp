// The word-population worker inside real Discover games, truly concurrent (no wait between
// frames): play again and leaving while a worker searches join it before anything it shares is
// touched. Run under ThreadSanitizer in CI. (Repeatable seeded runs: tests/shell.)
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/scene_factory.h"
#include "discover/discover.h"
#include "discover/word_population.h"
#include "engine/background_work.h"
#include "engine/director.h"
#include "support/discover_running.h"
#include "support/game_fixture.h"
#include "shell/runtime.h"

namespace {

class DiscoverWorkerGame : public GameFixture {
 protected:
  // A fresh launch on the player data of the last one; the old game ends first.
  void start(uint32_t seed, bool wait_for_background_work) {
    runtime.reset();
    frames_wait_for_background_work = wait_for_background_work;
    GameFixture::start({1280, 720}, seed);
  }
  // A new Discover scene through a fade (0: at once), as the menu and play again open it.
  void open_discover(float fade) {
    engine::Director::instance().replace_scene(discover::Discover::create_scene(), fade);
    runtime->frame();
  }
  engine::Node* board() const {
    return runtime->scene() ? runtime->scene()->get_child_by_tag(discover::tags::kBoard) : nullptr;
  }
  // Taps a difficulty button of the running board.
  void choose(int tag) {
    engine::Node* b = board();
    ASSERT_NE(b, nullptr);
    engine::Node* button = b->get_child_by_tag(tag);
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->content_size();
    runtime->tap(button->convert_to_world_space({size.width / 2, size.height / 2}));
  }
  // The word supply of the running board, held so that it can be looked at once the board is gone.
  std::shared_ptr<discover::WordSupply> supply() { return running_discover_state().shared_supply; }
};

TEST_F(DiscoverWorkerGame, PlayAgainAndLeavingWhileTheWorkerSearchesJoinItFirst) {
  start(1, false);
  open_discover(0);
  const int difficulties[] = {discover::tags::kEasy, discover::tags::kMedium,
                              discover::tags::kHard};
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    choose(difficulties[round % 3]);
    // The worker is searching now; the new board's creation stops it, and the old board keeps
    // running through the fade with its own supply.
    const std::shared_ptr<discover::WordSupply> old = supply();
    open_discover(0.6f);
    EXPECT_FALSE(old->population_thread.joinable());
    EXPECT_FALSE(old->population_thread_active);
    EXPECT_NE(supply(), old);
    EXPECT_FALSE(supply()->population_thread.joinable());
    EXPECT_EQ(supply()->length_not_found_pos, 0);
    EXPECT_FALSE(supply()->bool_dc_max_population_for_current_letters);
    for (int frame = 0; frame < 45; ++frame) runtime->frame();
  }
  // Leaving for the main menu while a worker searches: the board's exit joins it.
  choose(discover::tags::kEasy);
  const std::shared_ptr<discover::WordSupply> last = supply();
  engine::Director::instance().replace_scene(common::create_scene(common::SceneKind::MainMenu),
                                             1.0f);
  for (int frame = 0; frame < 70; ++frame) runtime->frame();
  EXPECT_EQ(board(), nullptr);
  EXPECT_FALSE(last->population_thread.joinable());
  EXPECT_FALSE(last->population_thread_active);
  EXPECT_EQ(engine::BackgroundWork::instance().running_jobs(), 0);
}

}  // namespace
