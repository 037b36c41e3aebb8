#pragma once
// The title screen and hub: background segments, draggable title tiles, menu items and submenus.
#include <array>
#include <map>
#include <string>

#include "common/game_kinds.h"
#include "common/menu_focus.h"
#include "common/popup_alert.h"
#include "common/scene_factory.h"
#include "engine/action.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/polygon_node.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "menu/menu_state.h"

namespace menu {

// Scale of the title tiles for the screen's shape r = visible height / visible width.
float sprite_size_modifier_for(float ratio);

class MainMenu : public engine::Layer {
 public:
  // A new scene whose only child is a new MainMenu layer (none when its creation fails).
  static engine::ScenePtr create_scene();
  std::string kind() const override { return "MainMenu"; }

  ~MainMenu() override;
  void on_exit() override;
  bool init() override;

  // Background segments and title tiles ("in" or "out"; other text does nothing).
  void menuSegmentsAnimation(const std::string& direction);
  void menuTitleAnimation(const std::string& direction, float delay);
  void dropFinished(engine::Node* tile);
  void fade_background_elements(bool on);
  void title_tiles_touchable(bool flag);

  // Menu items and navigation.
  void menuItemsAnimation(const std::string& direction);
  void move_menu_back();
  void startClassicGame();
  void startDiscoverGame();
  // Fades to a new scene of the mode after the menu's exit animations; when the mode has no scene,
  // the menu stays as it is.
  void start_game(common::SceneKind kind);
  void menuActionFinished(engine::Node* node);
  void play_sound(const std::string& name);

  // Submenus.
  void show_options_submenu();
  void hide_options_submenu();
  void show_high_scores_submenu();
  void hide_high_scores_submenu();

  // True when the touch lies inside the node's own rectangle (0, 0, content width, content height),
  // its right and top edges excluded.
  static bool touch_is_inside(const engine::Touch& touch, const engine::Node* node);
  // The node's unscaled content rectangle around its position, whatever its anchor and scale.
  static engine::Rect centred_rect(const engine::Node* node);

 private:
  // Creation steps, in the order init() runs them.
  void listen_for_back_key();
  void create_logo_and_background();
  void compute_corner_sets();
  void load_sprite_sheets();
  void create_drop_zone();
  void create_segments();
  void create_title_tiles();
  void place_title_tiles_hidden();
  void create_menu_items();
  void create_submenu_items();

  // Background segments.
  engine::Vec2 segment_start_position(int index) const;
  engine::Vec2 segment_rest_position(int index) const;

  // Title tiles.
  void compute_title_tile_positions();
  bool on_title_tile_began(const engine::Touch& touch, engine::Node* tile);
  void on_title_tile_moved(const engine::Touch& touch, engine::Node* tile);
  void on_title_tile_ended(const engine::Touch& touch, engine::Node* tile);
  engine::Vec2 title_tile_default(int index) const;
  engine::Vec2 title_tile_hidden(int index) const;

  // Menu items.
  engine::Sprite* add_menu_item(const engine::SpritePtr& item, int tag, float y);
  bool on_item_began(const engine::Touch& touch, engine::Node* item);
  void on_item_ended(const engine::Touch& touch, engine::Node* item);
  void show_mode_choice();
  void on_back_key();
  // Escape on the title screen: the first press warns, a second within two seconds quits.
  void back_key_at_top();
  // The keyboard focus moves to the items of the menu now showing.
  void focus_top_menu(size_t first = 0);
  void focus_mode_choice();
  void focus_options();
  void focus_high_scores();
  engine::Vec2 item_shown_position(const engine::Node* item) const;
  engine::Vec2 item_hidden_position(const engine::Node* item) const;
  // Waits, then slides the item in 0.25 s, optionally ending with menuActionFinished. A slide
  // still under way on the item is stopped first, so two slides never fight over one item.
  void slide_item(engine::Sprite* item, float wait, engine::Vec2 to, bool finishes_action);
  void press_item(engine::Node* item, float scale);
  // Runs the action on the item after stopping the one last run through the same map, if still
  // going.
  void run_tracked(std::map<const engine::Node*, engine::ActionPtr>& running, engine::Node* item,
                   engine::ActionPtr action);

  // Submenus.
  void open_submenu_background();
  void close_submenu_background();
  engine::Label* add_submenu_title(const std::string& text);
  engine::Label* add_label(const std::string& text, const std::string& font, float size,
                           engine::TextHAlign align, engine::Vec2 anchor, engine::Color4B colour,
                           engine::Vec2 position);
  engine::PolygonNode* add_polygon(const std::array<engine::Vec2, 4>& corners, engine::Color4F fill,
                                   int z);
  template <class T>
  void remove_node(T*& node) {
    if (node) remove_child(node);
    node = nullptr;
  }
  void park(engine::Node* node);
  engine::Vec2 parking_position() const;
  engine::Vec2 ok_button_position(const engine::Node* ok) const;
  bool on_submenu_began(const engine::Touch& touch, engine::Node* item);
  void on_submenu_ended(const engine::Touch& touch, engine::Node* item);
  void toggle_option(engine::Sprite* option_switch, const char* key);
  void show_classic_category();
  void show_next_discover_difficulty();
  void show_records(const common::RecordKeys& records);

  engine::Sprite* logo = nullptr;
  engine::Sprite* drop_zone = nullptr;
  engine::Rect drop_zone_rect;
  std::array<engine::Sprite*, 10> segments{};
  std::array<engine::Vec2, 4> panel_corners{}, screen_corners{}, heading_corners{};
  engine::TouchListenerPtr title_tile_listener;
  engine::KeyListenerPtr back_key_listener;
  common::MenuFocus focus;
  common::PopupAlerts popups{menu_state().popup_state()};

  engine::Sprite* menu_new_game = nullptr;
  engine::Sprite* menu_high_scores = nullptr;
  engine::Sprite* menu_options = nullptr;
  engine::Sprite* menu_classic = nullptr;
  engine::Sprite* menu_discover = nullptr;
  engine::Sprite* menu_back = nullptr;
  engine::TouchListenerPtr menu_item_listener;
  // The slide and the press feedback running on each item, stopped one without the other.
  std::map<const engine::Node*, engine::ActionPtr> item_slides;
  std::map<const engine::Node*, engine::ActionPtr> item_presses;

  engine::Sprite* ok_options = nullptr;
  engine::Sprite* ok_high_scores = nullptr;
  engine::Sprite* sound_effects_switch = nullptr;
  engine::Sprite* disable_timer_switch = nullptr;
  engine::Sprite* high_score_heading = nullptr;
  engine::Sprite* best_time_heading = nullptr;
  engine::Sprite* most_words_heading = nullptr;
  engine::Sprite* category_classic = nullptr;
  engine::Sprite* category_discover = nullptr;
  engine::TouchListenerPtr submenu_listener;

  engine::PolygonNode* submenu_dim = nullptr;
  engine::PolygonNode* submenu_panel = nullptr;
  engine::PolygonNode* submenu_heading_bar = nullptr;
  engine::Label* options_title = nullptr;
  engine::Label* sound_effects_caption = nullptr;
  engine::Label* disable_timer_caption = nullptr;
  engine::Label* version_label = nullptr;
  engine::Label* high_scores_title = nullptr;
  engine::Label* high_score_value = nullptr;
  engine::Label* best_time_value = nullptr;
  engine::Label* most_words_value = nullptr;
};

}  // namespace menu
