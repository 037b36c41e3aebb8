#pragma once
// The slots of the Discover hidden word: where they stand, their placeholders (blank, or locked
// on a revealed letter) dropping in one by one, and their fade-out once the word is found or
// passed. The board owns one, made with it; the placeholders are the board's children, and once
// the last one has gone the board moves on to the next word.
#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"

namespace discover {

class Discover;

class DiscoverSlots {
 public:
  explicit DiscoverSlots(Discover& board) : board_(board) {}

  // The centres and drop rectangles of `n` slots in a row centred on `center`.
  void set_away_coordinates_for_placeholders(engine::Vec2 center, int n);
  // The current word's placeholders, transparent, and the step that drops them in.
  void show_placeholders();
  void run_placeholders_drop_animation(float dt);
  void clear_placeholders(const std::string& reason);
  void clear_placeholders_finished(engine::Node* node);
  engine::Sprite* placeholder_sprite(int slot) const;

 private:
  Discover& board_;
};

// The drop-in of a tile or a placeholder: from larger than `scale` down to it, fading in.
void drop_in(engine::Node* node, float scale);

}  // namespace discover
