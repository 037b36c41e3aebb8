#pragma once
// What a title screen keeps between its handlers: the layout, the title tiles' places, the menu
// showing and the popups. Each MainMenu layer has its own, made with it; only the count of title
// tiles dropped carries over from one title screen to the next (title_drops_carried).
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
inline constexpr int kHelpScreen = 14004;
inline constexpr int kStatisticsScreen = 14005;
inline constexpr int kDailyScreen = 14006;

inline constexpr int kTitleTileCount = 11;
inline constexpr int kSegmentCount = 10;

using IntPair = std::pair<int, int>;
inline engine::Vec2 as_point(const IntPair& p) { return {float(p.first), float(p.second)}; }

// Tiles dropped since the title last came back, over every title screen of the process: a player
// who dropped some, played and came back needs fewer drops to bring the title back.
int& title_drops_carried();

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

  // The process's count (title_drops_carried), read and written through the menu.
  int& drop_count = title_drops_carried();
  bool bool_title_tiles_touchable = false;

  int tracker_menu_location = kTopMenu;
  // A menu action is under way: the menu items ignore touches while it is set.
  bool menuActionActive = false;

  // The Discover difficulty the next tap on the Discover category shows, by its place among the
  // Discover rows of the game kinds.
  int int_high_scores_difficulty_discover = 0;

  // A first Escape on the title screen has warned; a second one now quits.
  bool quit_warned = false;
  // The popup alerts of the title screen (the quit warning).
  common::PopupStack popups;
  float popup_width = 0;
  common::PopupState popup_state() { return common::PopupState::of(popups, popup_width); }
};

}  // namespace menu
