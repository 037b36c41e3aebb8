/*
 * Numbers children of the main menu layer so that code can tell them apart: on_item_ended picks an
 * item's action by its tag, and create_submenu_items tags the submenus' buttons and pictures.
 */
#pragma once
// Tags of the main menu layer's children.

namespace menu {

namespace menu_tags {
// Title tiles carry their index, 0 to 10.
inline constexpr int drop_zone = 1001;

// The six tags that on_item_ended switches on must differ, or its cases would not compile.
inline constexpr int new_game = 2000;
inline constexpr int options = 2001;
inline constexpr int high_scores = 2002;
inline constexpr int classic = 2010;
inline constexpr int discover = 2012;
inline constexpr int back = 2013;
inline constexpr int help = 2014;
inline constexpr int statistics = 2015;
inline constexpr int daily = 2016;

inline constexpr int ok_options = 2030;
inline constexpr int ok_high_scores = 2031;
inline constexpr int sound_effects_switch = 2040;
inline constexpr int disable_timer_switch = 2042;
inline constexpr int reduce_motion_switch = 2044;
inline constexpr int high_score_heading = 2050;
inline constexpr int best_time_heading = 2051;
inline constexpr int most_words_heading = 2052;
inline constexpr int category_classic = 2060;
inline constexpr int category_discover = 2062;
}  // namespace menu_tags

}  // namespace menu
