// Play again while the outgoing board is still busy: during the fade the old scene keeps running,
// and nothing it still has pending may reach the new board's state.
#include "support/classic_board_fixture.h"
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
    press_overlay_button(common::OverlayButtons::kButtonPlayAgainTag);
    ASSERT_TRUE(engine::Director::instance().in_transition());
    wait(3.0);  // the fade, then the new rack has dropped in
    find_board_and_overlay();
    expect_settled_rack();
    if (HasFailure()) break;
  }
}

// The outgoing board's last tile leaves during the fade: its rack is gone and no other is dealt,
// since its letters would come from the next board's sequence.
TEST_F(ClassicPlayAgain, TheOutgoingBoardDealsNoRackOnceReplaced) {
  start();
  store().set_int(common::keys::classic_special_trash_count, 1);
  show(Classic::create_scene());
  wait(1.2);
  find_board_and_overlay();
  start_playing();
  press_button_now(classic_tags::kTrash);
  ASSERT_TRUE(s().bool_cl_trash_active);
  overlay->game_over();
  wait(0.3);
  Classic* outgoing = board;
  press_overlay_button(common::OverlayButtons::kButtonPlayAgainTag);
  ASSERT_TRUE(engine::Director::instance().in_transition());
  wait(0.5);  // the slide-off has ended, the fade has not
  ASSERT_TRUE(engine::Director::instance().in_transition());
  EXPECT_FALSE(outgoing->in_play());
  EXPECT_EQ(outgoing->state().int_tiles_removed, 16);
  int tiles = 0;
  for (engine::Node* child : outgoing->children())
    tiles += child->tag() >= kTileTagBase && child->tag() < kTileTagBase + 16;
  EXPECT_EQ(tiles, 0);
  EXPECT_FALSE(outgoing->state().bool_cl_rack_dropping_in);
  find_board_and_overlay();
  EXPECT_TRUE(board->in_play());
}

}  // namespace
