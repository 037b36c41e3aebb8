// The Discover overlay above the real board: what the difficulty menu lets through to the overlay,
// and the board's start reaching the overlay's clock and title card.
#include "common/time_text.h"
#include "support/running_overlay.h"
#include "support/discover_board_fixture.h"
#include "engine/polygon_node.h"

namespace {

// Adds one probe to the board fixture: a polygon directly under the overlay is taken as the sign
// that a menu panel is up. The test relies on it being absent before the back key pauses a started
// game and present afterwards.
class DiscoverOverlayOnBoard : public DiscoverBoardFixture {
 protected:
  // Returns the first polygon child, or null when the overlay has none.
  engine::PolygonNode* overlay_panel() const {
    for (engine::Node* n : overlay->children())
      if (auto* p = dynamic_cast<engine::PolygonNode*>(n)) return p;
    return nullptr;
  }
};

TEST_F(DiscoverOverlayOnBoard, DifficultyMenuIgnoresBackKeyAndPauseSymbolThenStartShowsTheClock) {
  show_board();
  ASSERT_NE(overlay, nullptr);
  back_key();
  const engine::Vec2 glyph = overlay->hud().pause_glyph->position();
  press(engine::Vec2{glyph.x + 4, glyph.y - 4});
  EXPECT_EQ(overlay_panel(), nullptr);
  EXPECT_FALSE(running_round().game_has_started);
  // True although no overlay panel exists: the flag also covers the board's own difficulty menu.
  EXPECT_TRUE(running_overlay_state().menu_is_showing);
  EXPECT_FALSE(overlay->is_scheduled("run_game_timer"));
  EXPECT_EQ(overlay->hud().clock_label->opacity(), 0);
  EXPECT_NE(button(discover::tags::kMedium), nullptr) << "the difficulty menu is still there";

  // The sixteen rack letters include Q, U, E, E and N, so the hidden word can be spelled.
  start_game("medium", "QUEENABCDEFGHIJK", {"queen"});
  EXPECT_TRUE(running_round().game_has_started);
  EXPECT_EQ(overlay->difficulty(), "medium");
  EXPECT_FALSE(running_overlay_state().menu_is_showing);
  EXPECT_EQ(overlay->hud().clock_label->opacity(), 255);
  // Read once, so the range check and the label text are compared with the same clock value.
  const int left = running_round().time_remaining;
  EXPECT_LT(left, 7000);
  EXPECT_EQ(overlay->hud().clock_label->string(), common::format_time_text(left));
  auto* card =
      dynamic_cast<engine::Sprite*>(overlay->get_child_by_tag(common::OverlayMenus::kTitleCardTag));
  // The cast gives null for a missing child and for one that is not a sprite, so this stops the
  // test in both cases.
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->image_name(), "quibloftly_title_card_discover_medium.png");
  EXPECT_FLOAT_EQ(card->scale(), 0.7f);

  // Now the back key pauses the game.
  back_key();
  EXPECT_TRUE(running_overlay_state().menu_is_showing);
  EXPECT_NE(overlay_panel(), nullptr);
}

}  // namespace
