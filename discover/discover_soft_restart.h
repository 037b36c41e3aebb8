#pragma once
// The Discover soft restart: a new rack when the current one is spent. The old tiles slide off,
// the loading picture shows while the worker finds the new rack's first word, and the new rack
// drops in; racks on which nothing is found are dealt again, up to a limit that ends the game.
// The clock is held from the start until the new word's placeholders have dropped in. The board
// owns one, made with it; the steps run on the board.
#include "engine/node.h"

namespace discover {

class Discover;

class DiscoverSoftRestart {
 public:
  explicit DiscoverSoftRestart(Discover& board) : board_(board) {}

  void soft_restart();
  void remove_all_tiles();
  void callback_for_remove_tiles(engine::Node* node);
  void loading_for_soft_restart();
  void end_loading_for_soft_restart(float dt);
  void end_soft_restart();

 private:
  // The new rack gave the worker no word at all: deal another; the game ends when racks in a
  // row give nothing.
  void deal_again_after_barren_soft_restart();
  // A new rack and its first searches: the failure record cleared, the tiles drawn, the search
  // started at once and kept going.
  void deal_new_rack();

  Discover& board_;
};

}  // namespace discover
