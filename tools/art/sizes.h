#pragma once
// Content sizes of every picture and frame, in design units (pixels = 2 x design units).
//
// The game places everything from these sizes, so they were chosen by working the layout through
// on the visible areas 960x540 (16:9), 864x540 (16:10), 960x480 (2:1), 960x443 (19.5:9) with the
// "1920x1080" art and 1024x768 (4:3) with the "2048x1536" art. The binding screen for each value
// is named in its comment.
#include <array>

namespace art {

struct DesignSize {
  int w = 0, h = 0;
};

// Title tiles in title order: Q U I B L O F T L2 Y EX.
inline constexpr int kTitleTileCount = 11;

struct FolderSizes {
  const char* folder;
  DesignSize screen;  // the design resolution: backgrounds cover all of it
  // Rack tiles (all faces) and the blank placeholder. 16:9 and 19.5:9: the specials row below
  // the rack must clear the bottom edge; 16:9: rack plus submit and clear must fit the width.
  DesignSize tile;
  // Word row. Width holds nine tiles on 16:9 and 16:10; height sits between rack and clock
  // on 19.5:9.
  DesignSize play_area;
  // Specials and rack commands. Width: one rack column on 16:10; height: bottom edge on 19.5:9.
  DesignSize special;
  // Submit and clear beside the rack ends. Width: 16:9 screen edge; height: the two rows.
  DesignSize command;
  // Five in-game menu buttons. Height: below the lowest menu line on 19.5:9.
  DesignSize ingame_button;
  // Title cards. Height: at 70 % under the top edge, above the clock on 19.5:9.
  DesignSize title_card;
  // Popup plates. Height: between the play area and the clock on 19.5:9.
  DesignSize popup;
  // Clock stand-in with the timer disabled: about the clock's height.
  DesignSize infinity;
  DesignSize loading;
  // Discover difficulty choices. Height: three of them inside the difficulty panel on 19.5:9.
  DesignSize difficulty;
  // Maker's wordmark in the bottom-right corner.
  DesignSize logo;
  // Main menu items. Width: left of the drop zone's segments on 16:10; height: three fit on 19.5:9.
  DesignSize menu_item;
  // The title's corner buttons (help, statistics, daily): three side by side under the items on
  // 19.5:9, left of the drop zone.
  DesignSize menu_corner_item;
  // Invisible drop zone framed by the segments. Height: below the title tiles on 19.5:9.
  DesignSize drop_zone;
  int segment_thickness;  // bar width of the ten frame segments
  // Submenu OK. Height: below the last high-score line on 19.5:9.
  DesignSize submenu_ok;
  DesignSize options_switch;
  // High-score headings: tall enough to clear their value line on 16:9, short enough that the
  // three records fit on 19.5:9.
  DesignSize hs_heading;
  DesignSize hs_category;
  // Title tiles. The Q sets where the menu items start; the U must end above the first item;
  // the rest keep the letters overlapping by 9 to 20 units with the game's offsets.
  std::array<DesignSize, kTitleTileCount> title_tiles;
};

inline constexpr FolderSizes kSizes960{
    .folder = "1920x1080",
    .screen = {960, 540},
    .tile = {72, 72},
    .play_area = {640, 72},
    .special = {72, 60},
    .command = {136, 128},
    .ingame_button = {170, 56},
    .title_card = {340, 76},
    .popup = {280, 28},
    .infinity = {120, 56},
    .loading = {220, 60},
    .difficulty = {230, 44},
    .logo = {130, 26},
    .menu_item = {170, 46},
    .menu_corner_item = {104, 36},
    .drop_zone = {160, 104},
    .segment_thickness = 14,
    .submenu_ok = {140, 36},
    .options_switch = {120, 56},
    .hs_heading = {190, 25},
    .hs_category = {190, 52},
    .title_tiles = {{{112, 108},
                     {88, 76},
                     {70, 80},
                     {92, 78},
                     {96, 82},
                     {74, 76},
                     {82, 80},
                     {82, 78},
                     {100, 82},
                     {92, 78},
                     {60, 80}}},
};

// 4:3 has more height: larger tiles and panels; width still binds the rack row and the title.
inline constexpr FolderSizes kSizes1024{
    .folder = "2048x1536",
    .screen = {1024, 768},
    .tile = {80, 80},
    .play_area = {700, 96},
    .special = {80, 72},
    .command = {150, 150},
    .ingame_button = {190, 64},
    .title_card = {380, 100},
    .popup = {300, 30},
    .infinity = {140, 70},
    .loading = {240, 70},
    .difficulty = {260, 56},
    .logo = {150, 30},
    .menu_item = {190, 54},
    .menu_corner_item = {116, 42},
    .drop_zone = {200, 150},
    .segment_thickness = 16,
    .submenu_ok = {170, 44},
    .options_switch = {136, 64},
    .hs_heading = {210, 36},
    .hs_category = {210, 60},
    .title_tiles = {{{125, 121},
                     {99, 85},
                     {78, 90},
                     {103, 87},
                     {108, 92},
                     {83, 85},
                     {92, 90},
                     {92, 87},
                     {112, 92},
                     {103, 87},
                     {67, 90}}},
};

inline constexpr std::array<const FolderSizes*, 2> kFolders{&kSizes960, &kSizes1024};

}  // namespace art
