// The table of game kinds: every row names its keys, its pictures and its seeds, and every
// difficulty's button fits the difficulty menu's panel on every screen shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "app/asset_manifest.h"
#include "app/settings_seeding.h"
#include "common/game_kinds.h"
#include "engine/settings_store.h"
#include "shell/runtime.h"
#include "support/discover_board_fixture.h"

namespace {

using common::GameKind;
using common::GameMode;

// substr cuts at the end of the text, so a text shorter than the prefix compares unequal and
// nothing is read past its end.
bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Every picture the asset list names, as a file or as a frame of a sheet.
std::set<std::string> listed_pictures() {
  std::set<std::string> names;
  for (const app::AssetName& asset : app::asset_manifest()) {
    // A file counts only when its kind is Picture, but frames are added for every asset, so an
    // entry of another kind can still supply picture names.
    if (asset.kind == app::AssetName::Kind::Picture) names.insert(asset.file);
    for (const std::string& frame : asset.frames) names.insert(frame);
  }
  return names;
}

// Walks the table once for the static rules, then seeds an empty store and checks that every
// special of every row received its stock. The row's name is on the trace, so a failure points at
// the row to mend.
TEST(GameKinds, EveryRowHasItsKeysPicturesSeedsAndSearch) {
  const std::set<std::string> pictures = listed_pictures();
  // Both sets span all rows, and insert reports false on a repeat. Specials and records share the
  // keys set, so a special that reuses a record's key is caught as well.
  std::set<std::string> names, keys;
  for (const GameKind& kind : common::kGameKinds) {
    SCOPED_TRACE(kind.name);
    EXPECT_TRUE(names.insert(kind.name).second) << "two rows share the name";
    EXPECT_FALSE(std::string_view(kind.label).empty());
    EXPECT_GT(kind.start_seconds, 0);
    EXPECT_GT(kind.seeded_specials, 0);

    const std::string mode = kind.mode == GameMode::Classic ? "classic" : "discover";
    // The ending a row's keys must carry: nothing for Classic, and an underscore plus the row's
    // name for Discover, which keeps the difficulties from sharing a stored value.
    const std::string own = kind.mode == GameMode::Classic ? "" : std::string("_") + kind.name;
    for (const char* key : kind.special_keys) {
      // Stops the test on a null pointer before it is made into a string view, which would read
      // through it.
      ASSERT_NE(key, nullptr);
      EXPECT_TRUE(starts_with(key, "quibloftly_" + mode + "_special_")) << key;
      EXPECT_TRUE(std::string_view(key).ends_with("_count" + own)) << key;
      EXPECT_TRUE(keys.insert(key).second) << key << " is named twice";
    }
    for (const char* key :
         {kind.records.high_score, kind.records.best_time, kind.records.most_words}) {
      ASSERT_NE(key, nullptr);
      EXPECT_TRUE(starts_with(key, "quiboftly_" + mode + "_")) << key;
      EXPECT_TRUE(own.empty() || std::string_view(key).ends_with(own)) << key;
      EXPECT_TRUE(keys.insert(key).second) << key << " is named twice";
    }

    for (const char* picture : {kind.title_card, kind.records_category}) {
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(pictures.count(picture), 1u) << picture << " is not in the asset list";
    }
    // Classic has no button in the difficulty menu and draws no word lengths, so the checks after
    // this block concern Discover rows alone.
    if (kind.mode == GameMode::Classic) {
      EXPECT_EQ(kind.difficulty_button, nullptr);
      EXPECT_EQ(kind.draw, common::LengthDraw::None);
      continue;
    }
    ASSERT_NE(kind.difficulty_button, nullptr);
    EXPECT_EQ(pictures.count(kind.difficulty_button), 1u) << kind.difficulty_button;
    EXPECT_NE(kind.draw, common::LengthDraw::None);
    int percent = 0;
    for (const common::LengthShare& share : kind.lengths) {
      // A share of 0 percent marks an entry that is not in use; its length is not checked.
      if (share.percent == 0) continue;
      EXPECT_GE(share.length, 3);
      EXPECT_LE(share.length, 16);
      percent += share.percent;
    }
    // Shares of 50, 30 and 20 pass, but 50, 30 and 10 stop at 90 and fail.
    EXPECT_EQ(percent, 100) << "the shares of the word lengths";
    EXPECT_LE(kind.rank_low, kind.rank_high);
  }
  EXPECT_EQ(common::count_of(GameMode::Classic), 1u);
  EXPECT_GE(common::count_of(GameMode::Discover), 1u);

  // A first launch gives every row its stock of specials.
  // In a folder of the test's own: a store with no file would write the player's.
  const std::string dir = shell::make_temp_dir("quib-kinds");
  // A separate store object, so this test leaves the shared instance alone.
  engine::SettingsStore store;
  store.load_from(dir + "settings.txt");
  app::seed_settings(store);
  for (const GameKind& kind : common::kGameKinds) {
    for (const char* key : kind.special_keys)
      EXPECT_EQ(store.get_int(key, -1), kind.seeded_specials) << key;
  }
  // Reset while the folder still exists, then the folder is removed.
  store.reset();
  std::filesystem::remove_all(dir);
}

// Brings in the board, its buttons and the layout from DiscoverBoardFixture under a suite name of
// its own.
class GameKindsOnTheBoard : public DiscoverBoardFixture {};

// Rebuilds the board for each frame and checks the panel against the screen, then the buttons and
// the label against the panel. A new Discover row that makes the menu too tall fails here.
TEST_F(GameKindsOnTheBoard, EveryDifficultyHasAButtonInsideThePanelOnEveryShape) {
  const engine::Size frames[] = {{1280, 720}, {2048, 1536}, {1280, 800}, {1920, 1000},
                                 {1920, 960}, {2340, 1080}, {2732, 2048}};
  for (const engine::Size& frame : frames) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    runtime.reset();
    show_board(frame);
    // Starts at the visible origin and not at 0, 0, because the visible area need not begin at the
    // corner of the design space.
    const engine::Rect screen{s().discover_origin.x, s().discover_origin.y,
                              s().discover_visible_size.width, s().discover_visible_size.height};
    const auto& block = s().difficulty_block_hangman;
    // Spans the panel from two opposite corners: block[3] holds the smaller coordinates and
    // block[1] the larger. Corners at (100, 50) and (400, 350) would give a panel 300 wide and 300
    // high.
    const engine::Rect panel{block[3].x, block[3].y, block[1].x - block[3].x,
                             block[1].y - block[3].y};
    // The 0.01 of slack on each side absorbs float rounding, so an edge that lies exactly on the
    // border still counts as inside.
    auto inside = [](const engine::Rect& r, const engine::Rect& in) {
      return r.min_x() >= in.min_x() - 0.01f && r.max_x() <= in.max_x() + 0.01f &&
             r.min_y() >= in.min_y() - 0.01f && r.max_y() <= in.max_y() + 0.01f;
    };
    EXPECT_TRUE(inside(panel, screen)) << "the panel leaves the screen";
    const size_t rows = common::count_of(GameMode::Discover);
    // Must hold before the loop, which looks up one button for each row.
    ASSERT_EQ(board->difficulty_menu().difficulty_buttons.size(), rows);
    // The lowest edge reached so far, starting at the panel's top. A button from y 300 to 340 sets
    // it to 300, and the next one must end below 300, which checks order and overlap together.
    float above = panel.max_y();
    for (size_t n = 0; n < rows; ++n) {
      const GameKind& kind = *common::nth_of(GameMode::Discover, n);
      SCOPED_TRACE(kind.name);
      // Tags follow the order of the Discover rows: row n is found at kFirstDifficulty + n. The
      // cast gives null if the tagged node is not a sprite.
      auto* b = dynamic_cast<engine::Sprite*>(button(discover::tags::kFirstDifficulty + int(n)));
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->image_name(), kind.difficulty_button);
      EXPECT_TRUE(inside(b->bounding_box(), panel));
      EXPECT_LT(b->bounding_box().max_y(), above) << "the buttons stand in the table's order";
      above = b->bounding_box().min_y();
    }
    const engine::Rect menu = button(discover::tags::kMainMenu)->bounding_box();
    EXPECT_TRUE(inside(menu, panel)) << "the Menu button leaves the panel";
    // above now holds the bottom of the last difficulty button, so the Menu button has to stand
    // under all of them.
    EXPECT_LT(menu.max_y(), above);
    EXPECT_TRUE(inside(board->difficulty_menu().label_difficulty->bounding_box(), panel));
  }
}

// Presses each button in turn and checks that the game takes up that row's name, stock and
// starting time, which ties the order of the buttons to the order of the table.
TEST_F(GameKindsOnTheBoard, EachDifficultyButtonStartsItsRowWithItsClockAndStock) {
  for (size_t n = 0; n < common::count_of(GameMode::Discover); ++n) {
    const GameKind& kind = *common::nth_of(GameMode::Discover, n);
    SCOPED_TRACE(kind.name);
    // A fresh runtime for each row, so the game started by the previous press is gone.
    runtime.reset();
    show_board({1280, 720}, Words::FromTest,
               [&] { engine::SettingsStore::instance().set_int(kind.special_keys[0], 7); });
    press(button(discover::tags::kFirstDifficulty + int(n)));
    EXPECT_EQ(g().hangman_game_difficulty, kind.name);
    // The 7 was stored under the row's own first special key, so a game that read another
    // difficulty's key would not find it.
    EXPECT_EQ(g().int_hm_special_amount_time, 7);
    EXPECT_EQ(discover::rules::start_seconds(kind.name), kind.start_seconds);
  }
}

}  // namespace
