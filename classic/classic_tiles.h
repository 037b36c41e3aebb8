#pragma once
// The Classic rack's tiles: their listener, the taps and drags between the rack and the word, the
// slides between home and word slots, the hint's highlight on their faces, and what Clear,
// Shuffle and Sort do to them. The board owns one, made with it, and lends it itself: the tiles
// are its children and the game and state are its own.
#include <string>

#include "classic/classic_game.h"
#include "classic/classic_state.h"
#include "engine/touch.h"

namespace classic {

class Classic;

class ClassicTiles {
 public:
  explicit ClassicTiles(Classic& board) : board_(board) {}

  // One listener on the first tile of a new rack, its clones on the others.
  void create_listeners_for_tiles();
  bool on_tile_touch_began(const engine::Touch& touch, engine::Node* tile);
  void on_tile_touch_moved(const engine::Touch& touch, engine::Node* tile);
  void on_tile_touch_ended(const engine::Touch& touch, engine::Node* tile);
  void on_tile_touch_cancelled(const engine::Touch& touch, engine::Node* tile);
  void play_tile(int tag, bool keep_in_place);
  void unplay_tile(int tag, bool keep_in_place);
  void return_tile_home(int tag);
  void move_played_tiles_to_away_coordinates(int tag, bool skip_tag);
  void move_unplayed_tiles_to_home_coordinates(int tag);
  void moveFinished(engine::Node* tile);
  void drop_all_tiles();
  bool shuffle_unplayed_tiles();
  bool sort_tiles_alphabetically();

  // The hint's letters on their tiles, each rack tile used once.
  void highlight_hint(const std::string& word);
  void highlight_tile(int index);
  void reset_highlighted_tiles();

  engine::TouchListenerPtr tile_listener;

 private:
  ClassicGame& game() const;
  ClassicState& state() const;

  Classic& board_;
};

}  // namespace classic
