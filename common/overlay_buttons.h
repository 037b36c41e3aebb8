#pragma once
// The overlay's six buttons (Play, Give Up, Resume, Menu, Play Again, Words): made once and parked
// off screen, placed along the bottom of a menu's panel, and their press and release feedback.
// The overlay's one touch listener takes their taps. The overlay owns them, made with it.
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace common {

struct OverlayState;

class OverlayButtons {
 public:
  // The buttons' tags, which the tests look for.
  static constexpr int kButtonPlayTag = 100;
  static constexpr int kButtonGiveUpTag = 101;
  static constexpr int kButtonResumeTag = 102;
  static constexpr int kButtonMenuTag = 103;
  static constexpr int kButtonPlayAgainTag = 104;
  static constexpr int kButtonWordsTag = 105;

  OverlayButtons(engine::Layer& overlay, const OverlayState& v) : overlay_(overlay), v_(v) {}

  // The six buttons, parked off screen.
  void create_buttons();
  static bool hit(const engine::Sprite* button, engine::Vec2 p);
  // Press feedback on the buttons under `p`; true when the give-up button is one of them.
  bool press_buttons(engine::Vec2 p);
  // Release feedback on every button.
  void release_buttons();
  void place_bottom_left(engine::Sprite* button);
  void place_bottom_right(engine::Sprite* button);
  void place_bottom_centre(engine::Sprite* button);
  void park(engine::Sprite* button);

  engine::Sprite* button_play = nullptr;
  engine::Sprite* button_give_up = nullptr;
  engine::Sprite* button_resume = nullptr;
  engine::Sprite* button_menu = nullptr;
  engine::Sprite* button_play_again = nullptr;
  engine::Sprite* button_words = nullptr;

 private:
  engine::Layer& overlay_;
  const OverlayState& v_;
};

}  // namespace common
