#pragma once
// The Discover board's difficulty menu: its panel, heading and buttons (one for each Discover row
// of the game kinds, and back to the title screen), their listener and keyboard focus, and the
// line saying the words cannot be looked up. The board owns one, made with it; the menu draws on
// the board and starts its game.
#include <memory>
#include <vector>

#include "common/game_kinds.h"
#include "common/menu_focus.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/polygon_node.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace discover {

class Discover;

class DiscoverDifficultyMenu {
 public:
  explicit DiscoverDifficultyMenu(Discover& board) : board_(board) {}

  // The buttons, parked, and what they do.
  void add_difficulty_buttons();
  void show_difficulty_menu();
  void hide_difficulty_menu();

  engine::Sprite* button_main_menu = nullptr;
  // One button for each Discover row, top to bottom in row order.
  std::vector<engine::Sprite*> difficulty_buttons;
  // The menu's keyboard focus, first on the first difficulty.
  common::MenuFocus difficulty_focus;
  engine::Label* label_difficulty = nullptr;
  // The line under the menu saying the words cannot be looked up, while it shows.
  engine::Label* label_words_unusable = nullptr;
  // The cream panel behind the menu, while it shows.
  engine::PolygonNode* difficulty_panel = nullptr;

 private:
  // Stacks the buttons round the middle of the screen and sizes the panel round them and the
  // heading: a fifth of the height is left above and below while everything fits in it.
  void lay_out(float heading_height);

  Discover& board_;
  std::vector<std::unique_ptr<engine::Button>> buttons_;
};

}  // namespace discover
