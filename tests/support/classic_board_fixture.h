#pragma once
// A Classic board on stage, driven by raw touches on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board_fixture_helpers.h"
#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "classic/classic_state.h"
#include "common/settings_keys.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"

using namespace classic;

class ClassicBoardFixture : public TouchFixture {
 protected:
  enum class With { BoardOnly, PlayingOverlay };

  // Starts the game on `frame` and puts a new Classic scene on stage. Board only: the overlay is
  // taken off so that its menus do not take the touches. Playing overlay: the overlay's play button
  // is pressed and the clock given plenty of time. Settings written by `before_board` are what the
  // board reads.
  Classic* show_board(engine::Size frame = {1280, 720}, With with = With::BoardOnly,
                      const std::function<void()>& before_board = {}) {
    start(frame);
    if (before_board) before_board();
    auto scene = Classic::create_scene();
    board = dynamic_cast<Classic*>(scene->get_child_by_tag(classic_tags::kScene));
    if (with == With::BoardOnly) scene->remove_child_by_tag(classic_tags::kOverlay);
    show(scene);
    wait(1.2);  // the rack has dropped in
    if (with == With::PlayingOverlay) start_playing();
    return board;
  }

  void start_playing() {
    overlay = dynamic_cast<ClassicOverlay*>(scene()->get_child_by_tag(classic_tags::kOverlay));
    ASSERT_NE(overlay, nullptr);
    engine::Node* play = overlay->get_child_by_tag(common::OverlayButtons::kButtonPlayTag);
    ASSERT_NE(play, nullptr);
    press(play->position());
    wait(1.0);
    ASSERT_TRUE(round().game_has_started);
    round().time_remaining = 600000;
  }

  ClassicState& s() { return board->state(); }
  // The rules of the shown board's game.
  ClassicGame& game() { return board->game(); }
  // The round of the board's own scene, right also while a fade makes another scene the running
  // one; a board shown without its overlay has none (the test fails and reads a spare).
  common::RoundStats& round() {
    if (ClassicOverlay* o = board ? board->overlay() : nullptr) return o->round();
    ADD_FAILURE() << "the board has no overlay";
    static common::RoundStats spare;
    return spare;
  }
  common::OverlayState& hud_state() {
    if (ClassicOverlay* o = board ? board->overlay() : nullptr) return o->overlay_state();
    ADD_FAILURE() << "the board has no overlay";
    static common::OverlayState spare;
    return spare;
  }
  // Lets every slide finish.
  void settle() { wait(0.5); }
  void drop_all_tiles_and_settle() {
    board->tiles().drop_all_tiles();
    settle();
  }

  engine::Sprite* tile(int index) const {
    return dynamic_cast<engine::Sprite*>(board->get_child_by_tag(kTileTagBase + index));
  }
  engine::Vec2 tile_at(int index) const { return tile(index)->position(); }
  engine::Vec2 home(int slot) { return s().tile_home_coordinates[slot - 1]; }
  int in_slot(int slot) { return game().tile_in_slot(slot); }

  void tap_tile(int index) {
    press(tile_at(index));
    settle();
  }
  // Touches the tile, moves the finger through `path` (one event per point) and lifts it at the
  // last point.
  void drag_tile(int index, const std::vector<engine::Vec2>& path) {
    const engine::Vec2 from = tile_at(index);
    began(from);
    for (const engine::Vec2& p : path) {
      moved(p);
      wait(1.0 / 60);
    }
    ended(path.back());
    settle();
  }
  // Points from a to b (b included), `n` of them, evenly spaced.
  static std::vector<engine::Vec2> line(engine::Vec2 a, engine::Vec2 b, int n) {
    std::vector<engine::Vec2> points;
    for (int i = 1; i <= n; ++i) points.push_back(a + (b - a) * (static_cast<float>(i) / n));
    return points;
  }
  void press_button(int tag) {
    press_button_now(tag);
    settle();
  }
  // Presses a board button and lets no time pass.
  void press_button_now(int tag) { press(board->get_child_by_tag(tag)->position()); }

