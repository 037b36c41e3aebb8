// The "Reduce motion" option on the Classic board: every slide and shake leaves the tiles at their
// end places at once and lasts exactly as long as it would have moving.
#include <functional>
#include <random>
#include <vector>

#include "support/classic_board_fixture.h"

namespace {

using engine::Vec2;

class ClassicReducedMotion : public ClassicBoardFixture {
 protected:
  Classic* board_with(bool reduced) {
    // One board per data folder: the previous one goes first.
    runtime.reset();
    return show_board({1280, 720}, With::BoardOnly, [this, reduced] {
      store().set_bool(common::keys::options_reduce_motion, reduced);
    });
  }
  // Where the tiles and the word area stand.
  std::vector<Vec2> places() {
    std::vector<Vec2> out;
    for (int i = 0; i < 16; ++i) out.push_back(tile(i) ? tile_at(i) : Vec2{-1, -1});
    out.push_back(board->play_area()->position());
    return out;
  }
  bool all_still() {
    for (int i = 0; i < 16; ++i)
      if (tile(i) && tile(i)->number_of_running_actions() > 0) return false;
    return board->play_area()->number_of_running_actions() == 0;
  }
};

struct Motion {
  const char* name;
  // Brings the board to where the motion starts (time may pass).
  std::function<void()> before;
  // Starts the motion; no time passes.
  std::function<void()> start;
  // The rack is swept away: its tiles stand at the rack's exits, not where the next rack rests.
  bool rack_leaves = false;
};

TEST_F(ClassicReducedMotion, EachMotionEndsAtOnceAndLastsAsLong) {
  const Motion motions[] = {
      {"a tap lays a tile in the word", [] {},
       [this] { press(tile_at(in_slot(3))); }},
      {"a tap sends a word tile home",
       [this] {
         for (int slot : {1, 2, 3}) tap_tile(in_slot(slot));
       },
       [this] { press(tile_at(word_tiles()[1])); }},
      {"a tile let go short of the word goes home", [] {},
       [this] {
         const Vec2 from = tile_at(in_slot(9));
         began(from);
         // Below the rack, clear of every slot.
         moved(from + Vec2{200, -80});
         ended(from + Vec2{200, -80});
       }},
      {"clear sends the word home",
       [this] {
         for (int slot : {1, 5, 12}) tap_tile(in_slot(slot));
       },
       [this] { press_button_now(classic_tags::kClear); }},
      {"shuffle", [] {}, [this] { press_button_now(classic_tags::kShuffle); }},
      {"sort",
       [this] {
         press_button_now(classic_tags::kShuffle);
         settle();
       },
       [this] { press_button_now(classic_tags::kSort); }},
      {"a letter no tile shows shakes the word area", [] {},
       [this] { board->show_letter_unavailable(); }},
      {"the rack slides away", [] {}, [this] { board->remove_all_tiles(); }, true},
  };
  for (const Motion& m : motions) {
    SCOPED_TRACE(m.name);
    // Frames from the start of the motion until nothing moves, and where everything then stands.
    std::vector<int> frames_taken;
    std::vector<std::vector<Vec2>> ends;
    for (bool reduced : {false, true}) {
      SCOPED_TRACE(reduced ? "reduced" : "moving");
      board_with(reduced);
      m.before();
      settle();
      const Vec2 area_home = board->play_area()->position();
      m.start();
      // The step in which the motion starts (a touch's own step has run already).
      step(0);
      const std::vector<Vec2> at_start = places();
      int frames = 0;
      bool stood_still = true;
      while (!all_still() && frames < 300) {
        wait(1.0 / 60);
        ++frames;
        // Tiles of a rack swept away leave the board one by one: those still there must not move.
        const std::vector<Vec2> now = places();
        for (size_t i = 0; i < now.size() && !all_still(); ++i)
          if (now[i] != at_start[i] && now[i] != Vec2{-1, -1}) stood_still = false;
        if (board->play_area()->position() != area_home) stood_still = false;
      }
      EXPECT_TRUE(all_still());
      if (reduced) {
        EXPECT_TRUE(stood_still) << "nothing moves after the step that starts the motion";
        if (m.rack_leaves) {
          for (int i = 0; i < 16; ++i) {
            if (tile(i)) {
              EXPECT_NE(at_start[static_cast<size_t>(i)], home(game().tile_position[i]));
            }
          }
        } else {
          EXPECT_EQ(places(), at_start) << "the end places are taken at once";
        }
      }
      frames_taken.push_back(frames);
      ends.push_back(places());
      expect_rack_consistent();
    }
    ASSERT_EQ(frames_taken.size(), 2u);
    EXPECT_GT(frames_taken[0], 1);
    EXPECT_EQ(frames_taken[0], frames_taken[1]) << "the motion lasts as long either way";
    EXPECT_EQ(ends[0], ends[1]) << "both end in the same places";
  }
}

// The rack's own rules hold with reduced motion through any run of taps and drags, and every tile
// comes to rest where the rules put it.
TEST_F(ClassicReducedMotion, AnySequenceOfTapsAndDragsKeepsTheRackConsistent) {
  board_with(true);
  std::mt19937 gen(20270105);
  for (int op = 0; op < 80; ++op) {
    SCOPED_TRACE(testing::Message() << "operation " << op);
    const int index = static_cast<int>(gen() % 16);
    switch (gen() % 3) {
      case 0:
        tap_tile(index);
        break;
      case 1: {
        const int slot = static_cast<int>(gen() % 16) + 1;
        drag_tile(index, line(tile_at(index), home(slot), 1 + static_cast<int>(gen() % 12)));
        break;
      }
      default:
        if (game().int_played_tiles > 0) {
          const int slot = static_cast<int>(gen() % game().int_played_tiles);
          drag_tile(index, line(tile_at(index), s().tile_away_coordinates[slot],
                                1 + static_cast<int>(gen() % 12)));
        }
        break;
    }
    expect_rack_at_rest();
    for (int i = 0; i < game().int_played_tiles; ++i)
      EXPECT_EQ(tile_at(word_tiles()[i]), s().tile_away_coordinates[i]) << "word slot " << i;
    if (HasFailure()) break;
  }
}

}  // namespace
