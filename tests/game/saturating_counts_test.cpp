// Counts that would pass the int limit stop there: the games counter and the special counts.
#include <climits>

#include "classic_board_fixture.h"
#include "engine/saturating.h"

namespace {

// Checks that adding to a count stops at the limits of a 32-bit integer instead of overflowing.
// The first test calls saturating_add directly; the others put INT32_MAX into the store before the
// board is built, then start a game or award specials and read the counts back.
TEST(SaturatingAdd, StopsAtTheIntLimits) {
  struct Case {
    int32_t value, delta, expected;
  };
  const Case cases[] = {
      {0, 1, 1},
      {-3, 1, -2},
      {INT32_MAX - 1, 1, INT32_MAX},
      {INT32_MAX, 1, INT32_MAX},
      {INT32_MAX, INT32_MAX, INT32_MAX},
      {INT32_MAX, -1, INT32_MAX - 1},
      {INT32_MIN, -1, INT32_MIN},
      {INT32_MIN + 1, -5, INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " + " + std::to_string(c.delta));
    EXPECT_EQ(engine::saturating_add(c.value, c.delta), c.expected);
  }
}

class SaturatingCounts : public ClassicBoardFixture {};

TEST_F(SaturatingCounts, TheGamesCounterStaysAtTheIntMaximum) {
  show_board({1280, 720}, With::PlayingOverlay,
             [this] { store().set_int(common::keys::games_counter, INT32_MAX); });
  // Both the stored value and the copy in the overlay's state must stay at the limit; a wrapped
  // sum would show up as a negative number.
  EXPECT_EQ(store().get_int(common::keys::games_counter), INT32_MAX);
  EXPECT_EQ(classic_overlay_state().int_cl_games_count, INT32_MAX);
}

TEST_F(SaturatingCounts, AnAwardToAFullSpecialCountKeepsTheIntMaximum) {
  // All three counts start full, so whichever kind an award picks, it meets the limit.
  show_board({1280, 720}, With::PlayingOverlay, [this] {
    for (const char* key :
         {common::keys::classic_special_freeze_count, common::keys::classic_special_hint_count,
          common::keys::classic_special_trash_count})
      store().set_int(key, INT32_MAX);
  });
  // Enough awards that every kind is drawn.
  for (int i = 0; i < 50; ++i) board->award_bonus("quiboftly_bonus_classic_special");
  for (const char* key :
       {common::keys::classic_special_freeze_count, common::keys::classic_special_hint_count,
        common::keys::classic_special_trash_count}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store().get_int(key), INT32_MAX);
  }
  // The label must show 2147483647 as well, so the text on the board agrees with the store.
  EXPECT_EQ(board->hint_count_label->string(), std::to_string(INT32_MAX));
}

}  // namespace
