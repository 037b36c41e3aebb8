// The specials (add time, hint, trash), the special award and the shuffle and sort commands.
#include <map>
#include <set>

#include "support/classic_board_fixture.h"
#include "engine/action.h"

namespace {

// Drives a shown board by touch and checks the counted specials, shuffle and sort through stored
// counts, popups, the clock and tile positions. Most tests begin with play(), which seeds the
// counts; one builds the scene itself because it must act while the first rack is still dropping
// in. Presses go to buttons found by tag, and waits let a rack replacement run before positions
// are read. Two numberings meet here: tiles are indexed 0 to 15 and home slots 1 to 16, with
// tile_position leading from tile to slot and in_slot() back.
class ClassicSpecials : public ClassicBoardFixture {
 protected:
  // The counts and the timer option go in through the callback handed to show_board(), not after
  // it returns. They are captured by value, so the callback holds its own copies.
  void play(int freeze, int hint, int trash, bool timer_off = false) {
    show_board({1280, 720}, With::PlayingOverlay, [=, this] {
      store().set_int(common::keys::classic_special_freeze_count, freeze);
      store().set_int(common::keys::classic_special_hint_count, hint);
      store().set_int(common::keys::classic_special_trash_count, trash);
      store().set_bool(common::keys::options_disable_timer, timer_off);
    });
  }
  // Slots reserved for tiles now in the word are read too, so the result has all 16 letters even
  // while a word is laid out.
  std::string letters_by_slot() {
    std::string out;
    for (int slot = 1; slot <= 16; ++slot) out += game().tile_letter[in_slot(slot)];
    return out;
  }
};

// Time is counted in hundredths, so ten seconds is 1000. The exact comparison needs the clock to
// stand still between the reading and the check, so settle() comes only afterwards.
TEST_F(ClassicSpecials, AddTimeSpendsOneAndAddsTenSeconds) {
  play(1, 2, 2);
  const int flushes = store().flush_count();
  int before = time_left();
  press(board->get_child_by_tag(classic_tags::kAddTime)->position());
  EXPECT_EQ(time_left(), before + 1000);
  EXPECT_EQ(newest_popup(), "Added 10 seconds!");
  EXPECT_EQ(store().get_int(common::keys::classic_special_freeze_count), 0);
  // The lower count must be flushed as part of the press, not just changed in memory; how many
  // flushes that takes is left open.
  EXPECT_GT(store().flush_count(), flushes);
  EXPECT_EQ(board->specials().freeze_count_label->string(), "0");
  settle();
  before = time_left();
  press(board->get_child_by_tag(classic_tags::kAddTime)->position());
  EXPECT_EQ(time_left(), before);
  EXPECT_EQ(newest_popup(), "Nothing there!");
  EXPECT_EQ(store().get_int(common::keys::classic_special_freeze_count), 0);
}

// With the timer off, add time is refused and keeps its count of 2, while trash works from a count
// of 0 and must leave it at 0, not -1.
TEST_F(ClassicSpecials, WithoutTheTimerTimeCannotBeAddedAndTrashIsFree) {
  play(2, 2, 0, true);
  press_button(classic_tags::kAddTime);
  EXPECT_EQ(newest_popup(), "Time is unlimited!");
  EXPECT_EQ(store().get_int(common::keys::classic_special_freeze_count), 2);
  press_button(classic_tags::kTrash);
  EXPECT_EQ(newest_popup(), "New tiles!");
  EXPECT_TRUE(s().bool_cl_trash_active);
  EXPECT_EQ(store().get_int(common::keys::classic_special_trash_count), 0);
}

// The second press falls inside the first replacement, so it may neither spend nor announce
// anything: 2 becomes 1, with one popup. Tile 3 is played first so that the trash also has a word
// to empty.
TEST_F(ClassicSpecials, TrashPressedTwiceSpendsOneAndDealsOneNewRack) {
  play(2, 2, 2);
  tap_tile(3);
  press(board->get_child_by_tag(classic_tags::kTrash)->position());
  wait(0.1);
  press(board->get_child_by_tag(classic_tags::kTrash)->position());
  EXPECT_EQ(store().get_int(common::keys::classic_special_trash_count), 1);
  EXPECT_EQ(board->specials().trash_count_label->string(), "1");
  EXPECT_EQ(popups().back(), "New tiles!");
  EXPECT_EQ(popups().size(), 1u);
  // While the rack is being replaced its tiles and commands take no touches.
  press(tile_at(5));
  press_button(classic_tags::kSort);
  // Zero covers two things: tile 3 has left the word, and the press on tile 5 put nothing in its
  // place.
  EXPECT_EQ(game().int_played_tiles, 0);
  // A replacement takes about 1.8 s: 0.21 sliding out, 0.5 to the redeal, 0.8 for sixteen drops
  // and 0.3 for the last fade.
  wait(2.0);
  EXPECT_FALSE(s().bool_cl_trash_active);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(tile(i)->position(), home(i + 1));
    EXPECT_EQ(tile(i)->opacity(), 255);
  }
  tap_tile(5);
  EXPECT_TRUE(game().tile_played[5]);
  expect_rack_consistent();
}