  // Tags of the word in word order.
  std::vector<int> word_tags() {
    return std::vector<int>(game().played_tags.begin(),
                            game().played_tags.begin() + game().int_played_tiles);
  }
  // Tile indices (0..15) of the word in word order.
  std::vector<int> word_tiles() {
    std::vector<int> tiles;
    for (int tag : word_tags()) tiles.push_back(tag - kTileTagBase);
    return tiles;
  }

  // Gives the rack these sixteen letters (tile order) with their pictures.
  void set_rack(const std::string& letters) {
    ASSERT_EQ(letters.size(), 16u);
    for (int i = 0; i < 16; ++i) {
      game().tile_letter[i] = std::string(1, letters[i]);
      tile(i)->set_sprite_frame(game().tile_letter[i] + ".png");
    }
  }
  // Taps the tiles that spell `word` (uppercase letters, the lowest-numbered free tile for each).
  void spell(const std::string& word) {
    std::vector<bool> used(16, false);
    for (char c : word) {
      int chosen = -1;
      for (int i = 0; i < 16 && chosen < 0; ++i) {
        if (!used[i] && !game().tile_played[i] && game().tile_letter[i] == std::string(1, c)) chosen = i;
      }
      ASSERT_GE(chosen, 0) << "no free tile for " << c;
      used[chosen] = true;
      press(tile_at(chosen));
    }
    settle();
  }
  void submit() { press(board->get_child_by_tag(classic_tags::kSubmit)->position()); }

  // Texts of the popups in the overlay, oldest first (the newest is centred, older ones further
  // left).
  std::vector<std::string> popups() const { return popup_texts(overlay); }
  std::string newest_popup() const {
    auto all = popups();
    return all.empty() ? std::string() : all.back();
  }
  int time_left() { return round().time_remaining; }
  int overlay_score() { return round().current_score; }

  // The rack's standing rules: slots are a permutation of 1..16, and the word lists exactly the
  // tiles flagged as played, in its first entries, with zeros after.
  void expect_rack_consistent() {
    std::set<int> slots(game().tile_position.begin(), game().tile_position.end());
    EXPECT_EQ(slots.size(), 16u);
    EXPECT_EQ(*slots.begin(), 1);
    EXPECT_EQ(*slots.rbegin(), 16);
    const int n = game().int_played_tiles;
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 16);
    std::set<int> in_word;
    for (int i = 0; i < n; ++i) {
      const int index = game().played_tags[i] - kTileTagBase;
      ASSERT_GE(index, 0);
      ASSERT_LT(index, 16);
      EXPECT_TRUE(game().tile_played[index]) << "tile " << index;
      in_word.insert(index);
    }
    EXPECT_EQ(static_cast<int>(in_word.size()), n) << "a tile is twice in the word";
    for (int i = n; i < 17; ++i) EXPECT_EQ(game().played_tags[i], 0) << "entry " << i;
    EXPECT_EQ(std::count(game().tile_played.begin(), game().tile_played.end(), true), n);
  }

  // The rack as the player must find it once everything has settled: the standing rules, and
  // every tile fully shown at its resting scale, in its home slot or its word slot, showing the
  // picture of the letter the game judges it by.
  void expect_rack_at_rest() {
    expect_rack_consistent();
    for (int i = 0; i < 16; ++i) {
      SCOPED_TRACE(testing::Message() << "tile " << i);
      engine::Sprite* t = tile(i);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->opacity(), 255);
      EXPECT_FLOAT_EQ(t->scale(), s().scales.tile);
      EXPECT_EQ(t->image_name(), game().tile_letter[i] + ".png");
      if (!game().tile_played[i]) {
        EXPECT_EQ(t->position(), home(game().tile_position[i]));
      }
      EXPECT_FALSE(s().tile_is_moving[i]);
    }
    for (int i = 0; i < game().int_played_tiles; ++i) {
      EXPECT_EQ(tile_at(game().played_tags[i] - kTileTagBase), s().tile_away_coordinates[i])
          << "word slot " << i;
    }
  }

  Classic* board = nullptr;
  ClassicOverlay* overlay = nullptr;
};
