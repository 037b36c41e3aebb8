#pragma once
// The Discover board's difficulty menu: its panel, heading and four buttons (Easy, Medium, Hard,
// and back to the title screen), their listener and keyboard focus, and the line saying the words
// cannot be looked up. The board owns one, made with it; the menu draws on the board and starts
// its game.
#include "common/menu_focus.h"
#include "engine/label.h"
#include "engine/polygon_node.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace discover {

class Discover;

class DiscoverDifficultyMenu {
 public:
  explicit DiscoverDifficultyMenu(Discover& board) : board_(board) {}

  // The four buttons, parked, and their listener.
  void add_difficulty_buttons();
  void show_difficulty_menu();
  void hide_difficulty_menu();
  bool on_difficulty_touch_began(const engine::Touch& touch, engine::Node* button);
  void on_difficulty_touch_moved(const engine::Touch& touch, engine::Node* button);
  void on_difficulty_touch_ended(const engine::Touch& touch, engine::Node* button);

  engine::Sprite* button_main_menu = nullptr;
  engine::Sprite* button_easy = nullptr;
  engine::Sprite* button_medium = nullptr;
  engine::Sprite* button_hard = nullptr;
  // The menu's keyboard focus, first on Easy.
  common::MenuFocus difficulty_focus;
  engine::Label* label_difficulty = nullptr;
  // The line under the menu saying the words cannot be looked up, while it shows.
  engine::Label* label_words_unusable = nullptr;
  // The cream panel behind the menu, while it shows.
  engine::PolygonNode* difficulty_panel = nullptr;

 private:
  Discover& board_;
};

}  // namespace discover
