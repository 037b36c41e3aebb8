#pragma once
// The options and high-scores submenus over the title screen: their buttons and pictures (made
// once, parked while closed), the shared veil, panel, heading bar and title, their labels (made
// on opening, removed on closing) and their touches. The menu owns one, made with it.
#include <array>
#include <memory>
#include <vector>
#include <string>

#include "common/game_kinds.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/polygon_node.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace menu {

class MainMenu;
struct MenuState;

// Under the high scores' Discover category.
inline constexpr const char* kDifficultyHint = "Tap again: the next level";

class Submenus {
 public:
  Submenus(MainMenu& menu, MenuState& state) : menu_(menu), state_(state) {}

  void compute_corner_sets();
  void create_submenu_items();
  void show_options_submenu();
  void hide_options_submenu();
  void show_high_scores_submenu();
  void hide_high_scores_submenu();
  // The veil over the title screen while a submenu shows.
  void fade_background_elements(bool on);
  void focus_options();
  void focus_high_scores();

 private:
  void open_submenu_background();
  void close_submenu_background();
  engine::Label* add_submenu_title(const std::string& text);
  engine::Label* add_label(const std::string& text, const std::string& font, float size,
                           engine::TextHAlign align, engine::Vec2 anchor, engine::Color4B colour,
                           engine::Vec2 position);
  engine::PolygonNode* add_polygon(const std::array<engine::Vec2, 4>& corners, engine::Color4F fill,
                                   int z);
  template <class T>
  void remove_node(T*& node);
  void park(engine::Node* node);
  engine::Vec2 parking_position() const;
  engine::Vec2 ok_button_position(const engine::Node* ok) const;
  // `absent`: the option's value while the player has not set it.
  void toggle_option(engine::Sprite* option_switch, const char* key, bool absent = false);
  void show_classic_category();
  void show_next_discover_difficulty();
  void show_records(const common::RecordKeys& records);

  MainMenu& menu_;
  MenuState& state_;
  std::array<engine::Vec2, 4> panel_corners{}, screen_corners{}, heading_corners{};

  engine::Sprite* ok_options = nullptr;
  engine::Sprite* ok_high_scores = nullptr;
  engine::Sprite* sound_effects_switch = nullptr;
  engine::Sprite* disable_timer_switch = nullptr;
  engine::Sprite* reduce_motion_switch = nullptr;
  engine::Sprite* high_score_heading = nullptr;
  engine::Sprite* best_time_heading = nullptr;
  engine::Sprite* most_words_heading = nullptr;
  engine::Sprite* category_classic = nullptr;
  engine::Sprite* category_discover = nullptr;
  std::vector<std::unique_ptr<engine::Button>> buttons_;

  engine::PolygonNode* submenu_dim = nullptr;
  engine::PolygonNode* submenu_panel = nullptr;
  engine::PolygonNode* submenu_heading_bar = nullptr;
  engine::Label* options_title = nullptr;
  engine::Label* sound_effects_caption = nullptr;
  engine::Label* disable_timer_caption = nullptr;
  engine::Label* reduce_motion_caption = nullptr;
  engine::Label* version_label = nullptr;
  engine::Label* high_scores_title = nullptr;
  engine::Label* high_score_value = nullptr;
  engine::Label* best_time_value = nullptr;
  engine::Label* most_words_value = nullptr;
  // Under the Discover category: that another tap shows the next difficulty.
  engine::Label* difficulty_hint = nullptr;
};

}  // namespace menu
