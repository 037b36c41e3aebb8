#pragma once
// The row of five buttons under the Classic rack: the add-time, hint and trash specials with their
// counts, Shuffle and Sort. Their listener, their handlers, the special award and what the board
// shows of the model's answer sit here; the board owns one, made with it, and lends it itself to
// draw on and to act on the rack.
#include <string>

#include "classic/classic_game.h"
#include "classic/classic_state.h"
#include "common/board_pieces.h"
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
  // One listener on the hint button, its clones on the other four.
  void add_special_listeners();

  bool onBonusesTouchBegan(const engine::Touch& touch, engine::Node* button);
  void onBonusesTouchMoved(const engine::Touch& touch, engine::Node* button);
  void onBonusesTouchEnded(const engine::Touch& touch, engine::Node* button);
  void onBonusesTouchCancelled(const engine::Touch& touch, engine::Node* button);
  // The special earned every 3000 points; acts only on `kClassicSpecialAwardKind`.
  void award_bonus(const std::string& kind);
  // A special's new count, stored at once and shown on its label.
  void store_special(const StoredCount& stored);

  engine::Label* freeze_count_label = nullptr;
  engine::Label* hint_count_label = nullptr;
  engine::Label* trash_count_label = nullptr;
  engine::TouchListenerPtr specials_listener;

 private:
  engine::Label* add_count_label(int count, engine::Vec2 at);
  // The count label of a special button; nullptr for Shuffle, Sort and with the timer disabled.
  engine::Label* count_label(const engine::Node* button) const;
  // What a special did: the stored count, the trash, the highlight, the seconds and popups.
  void show_special(const SpecialOutcome& out);

  Classic& board_;
};

// A button of the row under the rack or beside it, at its resting scale.
engine::SpritePtr row_button(const char* picture, const ClassicState& state);

}  // namespace classic
