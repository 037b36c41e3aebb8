// Once the clock has run out the board acts no more: a press that began before the end and ends
// after it spends nothing, awards nothing, stores nothing and shows no popup.
#include <algorithm>
#include <string>
#include <vector>

#include "common/review_entry.h"
#include "classic/classic_review_list.h"
#include "support/classic_board_fixture.h"

namespace {

constexpr const char* kRack = "STRAINEDCHLOPUMB";

class ClassicGameOver : public ClassicBoardFixture {
 protected:
  struct Counts {
    int add_time, hint, trash;
    bool operator==(const Counts&) const = default;
  };
  Counts stored() {
    return {store().get_int(common::keys::classic_special_freeze_count),
            store().get_int(common::keys::classic_special_hint_count),
            store().get_int(common::keys::classic_special_trash_count)};
  }
  Counts in_game() {
    return {game().special_amount_freeze, game().special_amount_hint, game().special_amount_trash};
  }
  Counts on_labels() {
    return {std::stoi(board->specials().freeze_count_label->string()),
            std::stoi(board->specials().hint_count_label->string()),
            std::stoi(board->specials().trash_count_label->string())};
  }
};

TEST_F(ClassicGameOver, APressAcrossTheEndOfTheClockDoesNothing) {
  struct Button {
    const char* name;
    int tag;
  };
  const Button buttons[] = {{"+Time", classic_tags::kAddTime},
                            {"Hint", classic_tags::kHint},
                            {"Trash", classic_tags::kTrash},
                            {"Submit", classic_tags::kSubmit}};
  for (const Button& b : buttons) {
    int released_after_end = 0, released_before_end = 0;
    // The press begins four hundredths before the end (between the second and third frame) and
    // is let go one to four frames later.
    for (int frames = 1; frames <= 4; ++frames) {
      SCOPED_TRACE(std::string(b.name) + ", released after " + std::to_string(frames) +
                   " frames");
      show_board({1280, 720}, With::PlayingOverlay, [this] {
        for (const char* key : {common::keys::classic_special_freeze_count,
                                common::keys::classic_special_hint_count,
                                common::keys::classic_special_trash_count})
          store().set_int(key, 2);
      });
      set_rack(kRack);
      if (b.tag == classic_tags::kSubmit) spell("RAIN");
      const Counts counts = stored();
      const int words = game().int_key_list_words_played;
      round().time_remaining = 4;
      const engine::Vec2 at = board->get_child_by_tag(b.tag)->position();
      began(at);
      for (int f = 0; f < frames; ++f) wait(1.0 / 60);
      const bool over = round().game_over;
      const std::vector<std::string> shown = popups();
      const int score = round().current_score;
      const int word_count = round().word_count;
      ended(at);
      settle();
      if (!over) {
        ++released_before_end;
        // Still in play: the button acts as always.
        EXPECT_NE(popups(), shown);
        continue;
      }
      ++released_after_end;
      EXPECT_EQ(popups(), shown) << "no popup over GAME OVER";
      EXPECT_EQ(stored(), counts) << "no stored count changes";
      EXPECT_EQ(in_game(), counts);
      EXPECT_EQ(on_labels(), counts);
      EXPECT_EQ(game().int_key_list_words_played, words) << "no word is taken";
      EXPECT_EQ(round().current_score, score);
      EXPECT_EQ(round().word_count, word_count);
      EXPECT_FALSE(s().bool_cl_trash_active) << "no trash starts";
    }
    SCOPED_TRACE(b.name);
    EXPECT_GT(released_before_end, 0);
    EXPECT_GT(released_after_end, 0);
  }
}

// A tile held across the end goes back where it lay instead of joining the word.
TEST_F(ClassicGameOver, ATileLetGoAfterTheEndStaysOutOfTheWord) {
  show_board({1280, 720}, With::PlayingOverlay);
  set_rack(kRack);
  round().time_remaining = 2;
  const engine::Vec2 from = tile_at(0);
  began(from);
  wait(0.1);
  ASSERT_TRUE(round().game_over);
  ended(from);
  settle();
  EXPECT_EQ(game().int_played_tiles, 0);
  EXPECT_FALSE(game().tile_played[0]);
  EXPECT_EQ(tile_at(0), home(game().tile_position[0]));
}

// A trash pressed just before the end: the old tiles slide off, but no new rack is dealt behind
// GAME OVER, and the review's missed words are words of the rack the player last saw.
TEST_F(ClassicGameOver, ATrashJustBeforeTheEndDealsNoRackAfterIt) {
  show_board({1280, 720}, With::PlayingOverlay,
             [this] { store().set_int(common::keys::classic_special_trash_count, 3); });
  set_rack(kRack);
  const std::string rack = game().rack_letters();
  round().time_remaining = 30;
  press_button_now(classic_tags::kTrash);
  ASSERT_TRUE(s().bool_cl_trash_active);
  wait(2.0);
  ASSERT_TRUE(round().game_over);
  EXPECT_EQ(game().rack_letters(), rack) << "no rack is dealt after the end";
  EXPECT_FALSE(board->is_scheduled("run_drop_animation"));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(tile(i), nullptr) << "tile " << i << " was dealt";

  const std::vector<common::ReviewEntry> review = board->review_entries({true, 20});
  auto missed = std::find_if(review.begin(), review.end(), [](const common::ReviewEntry& e) {
    return e.word == common::kMissedHeading;
  });
  ASSERT_NE(missed, review.end());
  int words = 0;
  for (auto e = missed + 1; e != review.end(); ++e, ++words) {
    std::string left = rack;
    for (char c : e->word) {
      const size_t at = left.find(c);
      ASSERT_NE(at, std::string::npos) << e->word << " is not a word of the rack the player saw";
      left.erase(at, 1);
    }
  }
  EXPECT_GT(words, 0);
}

// Clear let go after the end leaves the word where it lay.
TEST_F(ClassicGameOver, AClearLetGoAfterTheEndLeavesTheWord) {
  show_board({1280, 720}, With::PlayingOverlay);
  set_rack(kRack);
  spell("RAIN");
  const std::vector<int> word = word_tiles();
  ASSERT_EQ(word.size(), 4u);
  round().time_remaining = 2;
  const engine::Vec2 at = board->get_child_by_tag(classic_tags::kClear)->position();
  began(at);
  wait(0.1);
  ASSERT_TRUE(round().game_over);
  ended(at);
  settle();
  EXPECT_EQ(word_tiles(), word);
  for (size_t i = 0; i < word.size(); ++i)
    EXPECT_EQ(tile_at(word[i]), s().tile_away_coordinates[i]) << "word slot " << i;
}

// A board button pressed just before the end and let go after it, where a button of the
// game-over menu now lies (WORDS over the Trash, Play Again over Submit's lower edge): the menu's
// buttons take only touches that began on them.
TEST_F(ClassicGameOver, APressBegunBeforeTheEndPressesNoButtonOfTheMenu) {
  struct Case {
    const char* name;
    int board_button;
    int menu_button;
  };
  const Case cases[] = {
      {"Trash under WORDS", classic_tags::kTrash, common::OverlayButtons::kButtonWordsTag},
      {"Submit under Play Again", classic_tags::kSubmit,
       common::OverlayButtons::kButtonPlayAgainTag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_board({1280, 720}, With::PlayingOverlay);
    engine::Scene* game = scene();
    round().time_remaining = 2;
    wait(3.0 / 60);
    ASSERT_TRUE(round().game_over);
    // Where the two lie over each other.
    const engine::Rect under = board->get_child_by_tag(c.board_button)->bounding_box();
    const engine::Rect over = overlay->get_child_by_tag(c.menu_button)->bounding_box();
    const float x0 = std::max(under.min_x(), over.min_x()), x1 = std::min(under.max_x(), over.max_x());
    const float y0 = std::max(under.min_y(), over.min_y()), y1 = std::min(under.max_y(), over.max_y());
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    const engine::Vec2 at{(x0 + x1) / 2, (y0 + y1) / 2};
    // Pressed again before the end.
    show_board({1280, 720}, With::PlayingOverlay);
    game = scene();
    round().time_remaining = 2;
    began(at);
    wait(0.2);
    ASSERT_TRUE(round().game_over);
    ended(at);
    wait(0.2);
    EXPECT_FALSE(engine::Director::instance().in_transition());
    ASSERT_EQ(scene(), game);
    EXPECT_FALSE(overlay->menus().word_review().showing());
    // A touch of its own presses it.
    press(at);
    wait(0.1);
    if (c.menu_button == common::OverlayButtons::kButtonWordsTag) {
      EXPECT_TRUE(overlay->menus().word_review().showing());
    } else {
      EXPECT_TRUE(engine::Director::instance().in_transition());
      wait(1.0);
    }
  }
}

}  // namespace
