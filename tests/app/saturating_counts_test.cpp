// Counts that would pass the int limit stop there: the games counter and the special counts.
#include <climits>
#include <fstream>
#include <string_view>
#include <vector>

#include "support/classic_board_fixture.h"
#include "support/running_overlay.h"
#include "engine/log.h"
#include "common/saturating.h"

namespace {

// Each row adds delta to value and expects the sum, held within the int32_t range.
TEST(SaturatingAdd, StopsAtTheIntLimits) {
  struct Case {
    int32_t value, delta, expected;
  };
  // The rows cover sums inside the range, sums landing exactly on a limit and sums past it:
  // INT32_MIN + 1 - 5 would fall four below the minimum, so it stops at INT32_MIN. INT32_MAX - 1
  // shows that a full value can still go down.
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
    EXPECT_EQ(common::saturating_add(c.value, c.delta), c.expected);
  }
}

class SaturatingCounts : public ClassicBoardFixture {};

TEST_F(SaturatingCounts, TheGamesCounterStaysAtTheIntMaximum) {
  show_board({1280, 720}, With::PlayingOverlay,
             [this] { store().set_int(common::keys::games_counter, INT32_MAX); });
  EXPECT_EQ(store().get_int(common::keys::games_counter), INT32_MAX);
  // The overlay's state carries the count too, so it is checked as well as the stored setting.
  EXPECT_EQ(running_overlay_state().games_count, INT32_MAX);
}

TEST_F(SaturatingCounts, AnAwardToAFullSpecialCountKeepsTheIntMaximum) {
  show_board({1280, 720}, With::PlayingOverlay, [this] {
    // All three counts start full, so whichever kind an award draws, it meets the limit.
    for (const char* key :
         {common::keys::classic_special_freeze_count, common::keys::classic_special_hint_count,
          common::keys::classic_special_trash_count})
      store().set_int(key, INT32_MAX);
  });
  // Enough awards that every kind is drawn.
  for (int i = 0; i < 50; ++i) board->specials().award_bonus("quiboftly_bonus_classic_special");
  for (const char* key :
       {common::keys::classic_special_freeze_count, common::keys::classic_special_hint_count,
        common::keys::classic_special_trash_count}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store().get_int(key), INT32_MAX);
  }
  EXPECT_EQ(board->specials().hint_count_label->string(), std::to_string(INT32_MAX));
}

}  // namespace

namespace {

class NegativeCounts : public GameFixture {};

TEST_F(NegativeCounts, NegativeCountsAndRecordsBecomeZeroAtStartInOneLogLine) {
  data_dir = shell::make_temp_dir("quib-negative");
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before start() runs. The closing line gives the number of entries, here 4.
  std::ofstream(data_dir + "settings.txt")
      << "quibloftly-settings 1\n"
         "quibloftly_classic_special_hint_count int -5\n"
         "quibloftly_classic_special_trash_count int -2147483648\n"
         "quiboftly_classic_high_score int -1\n"
         "quibloftly_classic_special_freeze_count int 3\n"
         "end 4\n";
  std::vector<std::string> lines;
  // The sink copies each view into a string, to be read after the call.
  engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  start();
  // The sink refers to the local lines, so it is removed before they go away.
  engine::set_log_sink(nullptr);
  auto& store = engine::SettingsStore::instance();
  // The fallback of -1 tells a missing key from a count that became 0.
  EXPECT_EQ(store.get_int(common::keys::classic_special_hint_count, -1), 0);
  EXPECT_EQ(store.get_int(common::keys::classic_special_trash_count, -1), 0);
  EXPECT_EQ(store.get_int(common::keys::classic_high_score, -1), 0);
  // A positive count in the same file stays as it was.
  EXPECT_EQ(store.get_int(common::keys::classic_special_freeze_count, -1), 3);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("-2147483648"), std::string::npos) << lines[0];
}

}  // namespace
