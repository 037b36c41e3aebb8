// Play again while the outgoing board is still busy: during the fade the old scene keeps running,
// and nothing it still has pending may reach the new board's state.
#include "support/classic_board_fixture.h"
#include "common/board_generation.h"
#include "engine/action.h"

namespace {

class ClassicPlayAgain : public ClassicBoardFixture {
 protected:
  // The running scene's board and overlay.
  void find_board_and_overlay() {
    board = dynamic_cast<Classic*>(scene()->get_child_by_tag(classic_tags::kScene));
    overlay = dynamic_cast<ClassicOverlay*>(scene()->get_child_by_tag(classic_tags::kOverlay));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(overlay, nullptr);
  }
  void press_overlay_button(int tag) {
    engine::Node* button = overlay->get_child_by_tag(tag);
    ASSERT_NE(button, nullptr);
    press(overlay->convert_to_world_space(button->position()));
  }

  // The new rack is whole: sixteen tiles at rest that show the letters the game judges by, and
  // no drop-in left half-way.
  void expect_settled_rack() {
    EXPECT_EQ(s().int_count_tiles, 0);
    EXPECT_FALSE(s().bool_cl_trash_active);
    EXPECT_EQ(game().int_played_tiles, 0);
    expect_rack_at_rest();
    int tiles_on_board = 0;
    for (engine::Node* child : board->children()) {
      if (child->tag() >= kTileTagBase && child->tag() < kTileTagBase + 16) ++tiles_on_board;
    }
    EXPECT_EQ(tiles_on_board, 16);
  }
};

// Trash, the clock runs out, and play again is pressed while the old rack slides off, is dealt
// anew or drops in: whatever the old board had pending, the new game starts with a whole rack.
TEST_F(ClassicPlayAgain, AfterATrashTheNewRackIsWholeWhateverTheDelay) {
  start();
  store().set_int(common::keys::classic_special_trash_count, 100);
  show(Classic::create_scene());
  wait(1.2);
  find_board_and_overlay();
  for (int step = 0; step <= 40; ++step) {
    const double delay = step * 0.05;
    SCOPED_TRACE(testing::Message() << "play again " << delay << " s after the trash");
    start_playing();
    press_button_now(classic_tags::kTrash);
    ASSERT_TRUE(s().bool_cl_trash_active);
    overlay->game_over();  // as when the clock reaches zero
    wait(delay);
    press_overlay_button(ClassicOverlay::kButtonPlayAgainTag);
    ASSERT_TRUE(engine::Director::instance().in_transition());
    wait(3.0);  // the fade, then the new rack has dropped in
    find_board_and_overlay();
    expect_settled_rack();
    if (HasFailure()) break;
  }
}

TEST(BoardGeneration, AGuardedCallDoesNothingOnceANewerBoardExists) {
  common::BoardGeneration generation;
  const auto first = generation.begin();
  int calls = 0;
  auto step = generation.guard(first, [&](float) { ++calls; });
  auto claims = generation.guard(first, [&](int) { return true; });
  step(0.05f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(claims(1));
  const auto second = generation.begin();
  step(0.05f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(claims(1)) << "a stale call returns a default value";
  EXPECT_TRUE(generation.is_current(second));
  EXPECT_FALSE(generation.is_current(first));
}

}  // namespace
