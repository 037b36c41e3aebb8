#pragma once
// The Discover board's difficulty menu: its panel, heading and buttons (one for each Discover row
// of the game kinds, and back to the title screen), their listener and keyboard focus, and the
// line saying the words cannot be looked up, and the line that opens How to Play (H, a tap or a
// click). The board owns one, made with it; the menu draws on the board and starts its game.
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

// The size of the menu's help line on a screen of this height-to-width ratio (the idle prefetch
// opens its font ahead).
inline float help_line_font_size(float ratio) { return ratio == 0.75f ? 24.0f : 18.0f; }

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
  // "How to play: press H or tap here", between the difficulties and Menu, while the menu shows.
  engine::Label* label_help = nullptr;

  // How to Play over the menu, on the page of the focused level (of the level first focused when
  // the focus is on Menu); nothing while a page is already up or the menu is gone.
  void open_help();

 private:
  // Stacks the buttons round the middle of the screen and sizes the panel round them and the
  // heading: a fifth of the height is left above and below while everything fits in it.
  void lay_out(float heading_height, float help_height);
  void add_help_line(float size);

  Discover& board_;
  std::vector<std::unique_ptr<engine::Button>> buttons_;
  std::unique_ptr<engine::Button> help_button_;
  engine::KeyListenerPtr help_keys_;
};

}  // namespace discover