// The drop-in and the trash move the same sixteen tiles, so a trash in mid-drop must take over
// without losing or stranding one.
TEST_F(ClassicSpecials, ATrashWhileTheFirstRackDropsInStillEndsInAFullRack) {
  start();
  store().set_int(common::keys::classic_special_trash_count, 2);
  auto scene = Classic::create_scene();
  board = dynamic_cast<Classic*>(scene->get_child_by_tag(classic_tags::kScene));
  scene->remove_child_by_tag(classic_tags::kOverlay);
  show(scene);
  wait(0.3);  // a few tiles have dropped in, the rest have not
  // Guards the premise: once the drop-in is over, this would only repeat an ordinary trash.
  ASSERT_TRUE(board->is_scheduled("run_drop_animation"));
  const engine::Vec2 trash = board->get_child_by_tag(classic_tags::kTrash)->position();
  press(trash);
  wait(0.6);  // the first tiles have left, the others are on their way
  ASSERT_LT(s().int_tiles_removed, 16);
  EXPECT_TRUE(s().bool_cl_trash_active);
  press(trash);  // still the same trash: ignored
  wait(2.5);
  EXPECT_FALSE(s().bool_cl_trash_active);
  EXPECT_EQ(store().get_int(common::keys::classic_special_trash_count), 1);
  for (int i = 0; i < 16; ++i) {
    // Tiles that had not yet dropped in when the trash began must exist as well; the assert stops
    // before a null pointer is used.
    ASSERT_NE(tile(i), nullptr) << "tile " << i;
    EXPECT_EQ(tile(i)->position(), home(i + 1));
    EXPECT_EQ(tile(i)->opacity(), 255);
  }
  tap_tile(2);
  EXPECT_TRUE(game().tile_played[2]);
}

// While the timer runs, an empty count refuses the trash, unlike the free trash without it.
TEST_F(ClassicSpecials, TrashWithNoneLeftSaysNothingThere) {
  play(2, 2, 0);
  press_button(classic_tags::kTrash);
  EXPECT_EQ(newest_popup(), "Nothing there!");
  EXPECT_FALSE(s().bool_cl_trash_active);
}

// Touching down alone must not spend: the finger slides 300 units up before it lifts, so the count
// stays 2 and both sizes return to normal.
TEST_F(ClassicSpecials, ButtonsShrinkWhilePressedAndAReleaseOutsideDoesNothing) {
  play(2, 2, 2);
  engine::Node* add_time = board->get_child_by_tag(classic_tags::kAddTime);
  const int before = time_left();
  began(add_time->position());
  wait(0.2);
  EXPECT_FLOAT_EQ(add_time->scale(), s().scales.special_pressed);
  EXPECT_FLOAT_EQ(board->specials().freeze_count_label->scale(), 0.875f);
  const engine::Vec2 outside = add_time->position() + engine::Vec2{0, 300};
  moved(outside);
  ended(outside);
  wait(0.2);
  EXPECT_FLOAT_EQ(add_time->scale(), s().scales.special_normal);
  EXPECT_FLOAT_EQ(board->specials().freeze_count_label->scale(), 1.0f);
  EXPECT_EQ(store().get_int(common::keys::classic_special_freeze_count), 2);
  // The clock may run during the waits, so equality cannot be demanded; a wrongly added 1000 would
  // still lift the time above the first reading.
  EXPECT_GE(before, time_left());
}

