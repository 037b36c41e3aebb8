#pragma once
// The two commands beside the Discover rack, Submit and Clear: their listener, their handlers and
// what they do. Submit gives the slots' letters to the game and shows its outcome; misplaced tiles
// flash. The board owns one, made with it, and lends it itself.
#include <string>

#include "engine/sprite.h"
#include "engine/touch.h"

namespace discover {

class Discover;

class DiscoverCommandButtons {
 public:
  explicit DiscoverCommandButtons(Discover& board) : board_(board) {}

  void add_command_listeners();
  bool on_command_touch_began(const engine::Touch& touch, engine::Node* button);
  void on_command_touch_moved(const engine::Touch& touch, engine::Node* button);
  void on_command_touch_ended(const engine::Touch& touch, engine::Node* button);
  // A press the engine takes away only restores the button's scale.
  void on_command_touch_cancelled(const engine::Touch& touch, engine::Node* button);
  // Submit: the model judges the slots' letters; the board shows the outcome, flashes the
  // misplaced tiles and clears the word once found.
  bool play_word();
  void flash_tile(int slot, const std::string& letter, const std::string& kind);

  engine::Sprite* button_submit = nullptr;
  engine::Sprite* button_clear = nullptr;
  engine::TouchListenerPtr commands_listener;

 private:
  Discover& board_;
};

}  // namespace discover
