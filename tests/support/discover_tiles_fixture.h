#pragma once
// A Discover game in play with a pinned rack and hidden words, and the touches that move tiles:
// taps, drags in straight jumps or along a path, the command buttons.
#include <string>
#include <vector>

#include "discover_board_fixture.h"

class DiscoverTilesFixture : public DiscoverBoardFixture {
 protected:
  static constexpr int kTag = discover::kTileTagBase;

  // A board on the 1280x720 frame, a game on `difficulty` with this rack (tile order) and words.
  void play(const std::string& rack, const std::vector<std::string>& words,
            const std::string& difficulty = "easy") {
    // One game per data folder: the previous one ends first.
    runtime.reset();
    show_board();
    start_game(difficulty, rack, words);
  }

  void cancelled(engine::Vec2 p) {
    engine::Director::instance().queue_touch_cancelled(p);
    step(0);
  }
  // Lets every slide and shake finish.
  void settle() { wait(0.6); }

  engine::Vec2 at(int index) const { return tile(index)->position(); }
  engine::Vec2 home(int position) { return s().tile_home_coordinates_hangman[position - 1]; }
  engine::Vec2 slot(int i) { return s().tile_away_coordinates_hangman[i]; }
  // The tile (index) in slot i, -1 when the slot is empty.
  int in_slot(int i) {
    const int tag = s().tile_position_play_area[i];
    return tag >= kTag ? tag - kTag : -1;
  }
  // The tile (index) at rack position p.
  int at_position(int p) {
    for (int k = 0; k < 16; ++k) {
      if (s().tile_position_hm[k] == p) return k;
    }
    return -1;
  }
  // For each slot of the current word, the tile in it (-1 when empty).
  std::vector<int> slots() {
    std::vector<int> tiles;
    for (int i = 0; i < static_cast<int>(discover::current_hidden_word(s()).size()); ++i)
      tiles.push_back(in_slot(i));
    return tiles;
  }

  // A tap on tile `index` where it stands, then the slides settle.
  void tap_tile(int index) {
    press(at(index));
    settle();
  }
  // Touches tile `index`, moves the finger to each point in turn (one event each) and lifts it at
  // the last; then the slides settle.
  void drag_tile(int index, const std::vector<engine::Vec2>& path) {
    began(at(index));
    for (const engine::Vec2& p : path) moved(p);
    ended(path.back());
    settle();
  }
  void drag_tile(int index, engine::Vec2 to) { drag_tile(index, std::vector<engine::Vec2>{to}); }
  // Taps, for each letter, the first tile of the rack (index order) that shows it and is free.
  void spell(const std::string& letters) {
    for (char c : letters) {
      int chosen = -1;
      for (int k = 0; k < 16 && chosen < 0; ++k) {
        if (!s().tile_played_hm[k] && s().tile_letter_hm[k] == std::string(1, c)) chosen = k;
      }
      ASSERT_GE(chosen, 0) << "no free tile shows " << c;
      press(at(chosen));
    }
    settle();
  }
  void press_button(int tag) {
    press(button(tag));
    settle();
  }

  // Every tile at rest: placed tiles on their slots, the others home, all at the tile scale,
  // fully shown and below anything under a finger; the bookkeeping agrees with itself.
  void expect_tiles_at_rest() {
    int placed = 0;
    std::vector<bool> position_used(17, false);
    for (int k = 0; k < 16; ++k) {
      SCOPED_TRACE(testing::Message() << "tile " << k);
      const int p = s().tile_position_hm[k];
      ASSERT_TRUE(p >= 1 && p <= 16);
      EXPECT_FALSE(position_used[p]) << "position " << p << " twice";
      position_used[p] = true;
      engine::Sprite* t = tile(k);
      if (s().tile_played_hm[k]) {
        ++placed;
        int found = -1;
        for (int i = 0; i < 16; ++i) {
          if (s().tile_position_play_area[i] == kTag + k) found = i;
        }
        ASSERT_GE(found, 0) << "placed but in no slot";
        EXPECT_EQ(t->position(), slot(found));
      } else {
        EXPECT_EQ(t->position(), home(p));
      }
      EXPECT_FLOAT_EQ(t->scale(), s().scales.tile);
      EXPECT_EQ(t->opacity(), 255);
      // Above the placeholders when placed; a rack tile never touched still has its first z.
      if (s().tile_played_hm[k]) {
        EXPECT_EQ(t->local_z_order(), 10);
      } else {
        EXPECT_LE(t->local_z_order(), 10);
      }
      EXPECT_FALSE(s().tile_is_moving_hm[k]);
    }
    EXPECT_EQ(s().int_played_tiles_hm, placed);
    int filled = 0;
    for (int i = 0; i < 16; ++i) filled += s().tile_position_play_area[i] >= kTag;
    EXPECT_EQ(filled, placed);
  }
};
