#pragma once
// The overlay's seven buttons (Play, Give Up, Resume, Menu, Play Again, Words, and Keep Playing,
// the safe answer to "Give up this game?"): engine buttons made once and parked off screen,
// placed along the bottom of a menu's panel. The overlay says what each does. The overlay owns
// them, made with it.
#include <array>
#include <memory>

#include "engine/button.h"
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
  // 106 is the review's.
  static constexpr int kButtonKeepPlayingTag = 107;

  OverlayButtons(engine::Layer& overlay, const OverlayState& v) : overlay_(overlay), v_(v) {}

  // The seven buttons, parked off screen.
  void create_buttons();
  // The engine button of one of the seven sprites.
  engine::Button& button(const engine::Sprite* sprite);
  // Placing or parking a button drops the touch on it: a finger that came down before a menu
  // appeared, or on a menu that has closed, presses nothing.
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
  engine::Sprite* button_keep_playing = nullptr;

 private:
  // The button's size at rest.
  engine::Size rest_size(engine::Sprite* sprite);

  engine::Layer& overlay_;
  const OverlayState& v_;
  std::array<std::unique_ptr<engine::Button>, 7> buttons_;
};

}  // namespace common
