#pragma once
// The Discover rack's tiles: their listener, the taps and drags between the rack and the blank
// slots, their slides and shakes, and what Clear, Shuffle and Sort do to them. The board owns
// one, made with it, and lends it itself: the tiles are its children and the state is its own.
#include <array>

#include "discover/discover_state.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace discover {

class Discover;

class DiscoverTiles {
 public:
  explicit DiscoverTiles(Discover& board) : board_(board) {}

  // One listener on the first tile of a new rack, its clones on the others.
  void create_listeners_for_tiles();
  bool on_tile_touch_began(const engine::Touch& touch, engine::Node* tile);
  void on_tile_touch_moved(const engine::Touch& touch, engine::Node* tile);
  void on_tile_touch_ended(const engine::Touch& touch, engine::Node* tile);
  // A touch the engine takes away: the tile goes back to where the state says it belongs.
  void on_tile_touch_cancelled(const engine::Touch& touch, engine::Node* tile);

  void play_tile(int tag, int slot, bool skip);
  void unplay_tile(int tag, int slot, bool stay);
  // What a tap on the tile with this tag does (also for the keyboard): a rack tile goes to the
  // leftmost free blank slot, or shakes at home when every blank slot is filled; a placed tile
  // goes home. Tiles not shown yet (dropping in, or during a soft restart) are left alone.
  void tap_tile(int tag);
  // The placed tile with this tag leaves its slot and slides home; the other placed tiles stay.
  void send_tile_home(int tag);
  // Takes every placed tile out of its slot and sends it home (flashed ones and the others).
  void send_placed_tiles_home();
  // The leftmost blank slot of the current word that holds no tile, -1 when none (also while
  // the word is not open: before its placeholders show, and while it clears).
  int leftmost_free_slot() const;
  // True when tile `index` is part of the rack in play: it has begun to drop in and is not
  // leaving or waiting for a soft restart's new word.
  bool tile_shown(int index) const;

  void return_tile_home(int tag);
  void tile_settled(engine::Node* node);
  void moveFinished(engine::Node* node);
  void move_played_tiles_to_away_coordinates(int tag, bool skip);
  void move_unplayed_tiles_to_home_coordinates(int except_tag);
  void play_unavailable(int tag);
  void drop_all_tiles(bool flag);
  void shuffle_unplayed_tiles();
  void sort_tiles_alphabetically();
  void wrong_letter_animation(int tag, int slot);
  void wrong_letter_animation_finished(engine::Node* node);

  float drag_distance_x = 0;
  float drag_distance_y = 0;
  engine::TouchListenerPtr tiles_listener;

 private:
  // Stops a tile's actions; a drop-in fade or a shake cut short is finished at once.
  void halt_tile(engine::Sprite* tile);

  Discover& board_;
  // The tile under the finger, `kNoTileTag` when none.
  int touched_tag_ = kNoTileTag;
  // By tile: 1 + the slot whose placeholder its shake hides, 0 when it is not shaking.
  std::array<int, kMaxTiles> shaking_slot_{};
};

}  // namespace discover
