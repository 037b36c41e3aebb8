// --daily DATE opens straight on that day's Classic daily puzzle: its board dealt with the
// date's first rack behind the start card, the clock not yet started. --daily-kind opens a
// Discover difficulty's puzzle of that day instead: its board dealt, the clock waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "engine/director.h"
#include "shell/runtime.h"

namespace {

TEST(Runtime, ADailyDateOpensThatDaysClassicBoard) {
  struct Case {
    const char* date;
    const char* rack;
  };
  // Both cases use seed 5, so the two different racks come from the date and not from the seed.
  for (const Case& c : {Case{"2027-01-05", "RAONCCWOAFHTTPDR"}, Case{"2030-12-31", "NHAOEEOLTNITTHNV"}}) {
    SCOPED_TRACE(c.date);
    const std::string dir = shell::make_temp_dir("quib-daily");
    shell::RuntimeOptions options;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = dir;
    options.daily = c.date;
    options.seed = 5;
    {
      // The inner block ends the runtime before its data folder is removed and before the next
      // date starts another one.
      shell::Runtime runtime(options);
      ASSERT_TRUE(runtime.launch());
      runtime.wait(1.5);
      engine::Scene* scene = runtime.scene();
      ASSERT_NE(scene, nullptr);
      // The cast gives null both when no child has the tag and when the child is of another type,
      // so the asserts below cover either.
      auto* board = dynamic_cast<classic::Classic*>(scene->get_child_by_tag(1001));
      auto* overlay = dynamic_cast<classic::ClassicOverlay*>(scene->get_child_by_tag(1000));
      ASSERT_NE(board, nullptr);
      ASSERT_NE(overlay, nullptr);
      std::string rack;
      // Joins the tiles in board order, so the comparison pins each letter's place as well as the
      // set of 16 letters.
      for (const std::string& letter : board->game().tile_letter) rack += letter;
      EXPECT_EQ(rack, c.rack);
      EXPECT_EQ(overlay->daily(), c.date);
      EXPECT_FALSE(overlay->round().game_has_started);
      // After 1.5 seconds of running the count is still at 1500, which shows that the clock stands
      // still behind the start card.
      EXPECT_EQ(overlay->round().time_remaining, 1500);
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(Runtime, ADailyKindOpensThatDaysDiscoverBoard) {
  const std::string dir = shell::make_temp_dir("quib-daily");
  shell::RuntimeOptions options;
  options.asset_dir = QUIB_TEST_ASSET_DIR;
  options.data_dir = dir;
  options.daily = "2028-02-29";
  // This option alone turns the day's puzzle into a Discover one; the test above leaves it unset
  // and finds a Classic board.
  options.daily_kind = "medium";
  options.seed = 5;
  {
    shell::Runtime runtime(options);
    ASSERT_TRUE(runtime.launch());
    runtime.wait(2.5);
    engine::Scene* scene = runtime.scene();
    ASSERT_NE(scene, nullptr);
    auto* board = dynamic_cast<discover::Discover*>(scene->get_child_by_tag(discover::tags::kBoard));
    auto* overlay = dynamic_cast<discover::DiscoverOverlay*>(
        scene->get_child_by_tag(discover::DiscoverOverlay::kTag));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(overlay, nullptr);
    std::string rack;
    // The rack and the hidden word are both compared with fixed values, so a change in how a date
    // picks its puzzle fails here.
    for (const std::string& letter : board->state().tile_letter_hm) rack += letter;
    EXPECT_EQ(rack, "VHOSRESUALTTLERR");
    EXPECT_EQ(discover::current_hidden_word(board->state()), "portal");
    EXPECT_EQ(overlay->daily(), "2028-02-29");
    EXPECT_TRUE(board->waiting_for_first_move());
    // The count is still 7000 after the 2.5 second wait, because the board is waiting for a first
    // move.
    EXPECT_EQ(overlay->round().time_remaining, 7000);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