TEST_F(ClassicSpecials, ShuffleMovesOnlyTheRackTilesAmongTheirOwnSlots) {
  play(2, 2, 2);
  for (int i : {2, 6, 9, 13}) tap_tile(i);
  const auto before = game().tile_position;
  // The twelve slots of the tiles left in the rack; the four word tiles keep theirs reserved, and
  // a shuffle must not hand those out.
  std::set<int> rack_slots;
  for (int i = 0; i < 16; ++i) {
    if (!game().tile_played[i]) rack_slots.insert(before[i]);
  }
  // A random shuffle may give back the same order, so a change is required only once over the
  // three rounds.
  bool changed = false;
  for (int round = 0; round < 3; ++round) {
    press_button(classic_tags::kShuffle);
    std::set<int> after;
    for (int i = 0; i < 16; ++i) {
      if (game().tile_played[i]) {
        EXPECT_EQ(game().tile_position[i], before[i]) << "word tile " << i;
      } else {
        after.insert(game().tile_position[i]);
        EXPECT_EQ(tile_at(i), home(game().tile_position[i]));
        changed = changed || game().tile_position[i] != before[i];
      }
    }
    // Equal sets show that no slot is lost or given twice: a duplicate would leave fewer than
    // twelve entries.
    EXPECT_EQ(after, rack_slots);
    expect_rack_consistent();
  }
  EXPECT_TRUE(changed);
  EXPECT_EQ(word_tiles(), (std::vector<int>{2, 6, 9, 13}));
}

TEST_F(ClassicSpecials, SortPutsTheSlotsInLetterOrderAndASecondSortChangesNothing) {
  play(2, 2, 2);
  set_rack("QUIBLOFTLYWORDSZ");
  tap_tile(0);
  press_button(classic_tags::kSort);
  const std::string sorted = letters_by_slot();
  // Q is in the word but is sorted along with the rest: its reserved slot becomes 9, and the two
  // Ls take 5 and 6.
  EXPECT_EQ(sorted, "BDFILLOOQRSTUWYZ");
  const auto positions = game().tile_position;
  // Equal letters keep their order: the first L (tile 4) before the second (tile 8).
  EXPECT_LT(positions[4], positions[8]);
  press_button(classic_tags::kSort);
  EXPECT_EQ(game().tile_position, positions);
  EXPECT_TRUE(game().tile_played[0]);  // the word tile keeps its place in the word
  for (int i = 1; i < 16; ++i) EXPECT_EQ(tile_at(i), home(game().tile_position[i]));
  expect_rack_consistent();
}

// Starting from zero makes each final count the number of awards of that kind, so dividing by 2000
// gives its share directly.
TEST_F(ClassicSpecials, AwardsSplitTwentyFiftyThirty) {
  play(0, 0, 0);
  const int awards = 2000;
  struct Kind {
    const char* key;
    const char* popup;
  };
  const Kind kinds[] = {{common::keys::classic_special_freeze_count, "Bonus 1x Add Time!"},
                        {common::keys::classic_special_hint_count, "Bonus 1x Hint!"},
                        {common::keys::classic_special_trash_count, "Bonus 1x Trash!"}};
  for (int i = 0; i < awards; ++i) {
    int before[3];
    for (int k = 0; k < 3; ++k) before[k] = store().get_int(kinds[k].key);
    board->specials().award_bonus("quiboftly_bonus_classic_special");
    // Exactly one count grows, announced in its own words.
    int grown = 0;
    for (int k = 0; k < 3; ++k) {
      const int delta = store().get_int(kinds[k].key) - before[k];
      grown += delta;
      if (delta == 1 && i < 100) {
        EXPECT_EQ(newest_popup(), kinds[k].popup);
      }
    }
    EXPECT_EQ(grown, 1);
  }
  const double freeze =
      store().get_int(common::keys::classic_special_freeze_count) / double(awards);
  const double hint = store().get_int(common::keys::classic_special_hint_count) / double(awards);
  const double trash = store().get_int(common::keys::classic_special_trash_count) / double(awards);
  // The expected counts are 400, 1000 and 600, each with a margin of 80. That is over three
  // standard deviations even for the hint, whose deviation is about 22, so chance alone rarely
  // fails this.
  EXPECT_NEAR(freeze, 0.20, 0.04);
  EXPECT_NEAR(hint, 0.50, 0.04);
  EXPECT_NEAR(trash, 0.30, 0.04);
  EXPECT_EQ(board->specials().freeze_count_label->string(),
            std::to_string(store().get_int(common::keys::classic_special_freeze_count)));
  // Only the Classic award kind counts.
  board->specials().award_bonus("something else");
  // The total still equals the 2000 valid awards, so the unknown kind added nothing to any count.
  EXPECT_EQ(store().get_int(common::keys::classic_special_freeze_count) +
                store().get_int(common::keys::classic_special_hint_count) +
                store().get_int(common::keys::classic_special_trash_count),
            awards);
}

}  // namespace
