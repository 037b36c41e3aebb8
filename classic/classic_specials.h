#pragma once
// The row of five buttons under the Classic rack: the add-time, hint and trash specials with their
// counts, Shuffle and Sort. What they do, the special award and what the board
// shows of the model's answer sit here; the board owns one, made with it, and lends it itself to
// draw on and to act on the rack.
#include <memory>
#include <string>
#include <vector>

#include "classic/classic_game.h"
#include "classic/classic_state.h"
#include "common/board_pieces.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace classic {

class Classic;

class ClassicSpecials {
 public:
  explicit ClassicSpecials(Classic& board) : board_(board) {}

  // Makes the five buttons and, in a timed game, their counts, in their row; returns the row's
  // columns, so the commands stand beside it.
  common::ButtonColumns add(double w_submit, double w_clear);
  // The five become buttons, the hint first.
  void add_special_listeners();
  // The special earned every 3000 points; acts only on `kClassicSpecialAwardKind`.
  void award_bonus(const std::string& kind);
  // A special's new count, stored at once and shown on its label.
  void store_special(const StoredCount& stored);

  engine::Label* freeze_count_label = nullptr;
  engine::Label* hint_count_label = nullptr;
  engine::Label* trash_count_label = nullptr;

 private:
  // What a tap on the button with `tag` does.
  void act(int tag);
  engine::Label* add_count_label(int count, engine::Vec2 at);
  // The count label of a special button; nullptr for Shuffle, Sort and with the timer disabled.
  engine::Label* count_label(const engine::Node* button) const;
  // What a special did: the stored count, the trash, the highlight, the seconds and popups.
  void show_special(const SpecialOutcome& out);

  Classic& board_;
  std::vector<std::unique_ptr<engine::Button>> buttons_;
};

// A button of the row under the rack or beside it, at its resting scale.
engine::SpritePtr row_button(const char* picture, const ClassicState& state);

}  // namespace classic
