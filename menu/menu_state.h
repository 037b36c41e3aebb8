#pragma once
// The main menu's module-level state: one copy per process, shared by every MainMenu layer.
// A new layer re-initialises everything here except drop_count, which carries over between menus.
#include <array>
#include <string>
#include <utility>

#include "common/popup_alert.h"
#include "engine/geometry.h"

namespace menu {

// Which menu is showing (tracker_menu_location).
inline constexpr int kTopMenu = 14000;
inline constexpr int kModeChoice = 14001;
inline constexpr int kHighScoresSubmenu = 14002;
inline constexpr int kOptionsSubmenu = 14003;

inline constexpr int kTitleTileCount = 11;
inline constexpr int kSegmentCount = 10;

using IntPair = std::pair<int, int>;
inline engine::Vec2 as_point(const IntPair& p) { return {float(p.first), float(p.second)}; }

struct MenuState {
  std::string app_version = "1.0.3";
  engine::Size visibleSize;
  engine::Vec2 origin;
  float spriteSizeModifier = 1.0f;

  std::array<std::string, kTitleTileCount> letters_sprite_frame_names = {
      "title_tile_Q.png",  "title_tile_U.png", "title_tile_I.png", "title_tile_B.png",
      "title_tile_L.png",  "title_tile_O.png", "title_tile_F.png", "title_tile_T.png",
      "title_tile_L2.png", "title_tile_Y.png", "title_tile_EX.png"};
  std::array<IntPair, kTitleTileCount> title_tile_size{};
  std::array<IntPair, kTitleTileCount> title_tile_default_position{};
  std::array<IntPair, kTitleTileCount> title_tile_hidden_position{};

  // x, y pairs: top-left, top-right, bottom-right, bottom-left.
  std::array<int, 8> drop_zone_corners{};
  std::array<int, kSegmentCount> xDestSeg{};
  std::array<int, kSegmentCount> yDestSeg{};

  // Tiles dropped since the title last came back; never reset by a new menu.
  int drop_count = 0;
  bool bool_title_tiles_touchable = false;

  int tracker_menu_location = kTopMenu;
  // A menu action is under way: the menu items ignore touches while it is set.
  bool menuActionActive = false;
  float new_gameY = 0, high_scoresY = 0, optionsY = 0;
  float classicY = 0, discoverY = 0, backY = 0;

  // The Discover difficulty the next tap on the Discover category shows: 0 easy, 1 medium, 2 hard.
  int int_high_scores_difficulty_discover = 0;

  // A first Escape on the title screen has warned; a second one now quits.
  bool quit_warned = false;
  // The popup alerts of the title screen (the quit warning).
  std::array<bool, common::kPopupSlots> popup_popped{};
  std::array<int, common::kPopupSlots> popup_sprite_tags{};
  std::array<int, common::kPopupSlots> popup_label_tags{};
  float popup_width = 0;
  int popup_cursor = 0;
  int popup_newest = 0;
  common::PopupState popup_state() {
    return {popup_popped, popup_sprite_tags, popup_label_tags, popup_width, popup_cursor,
            popup_newest};
  }
};

// The one process-wide instance.
MenuState& menu_state();

}  // namespace menu
