#pragma once
// Asset names the main menu loads from more than one place.
#include "common/game_kinds.h"

namespace menu {

namespace menu_assets {
inline constexpr const char* button_beep = "sounds/main_menu_button_beep.ogg";
inline constexpr const char* switch_on = "switch_on_position.png";
inline constexpr const char* switch_off = "switch_off_position.png";
inline constexpr const char* category_classic_on = common::game_kind("classic").records_category;
inline constexpr const char* category_classic_off = "hs_category_classic_off.png";
inline constexpr const char* category_discover_off = "hs_category_discover_off.png";
}  // namespace menu_assets

}  // namespace menu
