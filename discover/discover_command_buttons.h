#pragma once
// The two commands beside the Discover rack, Submit and Clear, and what they do. Submit gives the slots' letters to the game and shows its outcome; misplaced tiles
// flash. The board owns one, made with it, and lends it itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace discover {

class Discover;

class DiscoverCommandButtons {
 public:
  explicit DiscoverCommandButtons(Discover& board) : board_(board) {}

  // Submit and Clear become buttons; they take no touch while a soft restart runs, and a press
  // held across one, or across the end of the game, does nothing.
  void add_command_listeners();
  // Submit: the model judges the slots' letters; the board shows the outcome, flashes the
  // misplaced tiles and clears the word once found.
  bool play_word();
  void flash_tile(int slot, const std::string& letter, const std::string& kind);

  engine::Sprite* button_submit = nullptr;
  engine::Sprite* button_clear = nullptr;

 private:
  void submit();
  void clear();

  Discover& board_;
  std::vector<std::unique_ptr<engine::Button>> buttons_;
};

}  // namespace discover
