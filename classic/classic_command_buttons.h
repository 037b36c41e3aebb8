#pragma once
// The two commands beside the Classic rack, Submit and Clear, and what they do. Submit gives the word in the play area to the game and shows what came of it. The
// board owns one, made with it, and lends it itself.
#include <memory>
#include <vector>

#include "engine/button.h"

namespace classic {

class Classic;

class ClassicCommandButtons {
 public:
  explicit ClassicCommandButtons(Classic& board) : board_(board) {}

  // Submit and Clear become buttons.
  void add_command_listeners();
  bool play_word();

 private:
  Classic& board_;
  std::vector<std::unique_ptr<engine::Button>> buttons_;
};

}  // namespace classic
