#pragma once
// Everything the Discover overlay keeps between calls, one copy for the process. An overlay's
// creation resets it, except the popup width (kept for good), and the difficulty and base seconds,
// which the next start_game sets.
#include <array>
#include <memory>
#include <string>

#include "common/popup_alert.h"
#include "engine/geometry.h"
#include "engine/polygon_node.h"

namespace discover {

struct DiscoverOverlayState {
  engine::Size hangman_overlay_visible_size{};
  engine::Vec2 hangman_overlay_origin{};
  float discoverSpriteSizeModifier = 1.0f;
  float panel_margin_hangman = 0.1f;
  // (L, T), (R, T), (R, B), (L, B) of the information panel.
  std::array<engine::Vec2, 4> panel_block_hangman{};

  bool bool_dc_disable_timer = false;
  // Hundredths of a second, whatever the name says.
  int int_milliseconds_remaining_hangman = 6000;
  // Hundredths of game time since the start, counted with the timer disabled too.
  int total_time_played_hangman = 0;
  int int_dc_current_score = 0;
  int int_dc_score_display = 0;
  int int_dc_word_count = 0;
  int int_dc_games_count = 0;
  // Starting seconds of the current game (80, 70 or 60); the clock shows it before the start.
  int int_base_seconds_hangman = 60;
  // "easy", "medium" or "hard" once start_game has run; picks the record keys.
  std::string str_dc_difficulty;

  bool bool_game_has_started_hangman = false;
  bool bool_dc_game_over = false;
  bool bool_hangman_menu_is_showing = false;
  bool bool_dc_begin_return_to_menu_initiated = false;
  bool bool_dc_begin_restart_game_initiated = false;
  bool bool_dc_new_records = false;
  // The board holds the clock (pause_timer) until its resume_timer; the pause menu's resume then
  // leaves the clock stopped.
  bool bool_dc_timer_held_by_board = false;
  // The panel of the menu on screen; weak so a finished scene leaves nothing dangling.
  std::weak_ptr<engine::PolygonNode> information_panel_node;

  std::array<bool, common::kPopupSlots> bool_hm_popup_popped{};
  std::array<int, common::kPopupSlots> int_hm_tag_sprite_popup_alert{9900, 9910, 9920, 9930};
  std::array<int, common::kPopupSlots> int_hm_tag_label_popup_alert{9901, 9911, 9921, 9931};
  float flt_hm_popup_width = 0;
  int int_hm_popup = 0;
  int it_hm_last = 0;

  common::PopupState popup_state() {
    return {bool_hm_popup_popped,
            int_hm_tag_sprite_popup_alert,
            int_hm_tag_label_popup_alert,
            flt_hm_popup_width,
            int_hm_popup,
            it_hm_last};
  }
};

DiscoverOverlayState& discover_overlay_state();

}  // namespace discover
