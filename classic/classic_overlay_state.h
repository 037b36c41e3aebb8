#pragma once
// Everything the Classic overlay keeps between calls, one copy for the process. An overlay's
// creation resets it, except the popup width, which keeps the first plate's width for good.
#include <array>
#include <memory>

#include "common/popup_alert.h"
#include "engine/geometry.h"
#include "engine/polygon_node.h"

namespace classic {

struct ClassicOverlayState {
  engine::Size classic_overlay_visible_size{};
  engine::Vec2 classic_overlay_origin{};
  float classicSpriteSizeModifier = 1.0f;
  float font_large = 60, font_normal = 40, font_small = 25;
  float panel_margin = 0.1f;
  // (L, T), (R, T), (R, B), (L, B) of the information panel.
  std::array<engine::Vec2, 4> panel_block{};

  bool bool_cl_disable_timer = false;
  // Hundredths of a second, whatever the name says.
  int int_milliseconds_remaining = 1500;
  // Hundredths of game time since the start, counted with the timer disabled too.
  int total_time_played = 0;
  int int_current_score = 0;
  int int_score_display = 0;
  int int_word_count = 0;
  int int_cl_games_count = 0;

  bool bool_game_has_started = false;
  bool bool_game_over = false;
  bool bool_menu_is_showing = false;
  bool bool_cl_begin_return_to_menu_initiated = false;
  bool bool_cl_begin_restart_game_initiated = false;
  bool bool_cl_new_records = false;
  // The panel of the menu on screen; weak so a finished scene leaves nothing dangling.
  std::weak_ptr<engine::PolygonNode> information_panel_node;

  std::array<bool, common::kPopupSlots> popup_popped{};
  std::array<int, common::kPopupSlots> tag_sprite_popup_alert{9900, 9910, 9920, 9930};
  std::array<int, common::kPopupSlots> tag_label_popup_alert{9901, 9911, 9921, 9931};
  float float_popup_width = 0;
  int popup = 0;
  int last = 0;

  common::PopupState popup_state() {
    return {popup_popped, tag_sprite_popup_alert, tag_label_popup_alert, float_popup_width, popup,
            last};
  }
};

ClassicOverlayState& classic_overlay_state();

}  // namespace classic
