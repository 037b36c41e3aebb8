// The "Reduce motion" option on the Discover board: every slide and shake leaves the tiles at
// their end places at once and lasts exactly as long as it would have moving.
#include <functional>
#include <vector>

#include "discover/discover_soft_restart.h"
#include "support/discover_tiles_fixture.h"

namespace {

using engine::Vec2;
namespace tags = discover::tags;

constexpr const char* kRack = "ABDEFGHIJKLMNOPR";
constexpr Vec2 kGone{-1, -1};

class DiscoverReducedMotion : public DiscoverTilesFixture {
 protected:
  void play_with(bool reduced) {
    runtime.reset();
    show_board({1280, 720}, Words::FromTest, [this, reduced] {
      store().set_bool(common::keys::options_reduce_motion, reduced);
    });
    start_game("easy", kRack, {"abqde"});
  }
  std::vector<Vec2> places() {
    std::vector<Vec2> out;
    for (int k = 0; k < 16; ++k) out.push_back(tile(k) ? at(k) : kGone);
    return out;
  }
  bool all_still() {
    for (int k = 0; k < 16; ++k)
      if (tile(k) && tile(k)->number_of_running_actions() > 0) return false;
    return true;
  }
};

struct Motion {
  const char* name;
  std::function<void()> before;
  // Starts the motion; no time passes.
  std::function<void()> start;
  // The rack is swept away: its tiles stand at the rack's exits, off their homes.
  bool rack_leaves = false;
};

TEST_F(DiscoverReducedMotion, EachMotionEndsAtOnceAndLastsAsLong) {
  const Motion motions[] = {
      {"a tap lays a tile in a slot", [] {}, [this] { press(at(1)); }},
      {"a tap sends a placed tile home",
       [this] {
         for (int k : {0, 1, 2}) tap_tile(k);
       },
       [this] { press(at(1)); }},
      {"a tile let go below the border goes home", [] {},
       [this] {
         const Vec2 from = at(9);
         began(from);
         moved(from + Vec2{200, -80});
         ended(from + Vec2{200, -80});
       }},
      {"clear sends the placed tiles home",
       [this] {
         for (int k : {0, 3, 2}) tap_tile(k);
       },
       [this] { press(button(tags::kClear)); }},
      {"sort", [this] { press_button(tags::kShuffle); },
       [this] { board->tiles().sort_tiles_alphabetically(); }},
      {"a tap with no blank free shakes the tile at home",
       [this] {
         for (int k : {0, 1, 2, 3}) tap_tile(k);
       },
       [this] { press(at(9)); }},
      {"a wrong letter shakes in its slot",
       [this] {
         for (int k : {0, 1, 2, 3}) tap_tile(k);
       },
       [this] { board->tiles().wrong_letter_animation(kTag + in_slot(1), 1); }},
      {"the rack slides off for a soft restart", [] {},
       [this] { board->soft_restarter().soft_restart(); }, true},
  };
  for (const Motion& m : motions) {
    SCOPED_TRACE(m.name);
    std::vector<int> frames_taken;
    std::vector<std::vector<Vec2>> ends;
    for (bool reduced : {false, true}) {
      SCOPED_TRACE(reduced ? "reduced" : "moving");
      play_with(reduced);
      m.before();
      settle();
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
        for (size_t k = 0; k < now.size() && !all_still(); ++k)
          if (now[k] != at_start[k] && now[k] != kGone) stood_still = false;
      }
      EXPECT_TRUE(all_still());
      if (reduced) {
        EXPECT_TRUE(stood_still) << "nothing moves after the step that starts the motion";
        if (m.rack_leaves) {
          for (int k = 0; k < 16; ++k) {
            EXPECT_NE(at_start[static_cast<size_t>(k)], home(s().tile_position_hm[k]))
                << "tile " << k;
          }
        } else {
          EXPECT_EQ(places(), at_start) << "the end places are taken at once";
        }
      }
      frames_taken.push_back(frames);
      ends.push_back(places());
      if (!m.rack_leaves) {
        settle();
        expect_tiles_at_rest();
      }
    }
    ASSERT_EQ(frames_taken.size(), 2u);
    EXPECT_GT(frames_taken[0], 1);
    EXPECT_EQ(frames_taken[0], frames_taken[1]) << "the motion lasts as long either way";
    EXPECT_EQ(ends[0], ends[1]) << "both end in the same places";
    if (HasFailure()) return;
  }
}

}  // namespace
