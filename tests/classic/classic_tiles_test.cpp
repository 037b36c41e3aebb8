// Tapping and dragging tiles between the rack and the word, and the clear button.
#include <random>

#include "support/classic_board_fixture.h"

namespace {

using engine::Vec2;

class ClassicTiles : public ClassicBoardFixture {
 protected:
  void SetUp() override { show_board(); }

  // Centre of the word's tiles in x, and their common y.
  Vec2 word_centre() {
    float sum = 0;
    for (int index : word_tiles()) sum += tile_at(index).x;
    return {sum / game().int_played_tiles, tile_at(word_tiles().front()).y};
  }
  void expect_word_laid_out() {
    for (int i = 0; i < game().int_played_tiles; ++i) {
      EXPECT_EQ(tile_at(word_tiles()[i]), s().tile_away_coordinates[i]) << "word slot " << i;
    }
    EXPECT_NEAR(word_centre().x, s().vec_away_area_center.x, 0.01);
    EXPECT_FLOAT_EQ(word_centre().y, s().vec_away_area_center.y);
  }
  // Plays the tiles of slots 1.. n by tapping them.
  void play_first(int n) {
    for (int slot = 1; slot <= n; ++slot) tap_tile(in_slot(slot));
  }
  // 120 random taps and drags, checking the rack after each.
  void random_taps_and_drags() {
    std::mt19937 gen(20240611);
    const engine::Rect area{s().classic_origin.x, s().classic_origin.y,
                            s().classic_visible_size.width, s().classic_visible_size.height};
    std::uniform_real_distribution<float> ux(area.min_x(), area.max_x()),
        uy(area.min_y(), area.max_y());
    for (int op = 0; op < 120; ++op) {
      SCOPED_TRACE(testing::Message() << "operation " << op);
      const int index = static_cast<int>(gen() % 16);
      switch (gen() % 4) {
        case 0:
          tap_tile(index);
          break;
        case 1: {  // towards a home slot
          const int slot = static_cast<int>(gen() % 16) + 1;
          drag_tile(index, line(tile_at(index), home(slot), 1 + static_cast<int>(gen() % 20)));
          break;
        }
        case 2:  // anywhere
          drag_tile(index,
                    line(tile_at(index), {ux(gen), uy(gen)}, 1 + static_cast<int>(gen() % 20)));
          break;
        default:
          if (game().int_played_tiles > 0) {
            const int slot = static_cast<int>(gen() % game().int_played_tiles);
            drag_tile(index, line(tile_at(index), s().tile_away_coordinates[slot],
                                  1 + static_cast<int>(gen() % 20)));
          }
          break;
      }
      expect_rack_consistent();
      for (int i = 0; i < 16; ++i) {
        if (!game().tile_played[i]) {
          EXPECT_EQ(tile_at(i), home(game().tile_position[i])) << "tile " << i << " is not home";
        }
      }
      for (int i = 0; i < game().int_played_tiles; ++i) {
        EXPECT_EQ(tile_at(word_tiles()[i]), s().tile_away_coordinates[i]) << "word slot " << i;
      }
      if (HasFailure()) break;
    }
  }
};

// What a player may do to a rack that is dropping in. Each is tried on the tiles that fade in last.
enum class RackTouch { Tap, PushInTheRack, TapThenClear };
struct RackTouchCase {
  const char* name;
  RackTouch touch;
};
const RackTouchCase kRackTouches[] = {{"a tap", RackTouch::Tap},
                                      {"a drag in the rack", RackTouch::PushInTheRack},
                                      {"a tap, then clear", RackTouch::TapThenClear}};

class ClassicRackDropIn : public ClassicBoardFixture {
 protected:
  // No time passes between the touches of one case; each lets the board do what it will with them.
  void touch_rack(RackTouch touch) {
    const int last = in_slot(16);
    switch (touch) {
      case RackTouch::Tap:
        press(tile_at(last));
        break;
      case RackTouch::PushInTheRack:
        // Slot 16 over slot 12: the tiles of slots 12 to 15 are pushed one slot right.
        began(tile_at(last));
        moved(home(12));
        ended(home(12));
        break;
      case RackTouch::TapThenClear:
        press(tile_at(last));
        press_button_now(classic_tags::kClear);
        break;
    }
  }
};

// A tile moved, sent home or pushed aside while it fades in still ends fully shown; after a trash
// and on the first rack of a board.
TEST_F(ClassicRackDropIn, ATileTouchedWhileTheRackFadesInEndsFullyShown) {
  show_board();
  game().bool_cl_timer_is_disabled = true;  // trash as often as we like
  for (const RackTouchCase& c : kRackTouches) {
    for (int step = 0; step <= 50; ++step) {
      const double delay = step * 0.05;
      SCOPED_TRACE(testing::Message() << c.name << " " << delay << " s after the trash");
      press_button_now(classic_tags::kTrash);
      ASSERT_TRUE(s().bool_cl_trash_active);
      wait(delay);
      touch_rack(c.touch);
      wait(3.0);
      EXPECT_FALSE(s().bool_cl_trash_active);
      expect_rack_at_rest();
      if (HasFailure()) return;
      drop_all_tiles_and_settle();
    }
  }
}

TEST_F(ClassicRackDropIn, ATileTouchedWhileTheFirstRackFadesInEndsFullyShown) {
  start();
  for (const RackTouchCase& c : kRackTouches) {
    for (int step = 0; step <= 24; ++step) {
      const double delay = step * 0.05;
      SCOPED_TRACE(testing::Message() << c.name << " " << delay << " s after the board appeared");
      auto scene = Classic::create_scene();
      board = dynamic_cast<Classic*>(scene->get_child_by_tag(classic_tags::kScene));
      scene->remove_child_by_tag(classic_tags::kOverlay);
      show(scene);
      wait(delay);
      touch_rack(c.touch);
      wait(2.0);
      expect_rack_at_rest();
      if (HasFailure()) return;
    }
  }
}

// The rack refuses touches until the last fade has ended, and takes them from then on.
TEST_F(ClassicRackDropIn, TheRackTakesTouchesAsSoonAsTheLastFadeHasEnded) {
  show_board();
  game().bool_cl_timer_is_disabled = true;
  press_button_now(classic_tags::kTrash);
  // The slide-out, the redeal, sixteen drops 0.05 s apart and the last 0.3 s fade.
  const double rack_in = 0.03 * 7 + 0.5 + 16 * 0.05 + 0.3;
  wait(rack_in - 0.05);
  press(tile_at(in_slot(16)));
  EXPECT_EQ(game().int_played_tiles, 0) << "the last tile is still fading in";
  wait(0.1);
  press(tile_at(in_slot(16)));
  EXPECT_EQ(game().int_played_tiles, 1);
}

TEST_F(ClassicTiles, TapsBuildTheWordInTapOrderCentredInThePlayArea) {
  const std::vector<int> taps = {3, 12, 0, 7};
  for (int index : taps) tap_tile(index);
  EXPECT_EQ(word_tiles(), taps);
  expect_word_laid_out();
  for (int index : taps) EXPECT_FLOAT_EQ(tile(index)->scale(), s().scales.tile);
  expect_rack_consistent();
}

TEST_F(ClassicTiles, TappingAWordTileSendsItHomeAndTheWordClosesUp) {
  for (int index : {3, 12, 0, 7}) tap_tile(index);
  tap_tile(12);
  EXPECT_EQ(word_tiles(), (std::vector<int>{3, 0, 7}));
  EXPECT_FALSE(game().tile_played[12]);
  EXPECT_EQ(tile_at(12), home(13));
  EXPECT_EQ(tile(12)->local_z_order(), 10);
  expect_word_laid_out();
  expect_rack_consistent();
}

TEST_F(ClassicTiles, TapThresholdIsThirtyUnitsInEitherAxis) {
  struct Case {
    Vec2 move;
    bool joins_word;
  };
  // An upper-row tile released inside the rack: only a tap sends it to the word.
  const Case cases[] = {{{29, 29}, true}, {{30, 0}, false}, {{0, -30}, false}, {{-29, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "moved " << c.move.x << ", " << c.move.y);
    drop_all_tiles_and_settle();
    const int index = in_slot(4);
    const Vec2 from = tile_at(index);
    began(from);
    moved(from + c.move);
    ended(from + c.move);
    settle();
    EXPECT_EQ(game().tile_played[index], c.joins_word);
    EXPECT_EQ(s().drag_distance_x, 0);
    EXPECT_EQ(s().drag_distance_y, 0);
    if (!c.joins_word) {
      EXPECT_EQ(tile_at(index), home(4));
    }
    expect_rack_consistent();
  }
}

TEST_F(ClassicTiles, ReleaseAtThePlayAreaBorderGoesHomeOneUnitAboveJoins) {
  struct Case {
    float above_border;
    bool joins_word;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(testing::Message() << "released " << c.above_border << " above the border");
    const int index = in_slot(2);
    const Vec2 from = tile_at(index);
    const Vec2 to{from.x, s().play_area_border + c.above_border};
    began(from);
    moved(to);
    ASSERT_EQ(tile_at(index).y, s().play_area_border + c.above_border);
    ended(to);
    settle();
    EXPECT_EQ(game().tile_played[index], c.joins_word);
    expect_rack_consistent();
    drop_all_tiles_and_settle();
  }
}

TEST_F(ClassicTiles, DraggingTheFirstLetterOverTheFourthSlotReordersTheWord) {
  play_first(5);
  const std::vector<int> before = word_tiles();
  const std::vector<int> expected = {before[1], before[2], before[3], before[0], before[4]};
  struct Case {
    const char* name;
    int steps;
  };
  for (const Case& c : {Case{"straight there", 1}, Case{"across the slots between", 24}}) {
    SCOPED_TRACE(c.name);
    // Put the word back in its first order.
    std::copy(before.begin(), before.end(), game().played_tags.begin());
    for (int i = 0; i < 5; ++i) game().played_tags[i] += kTileTagBase;
    board->tiles().move_played_tiles_to_away_coordinates(kNoTileTag, false);
    settle();
    const Vec2 target = s().tile_away_coordinates[3];
    drag_tile(before[0], line(tile_at(before[0]), target, c.steps));
    EXPECT_EQ(word_tiles(), expected);
    expect_word_laid_out();
    expect_rack_consistent();
  }
}

// A word tile let go exactly on its own slot has nothing to slide, but still comes to rest like
// the others: back to the resting scale and z-order, its move finished.
TEST_F(ClassicTiles, AWordTileReleasedOnItsOwnSlotComesBackToRest) {
  struct Case {
    const char* name;
    int from, to;  // word positions: dragged from, released over
    Vec2 detour;   // where the finger goes in between
  };
  const Case cases[] = {
      {"the first letter over the fourth slot", 0, 3, {0, 0}},
      {"lifted and put back on its slot", 2, 2, {0, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drop_all_tiles_and_settle();
    play_first(5);
    const int dragged = word_tiles()[c.from];
    const Vec2 target = s().tile_away_coordinates[c.to];
    began(tile_at(dragged));
    wait(0.2);
    ASSERT_EQ(tile(dragged)->local_z_order(), 100);
    ASSERT_FLOAT_EQ(tile(dragged)->scale(), 1.0f);
    if (c.detour != Vec2{0, 0}) moved(target + c.detour);
    moved(target);
    ASSERT_EQ(tile_at(dragged), s().tile_away_coordinates[c.to]) << "not exactly on its slot";
    ended(target);
    settle();
    EXPECT_EQ(word_tiles()[c.to], dragged);
    for (int index : word_tiles()) {
      SCOPED_TRACE(testing::Message() << "tile " << index);
      EXPECT_FLOAT_EQ(tile(index)->scale(), s().scales.tile);
      EXPECT_EQ(tile(index)->local_z_order(), 10);
    }
    expect_rack_at_rest();
  }
}

TEST_F(ClassicTiles, DraggingInTheRackShiftsWithinARowAndSwapsAcrossRows) {
  struct Case {
    const char* name;
    int from_slot, to_slot, steps;
  };
  const Case cases[] = {
      {"slot 2 over slot 6, straight there", 2, 6, 1},
      {"slot 2 over slot 6, along the row", 2, 6, 30},
      {"slot 6 over slot 2, along the row", 6, 2, 30},
      {"slot 2 over slot 12", 2, 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->tiles().sort_tiles_alphabetically();  // any fresh arrangement
    settle();
    std::array<int, 17> tile_of{};
    for (int slot = 1; slot <= 16; ++slot) tile_of[slot] = in_slot(slot);
    const int dragged = tile_of[c.from_slot];
    drag_tile(dragged, line(home(c.from_slot), home(c.to_slot), c.steps));
    EXPECT_EQ(game().tile_position[dragged], c.to_slot);
    const bool same_row = (c.from_slot <= 8) == (c.to_slot <= 8);
    for (int slot = 1; slot <= 16; ++slot) {
      const int t = tile_of[slot];
      if (t == dragged) continue;
      int expected = slot;
      if (!same_row && slot == c.to_slot) expected = c.from_slot;
      if (same_row && c.from_slot < c.to_slot && slot > c.from_slot && slot <= c.to_slot)
        expected = slot - 1;
      if (same_row && c.from_slot > c.to_slot && slot >= c.to_slot && slot < c.from_slot)
        expected = slot + 1;
      EXPECT_EQ(game().tile_position[t], expected) << "tile from slot " << slot;
      EXPECT_EQ(tile_at(t), home(expected)) << "tile from slot " << slot;
    }
    EXPECT_FALSE(game().tile_played[dragged]);
    expect_rack_consistent();
  }
}

TEST_F(ClassicTiles, DraggingAWordTileOverAHomeSlotTakesItOutOfTheWordAndIntoThatSlot) {
  play_first(4);
  const std::vector<int> before = word_tiles();
  const int dragged = before[1];
  const int other = in_slot(10);
  drag_tile(dragged, {home(10)});
  EXPECT_FALSE(game().tile_played[dragged]);
  EXPECT_EQ(word_tiles(), (std::vector<int>{before[0], before[2], before[3]}));
  EXPECT_EQ(game().tile_position[dragged], 10);
  EXPECT_EQ(game().tile_position[other],
            2);  // slot 2 was the dragged tile's reserved slot (other row)
  EXPECT_EQ(tile_at(dragged), home(10));
  expect_word_laid_out();
  expect_rack_consistent();
}

TEST_F(ClassicTiles, ClearSendsEveryTileHomeAndChangesNothingOnAnEmptyWord) {
  std::array<Vec2, 16> rest{};
  for (int i = 0; i < 16; ++i) rest[i] = tile_at(i);
  press_button(classic_tags::kClear);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(tile_at(i), rest[i]);
  for (int index : {5, 9, 1}) tap_tile(index);
  press_button(classic_tags::kClear);
  EXPECT_EQ(game().int_played_tiles, 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(tile_at(i), home(game().tile_position[i]));
  expect_rack_consistent();
}

TEST_F(ClassicTiles, ACancelledTouchPutsTheTileBackAndForgetsTheDrag) {
  const int index = in_slot(3);
  const Vec2 from = tile_at(index);
  began(from);
  moved(from + Vec2{0, 200});
  cancelled(from + Vec2{0, 200});
  settle();
  EXPECT_FALSE(game().tile_played[index]);
  EXPECT_EQ(tile_at(index), home(3));
  EXPECT_EQ(s().drag_distance_y, 0);
  // The next touch is judged on its own: a tap still plays the tile.
  tap_tile(index);
  EXPECT_TRUE(game().tile_played[index]);
  expect_rack_consistent();
}

TEST_F(ClassicTiles, AnySequenceOfTapsAndDragsKeepsTheRackConsistent) {
  // 16:9 tiles and the small tiles of 2:1, whose probe can cover two slots at once.
  for (engine::Size frame : {engine::Size{1280, 720}, engine::Size{1920, 1000}}) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    runtime.reset();
    show_board(frame);
    random_taps_and_drags();
  }
}

}  // namespace
