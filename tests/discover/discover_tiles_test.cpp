// Discover tiles through real touches: taps into the leftmost free blank slot, drags onto slots
// (insertion, a rack tile sending a placed one home), drags within the rack (swap, shift), the
// play-area border, the tap threshold, Clear with flashed tiles, Sort and Shuffle, and the Submit
// and Clear buttons during a soft restart.
#include <algorithm>
#include <numeric>

#include "support/discover_tiles_fixture.h"
#include "engine/action.h"

namespace {

using engine::Vec2;
namespace tags = discover::tags;

// No Q on the rack: a hidden word with a Q shows it locked, so the locked slots are pinned.
// Tiles 0..3 show A, B, D, E.
constexpr const char* kRack = "ABDEFGHIJKLMNOPR";

class DiscoverTiles : public DiscoverTilesFixture {};

TEST_F(DiscoverTiles, TapsFillTheLeftmostFreeBlankSlotSkippingLockedAndFilledOnes) {
  struct Case {
    const char* word;
    std::vector<int> taps;      // tile indices, in order
    std::vector<int> expected;  // tile in each slot, -1 empty (locked slots stay empty)
  };
  const Case cases[] = {
      {"abqde", {0, 1, 2}, {0, 1, -1, 2, -1}},
      {"qqabd", {5, 6}, {-1, -1, 5, 6, -1}},
      {"abdeq", {3, 2, 1, 0}, {3, 2, 1, 0, -1}},
      // A placed tile tapped goes home; the next tap fills the gap it left, before later slots.
      {"abqde", {0, 1, 2, 1, 7}, {0, 7, -1, 2, -1}},
      {"aqbqd", {0, 1, 2, 1, 0, 4}, {4, -1, -1, -1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    play(kRack, {c.word});
    for (int k : c.taps) tap_tile(k);
    EXPECT_EQ(slots(), c.expected);
    expect_tiles_at_rest();
    if (HasFailure()) return;
  }
}

TEST_F(DiscoverTiles, ATapWithEveryBlankSlotFilledShakesTheTileAtHomeAndPlacesNothing) {
  play(kRack, {"abqde"});
  for (int k : {0, 1, 2, 3}) tap_tile(k);
  ASSERT_EQ(s().int_played_tiles_hm, s().int_hm_available_spaces);
  press(at(9));
  wait(0.1);
  EXPECT_NE(at(9), home(10)) << "it shakes";
  settle();
  EXPECT_FALSE(s().tile_played_hm[9]);
  EXPECT_EQ(slots(), (std::vector<int>{0, 1, -1, 2, 3}));
  expect_tiles_at_rest();
}

TEST_F(DiscoverTiles, APlacedTileDraggedOntoAFilledSlotIsInsertedThereOverUnlockedSlots) {
  struct Case {
    const char* name;
    const char* word;
    std::vector<int> taps;  // placements by tap, tile indices
    int from_slot, to_slot;
    std::vector<int> expected;
  };
  // Tiles 0, 1, 2 show A, B, D.
  const Case cases[] = {
      // The worked example: A B _ D _ with slot 2 locked; A onto slot 3.
      {"A onto D, over the locked slot", "abqde", {0, 1, 2}, 0, 3, {1, 2, -1, 0, -1}},
      {"D back onto A", "abqde", {0, 1, 2}, 3, 0, {2, 0, -1, 1, -1}},
      {"a gap stops the walk", "abqde", {0, 1, 2, 1}, 3, 0, {2, 0, -1, -1, -1}},
      {"to an empty slot", "abqde", {0, 1}, 0, 4, {-1, 1, -1, -1, 0}},
      {"neighbours swap", "abqde", {0, 1, 2}, 1, 0, {1, 0, -1, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(kRack, {c.word});
    for (int k : c.taps) tap_tile(k);
    const int moving = in_slot(c.from_slot);
    ASSERT_GE(moving, 0);
    drag_tile(moving, slot(c.to_slot));
    EXPECT_EQ(slots(), c.expected);
    expect_tiles_at_rest();
    if (HasFailure()) return;
  }
}

// A hint may reveal a slot that holds a tile; the tile stays there but fills no blank.
TEST_F(DiscoverTiles, ATileLeftInASlotAHintRevealedNeitherBlocksTapsNorIsLostWhenDragged) {
  play(kRack, {"abqde"});
  tap_tile(0);
  tap_tile(1);
  // As the hint does for slot 1.
  s().bool_hm_word_letter_revealed[1] = true;
  --s().int_hm_available_spaces;
  tap_tile(5);
  tap_tile(6);
  EXPECT_EQ(slots(), (std::vector<int>{0, 1, -1, 5, 6})) << "slot 4 is still free";
  tap_tile(7);
  EXPECT_FALSE(s().tile_played_hm[7]) << "now every blank is filled";
  // Dragged onto a filled slot, it takes that slot and sends its tile home.
  drag_tile(1, slot(3));
  EXPECT_EQ(slots(), (std::vector<int>{0, -1, -1, 1, 6}));
  EXPECT_FALSE(s().tile_played_hm[5]);
  expect_tiles_at_rest();
}

TEST_F(DiscoverTiles, ARackTileDraggedOntoAFilledSlotSendsThatTileHome) {
  play(kRack, {"abqde"});
  tap_tile(0);
  tap_tile(1);
  drag_tile(7, slot(0));
  EXPECT_EQ(slots(), (std::vector<int>{7, 1, -1, -1, -1}));
  EXPECT_FALSE(s().tile_played_hm[0]);
  EXPECT_EQ(s().int_played_tiles_hm, 2);
  expect_tiles_at_rest();
  // Onto an empty slot it simply lands there, past the leftmost free one.
  drag_tile(8, slot(4));
  EXPECT_EQ(slots(), (std::vector<int>{7, 1, -1, -1, 8}));
  expect_tiles_at_rest();
}

TEST_F(DiscoverTiles, ReleaseBelowThePlayAreaBorderSendsHomeAndAboveItPlaces) {
  struct Case {
    const char* name;
    bool placed;  // the dragged tile starts in slot 0
    float dy;     // release height relative to the border
    bool ends_placed;
  };
  const Case cases[] = {
      {"placed, let go below", true, -8, false},
      {"placed, let go above", true, 8, true},
      {"rack tile, let go above", false, 8, true},
      {"rack tile, let go below", false, -8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(kRack, {"abqde"});
    if (c.placed) tap_tile(4);
    // Between slots 3 and 4 in x, so the probe touches no slot: only the height decides.
    const Vec2 to{(slot(3).x + slot(4).x) / 2, s().flt_hm_play_area_border + c.dy};
    for (const engine::Rect& r : s().tile_hm_home_rects) ASSERT_FALSE(r.contains(to));
    drag_tile(4, to);
    EXPECT_EQ(s().tile_played_hm[4], c.ends_placed);
    // Whether let go above or dragged there from the rack, it rests in the leftmost free slot.
    if (c.ends_placed) {
      EXPECT_EQ(in_slot(0), 4);
    }
    expect_tiles_at_rest();
    if (HasFailure()) return;
  }
}

TEST_F(DiscoverTiles, MovesBelowThirtyInBothDirectionsAreTapsAndThirtyIsADrag) {
  struct Case {
    Vec2 move;
    bool tap;
  };
  const Case cases[] = {
      {{29, 29}, true}, {{-29, 0}, true}, {{30, 0}, false}, {{0, -30}, false}, {{29, 30}, false}};
  for (bool placed : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (placed ? "placed" : "rack") << " tile moved " << c.move.x
                                      << ", " << c.move.y);
      play(kRack, {"abqde"});
      const int k = 3;  // upper row, the moves stay clear of its neighbours' rectangles
      if (placed) tap_tile(k);
      const Vec2 from = at(k);
      // Split into two events: the distances add up.
      drag_tile(k, {from + c.move * 0.5f, from + c.move});
      // A tap flips the tile between rack and word; a short drag leaves it where it was.
      EXPECT_EQ(s().tile_played_hm[k], c.tap != placed);
      expect_tiles_at_rest();
      if (HasFailure()) return;
    }
  }
}

TEST_F(DiscoverTiles, DraggingOverTheOtherRowSwapsAndOverTheSameRowShifts) {
  struct Case {
    const char* name;
    int from, to;  // rack positions
    // Tile index at each rack position 1..16 afterwards (tile k starts at position k + 1).
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"upper onto lower swaps", 2, 11, {0, 10, 2, 3, 4, 5, 6, 7, 8, 9, 1, 11, 12, 13, 14, 15}},
      {"lower onto upper swaps", 16, 1, {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0}},
      {"rightwards shifts left", 2, 5, {0, 2, 3, 4, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"leftwards shifts right", 15, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 14, 9, 10, 11, 12, 13, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(kRack, {"abqde"});
    drag_tile(at_position(c.from), home(c.to));
    std::vector<int> order;
    for (int p = 1; p <= 16; ++p) order.push_back(at_position(p));
    EXPECT_EQ(order, c.expected);
    EXPECT_EQ(s().int_played_tiles_hm, 0);
    expect_tiles_at_rest();
    if (HasFailure()) return;
  }
}

TEST_F(DiscoverTiles, APlacedTileDraggedOntoTheRackLeavesItsSlotAndTakesThatPosition) {
  play(kRack, {"abqde"});
  tap_tile(0);
  tap_tile(1);
  drag_tile(0, home(12));
  EXPECT_FALSE(s().tile_played_hm[0]);
  EXPECT_EQ(s().tile_position_hm[0], 12);
  EXPECT_EQ(s().tile_position_hm[11], 1) << "the tile of position 12 takes the other row's place";
  EXPECT_EQ(slots(), (std::vector<int>{-1, 1, -1, -1, -1}));
  expect_tiles_at_rest();
}

TEST_F(DiscoverTiles, ClearTakesOutFlashedTilesFirstAndEverythingTheSecondTime) {
  for (bool let_shake_finish : {false, true}) {
    SCOPED_TRACE(let_shake_finish ? "after the shake" : "during the shake");
    play(kRack, {"abqde"});
    for (int k : {0, 1, 2, 3}) tap_tile(k);
    // Flash slots 1 and 3 as a wrong submission does.
    for (int i : {1, 3}) {
      const int k = in_slot(i);
      s().tile_highlighted_hm[k] = true;
      tile(k)->set_sprite_frame(s().tile_letter_hm[k] + "_error.png");
      board->tiles().wrong_letter_animation(kTag + k, i);
    }
    EXPECT_EQ(placeholder(1)->opacity(), 0);
    if (let_shake_finish) settle();
    press_button(tags::kClear);
    EXPECT_EQ(slots(), (std::vector<int>{0, -1, -1, -1, 3}));
    for (int k : {1, 2}) {
      EXPECT_FALSE(s().tile_highlighted_hm[k]);
      EXPECT_EQ(tile(k)->image_name(), s().tile_letter_hm[k] + ".png");
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(placeholder(i)->opacity(), 255) << "slot " << i;
    expect_tiles_at_rest();
    press_button(tags::kClear);
    EXPECT_EQ(slots(), (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(s().int_played_tiles_hm, 0);
    expect_tiles_at_rest();
    if (HasFailure()) return;
  }
}

TEST_F(DiscoverTiles, SortMovesEveryHomeIncludingPlacedTilesAndShuffleOnlyTheRacksOwn) {
  play("PONMLKJIHGFEDCBA", {"abqde"});
  tap_tile(0);  // P, into slot 0
  tap_tile(9);  // G, into slot 1
  board->tiles().sort_tiles_alphabetically();
  settle();
  for (int k = 0; k < 16; ++k) EXPECT_EQ(s().tile_position_hm[k], 16 - k) << "tile " << k;
  EXPECT_EQ(slots()[0], 0);
  EXPECT_EQ(slots()[1], 9);
  expect_tiles_at_rest();
  // The placed tiles go to their new homes when they leave.
  tap_tile(0);
  EXPECT_EQ(at(0), home(16));

  tap_tile(0);
  const std::array<int, 16> before = s().tile_position_hm;
  bool changed = false;
  for (int round = 0; round < 5; ++round) {
    board->tiles().shuffle_unplayed_tiles();
    settle();
    EXPECT_EQ(s().tile_position_hm[0], before[0]);
    EXPECT_EQ(s().tile_position_hm[9], before[9]);
    changed = changed || s().tile_position_hm != before;
    expect_tiles_at_rest();
  }
  EXPECT_TRUE(changed);
}

TEST_F(DiscoverTiles, SortKeepsTilesOfTheSameLetterInRackOrder) {
  play("BABABABABABABABA", {"zzzab"});
  board->tiles().sort_tiles_alphabetically();
  settle();
  for (int k = 0; k < 16; ++k) {
    // The A tiles (odd indices) take positions 1..8 in index order, the B tiles 9..16.
    const int expected = k % 2 == 1 ? (k + 1) / 2 : 9 + k / 2;
    EXPECT_EQ(s().tile_position_hm[k], expected) << "tile " << k;
  }
  expect_tiles_at_rest();
}

TEST_F(DiscoverTiles, SubmitAndClearIgnoreTouchesWhileTouchIsDisabledButTilesDoNot) {
  play(kRack, {"abqde"});
  tap_tile(0);
  s().bool_dc_touch_disabled = true;
  for (int tag : {tags::kClear, tags::kSubmit}) {
    SCOPED_TRACE(tag);
    engine::Node* b = button(tag);
    began(b->position());
    wait(0.2);
    EXPECT_FLOAT_EQ(b->scale(), s().scales.special_normal) << "no press feedback";
    ended(b->position());
    settle();
  }
  EXPECT_EQ(in_slot(0), 0) << "Clear did nothing";
  EXPECT_TRUE(popups().empty()) << "Submit judged nothing";
  tap_tile(1);
  EXPECT_EQ(in_slot(1), 1) << "the tiles still take taps";

  // A press that began before touches were disabled does nothing at its end, and comes back.
  s().bool_dc_touch_disabled = false;
  began(button(tags::kClear)->position());
  wait(0.2);
  EXPECT_FLOAT_EQ(button(tags::kClear)->scale(), s().scales.special_pressed);
  s().bool_dc_touch_disabled = true;
  ended(button(tags::kClear)->position());
  settle();
  EXPECT_EQ(s().int_played_tiles_hm, 2);
  EXPECT_FLOAT_EQ(button(tags::kClear)->scale(), s().scales.special_normal);

  s().bool_dc_touch_disabled = false;
  press_button(tags::kSubmit);
  EXPECT_EQ(popups(), (std::vector<std::string>{"Word incomplete!"}));
  press_button(tags::kClear);
  EXPECT_EQ(s().int_played_tiles_hm, 0);
  expect_tiles_at_rest();

  // A press the engine cancels does nothing and comes back.
  tap_tile(1);
  began(button(tags::kClear)->position());
  wait(0.2);
  cancelled(button(tags::kClear)->position());
  settle();
  EXPECT_EQ(s().int_played_tiles_hm, 1);
  EXPECT_FLOAT_EQ(button(tags::kClear)->scale(), s().scales.special_normal);
}

TEST_F(DiscoverTiles, TilesSlidingOffForASoftRestartTakeNoTouches) {
  play(kRack, {"abqde"});
  // As the soft restart does before the rack slides off.
  s().bool_dc_soft_restart = true;
  s().bool_dc_touch_disabled = true;
  tap_tile(0);
  EXPECT_FALSE(s().tile_played_hm[0]);
  EXPECT_EQ(tile(0)->local_z_order(), 1) << "the touch was not taken";
}

// A soft restart may begin while a tile is held: its slide off the screen must still end, or the
// new rack would never come.
TEST_F(DiscoverTiles, ATileHeldWhenTheRackSlidesOffForASoftRestartStillLeaves) {
  for (bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed" : "rack");
    play(kRack, {"abqde"});
    if (placed) tap_tile(2);
    began(at(2));
    moved(at(2) + Vec2{40, 60});
    // As the soft restart does: the flags, then the slide off with its call-back.
    s().bool_dc_soft_restart = true;
    s().bool_dc_touch_disabled = true;
    s().tile_played_hm.fill(false);
    s().tile_position_play_area.fill(0);
    s().int_played_tiles_hm = 0;
    bool gone = false;
    const Vec2 off = s().vec_hangman_hidden_area_y1;
    tile(2)->stop_all_actions();
    tile(2)->run_action(
        engine::act::sequence({engine::act::move_to(0.5f, off),
                               engine::act::call([&gone](engine::Node*) { gone = true; })}));
    wait(0.1);
    moved(at(2) + Vec2{200, 0});
    ended(at(2));
    wait(0.5);
    EXPECT_TRUE(gone);
    EXPECT_EQ(at(2), off);
    if (HasFailure()) return;
  }
}

// The same through the board's own soft restart: a tile held from before the last word clears
// until after the rack has begun to slide off.
TEST_F(DiscoverTiles, ATileHeldThroughARealSoftRestartLetsTheNewRackCome) {
  for (bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed" : "rack");
    play(kRack, {"abqde"});
    if (placed) tap_tile(2);
    began(at(2));
    moved(at(2) + Vec2{40, 60});
    s().supply.bool_dc_max_population_for_current_letters = true;
    board->slots().clear_placeholders("played word");
    wait(0.3);
    ASSERT_TRUE(s().bool_dc_soft_restart);
    moved(at(2) + Vec2{100, 0});
    ended(at(2));
    wait(1.0);
    EXPECT_EQ(s().int_dc_tiles_removed, 16);
    EXPECT_TRUE(board->is_scheduled(discover::steps::kEndLoading));
    // The new rack's word comes in: the game goes on with a rack that takes taps.
    supply_words({"abqde"});
    wait(0.25 + 0.05 * 16 + 0.05 * 10 + 0.4);
    EXPECT_FALSE(s().bool_dc_soft_restart);
    const int free_slot = board->tiles().leftmost_free_slot();
    ASSERT_GE(free_slot, 0);
    tap_tile(0);
    EXPECT_EQ(in_slot(free_slot), 0);
    expect_tiles_at_rest();
    if (HasFailure()) return;
  }
}

// Sort and Clear leave a held tile under the finger; it goes where the state says when let go.
TEST_F(DiscoverTiles, SortOrClearWhileATileIsHeldLeavesItUnderTheFinger) {
  for (bool sort : {true, false}) {
    SCOPED_TRACE(sort ? "sort" : "clear");
    play("PONMLKJIHGFEDCBA", {"abqde"});
    tap_tile(1);
    const Vec2 held = slot(0) + Vec2{0, 60};
    began(at(1));
    moved(held);
    if (sort) {
      board->tiles().sort_tiles_alphabetically();
    } else {
      board->tiles().drop_all_tiles(false);
    }
    wait(0.3);
    EXPECT_EQ(at(1), held);
    EXPECT_EQ(tile(1)->local_z_order(), 100);
    ended(held);
    settle();
    expect_tiles_at_rest();
    if (sort) {
      EXPECT_EQ(in_slot(0), 1) << "let go above the border, it stays placed";
    } else {
      EXPECT_EQ(in_slot(0), 1) << "let go above the border, it is placed again";
    }
    if (HasFailure()) return;
  }
}

// Each tile in turn is tapped during its own drop-in, and one just before its turn.
TEST_F(DiscoverTiles, ATileTouchedWhileTheRackDropsInEndsFullyShown) {
  for (int k : {0, 1, 7, 14, 15}) {
    SCOPED_TRACE(testing::Message() << "tile " << k);
    runtime.reset();
    show_board();
    press(button(tags::kEasy));
    set_rack(kRack);
    supply_words({"abqde"});
    wait(0.25);  // the start step sees the word: the drop-in begins
    ASSERT_TRUE(board->is_scheduled(discover::steps::kTileDrop));
    while (s().int_hm_count_tiles <= k && board->is_scheduled(discover::steps::kTileDrop)) {
      if (s().int_hm_count_tiles == k) {
        // Not dropped yet: invisible, and not to be touched.
        press(at(k));
        EXPECT_FALSE(s().tile_played_hm[k]);
      }
      wait(0.05);
    }
    ASSERT_LT(tile(k)->opacity(), 255);
    // Mid-fade. Until the last tile has dropped the word has no slots, and the tile shakes.
    const bool slots_open = s().int_hm_available_spaces > 0;
    press(at(k));
    wait(2);
    EXPECT_EQ(s().tile_played_hm[k], slots_open);
    expect_tiles_at_rest();
    if (HasFailure()) return;
  }
}

TEST_F(DiscoverTiles, APlacedTileLetGoOnItsOwnSlotComesBackToRest) {
  play(kRack, {"abqde"});
  tap_tile(2);
  const Vec2 p = slot(0);
  began(p);
  moved(p + Vec2{0, 40});
  moved(p);
  ASSERT_EQ(at(2), p);
  ended(p);
  settle();
  EXPECT_EQ(in_slot(0), 2);
  expect_tiles_at_rest();
}

TEST_F(DiscoverTiles, ATileGrabbedMidSlideStaysOnTopUnderTheFinger) {
  play(kRack, {"abqde"});
  press(at(5));
  wait(0.05);  // on its way to slot 0
  const Vec2 grabbed = at(5);
  ASSERT_NE(grabbed, slot(0));
  began(grabbed);
  wait(0.5);
  EXPECT_EQ(tile(5)->local_z_order(), 100);
  EXPECT_EQ(at(5), grabbed) << "it stays under the finger";
  moved(slot(0) + Vec2{0, 45});
  ended(slot(0) + Vec2{0, 45});
  settle();
  EXPECT_EQ(in_slot(0), 5);
  expect_tiles_at_rest();
}

TEST_F(DiscoverTiles, ACancelledTouchPutsTheTileBackWhereItBelongs) {
  play(kRack, {"abqde"});
  tap_tile(1);
  began(at(1));
  moved(home(5));
  cancelled(home(5));
  settle();
  began(at(6));
  moved(slot(3));
  cancelled(slot(3));
  settle();
  // The drag moved the rack; the cancel leaves each tile where the state now has it.
  EXPECT_FALSE(s().tile_played_hm[1]);
  EXPECT_TRUE(s().tile_played_hm[6]);
  expect_tiles_at_rest();
  // The next touch counts its drag from zero: a short one is a tap again.
  tap_tile(6);
  EXPECT_FALSE(s().tile_played_hm[6]);
}

// The calls keyboard play makes: a tap on one tile, and a placed tile sent home.
TEST_F(DiscoverTiles, TapTileLeavesTheHiddenRackAloneWhileTheFirstWordIsSearched) {
  show_board();
  press(button(tags::kEasy));
  ASSERT_EQ(s().supply.int_word_population, 0);
  for (int k = 0; k < 16; ++k) board->tiles().tap_tile(kTag + k);
  wait(1);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(tile(k)->opacity(), 0) << "tile " << k;
  EXPECT_EQ(s().int_played_tiles_hm, 0);
}

TEST_F(DiscoverTiles, TapTileAndSendTileHomeDoWhatATapDoes) {
  play(kRack, {"abqde"});
  board->tiles().tap_tile(kTag + 3);
  board->tiles().tap_tile(kTag + 0);
  settle();
  EXPECT_EQ(slots(), (std::vector<int>{3, 0, -1, -1, -1}));
  expect_tiles_at_rest();
  board->tiles().send_tile_home(kTag + 3);
  board->tiles().send_tile_home(kTag + 9);  // not placed: nothing
  settle();
  EXPECT_EQ(slots(), (std::vector<int>{-1, 0, -1, -1, -1}));
  EXPECT_EQ(board->tiles().leftmost_free_slot(), 0);
  expect_tiles_at_rest();
}

}  // namespace
