#pragma once
// The row of five buttons under the Discover rack: the time, hint and pass specials with their
// counts, Shuffle and Sort. What the buttons and the specials do sits here; the
// board owns one, made with it, and lends it itself to draw on and to act on the tiles.
#include <memory>
#include <vector>

#include <string>

#include "common/board_pieces.h"
#include "discover/discover_game.h"
#include "discover/discover_state.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace discover {

class Discover;

class DiscoverSpecials {
 public:
  explicit DiscoverSpecials(Discover& board) : board_(board) {}

  // Makes the five buttons and, in a timed game, their counts, transparent, in their row; returns
  // the row's columns, so the commands stand beside it.
  common::ButtonColumns add(double w_submit, double w_clear);
  // A new game's counts on the labels.
  void show_counts();
  // The buttons, and the counts at their dimmed opacity, appear with the rack.
  void show();
  // The five become buttons, the hint first; they take no touch while a soft restart runs.
  void add_special_listeners();
  // What a tap on the button with `tag` does; nothing once the game is over.
  void act(int tag);
  void get_hint();
  // The pass special: refused during a clear; accepted when the next word is ready or the word is
  // the last of a spent rack (a soft restart then follows the fade-out).
  void pass_word();
  // The count label of a special button; nullptr for Shuffle, Sort and with the timer disabled.
  engine::Label* special_count_label(const engine::Node* button) const;
  // The count label of a special, nullptr with the timer disabled.
  engine::Label* count_label(Special special) const;

  engine::Sprite* button_time = nullptr;
  engine::Sprite* button_hint = nullptr;
  engine::Sprite* button_pass = nullptr;
  engine::Sprite* button_shuffle = nullptr;
  engine::Sprite* button_sort = nullptr;
  engine::Label* label_time_count = nullptr;
  engine::Label* label_hint_count = nullptr;
  engine::Label* label_pass_count = nullptr;

 private:
  engine::Label* add_count_label(int amount, const engine::Sprite* button);

  Discover& board_;
  std::vector<std::unique_ptr<engine::Button>> buttons_;
};

// A button of the row under the rack or beside it: at its resting scale, transparent until the
// rack shows.
engine::SpritePtr row_button(const char* picture, const DiscoverState& state);

}  // namespace discover
