#pragma once
// The two commands beside the Classic rack, Submit and Clear: their listener, their handlers and
// what they do. Submit gives the word in the play area to the game and shows what came of it. The
// board owns one, made with it, and lends it itself.
#include "engine/touch.h"

namespace classic {

class Classic;

class ClassicCommandButtons {
 public:
  explicit ClassicCommandButtons(Classic& board) : board_(board) {}

  // One listener on Submit, its clone on Clear.
  void add_command_listeners();
  bool onPlayDropTouchBegan(const engine::Touch& touch, engine::Node* button);
  void onPlayDropTouchMoved(const engine::Touch& touch, engine::Node* button);
  void onPlayDropTouchEnded(const engine::Touch& touch, engine::Node* button);
  void onPlayDropTouchCancelled(const engine::Touch& touch, engine::Node* button);
  bool play_word();

  engine::TouchListenerPtr command_listener;

 private:
  void restore_button_scale(engine::Node* button);

  Classic& board_;
};

}  // namespace classic
