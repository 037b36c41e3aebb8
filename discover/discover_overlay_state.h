#pragma once
// What the Discover overlay keeps between calls beside its own variables and its round's figures,
// one copy for the process: the popup stack (an overlay's creation resets it, except the popup
// width, kept for good), the difficulty and base seconds (which the next start_game sets) and the
// board's hold on the clock.
#include <array>
#include <string>

#include "common/popup_alert.h"
#include "discover/discover_rules.h"

namespace discover {

struct DiscoverOverlayState {
  // Starting seconds of the current game (discover_rules.h); the clock shows it before the start.
  int int_base_seconds_hangman = rules::kStartSecondsHard;
  // "easy", "medium" or "hard" once start_game has run; picks the record keys.
  std::string str_dc_difficulty;

  // The board holds the clock (pause_timer) until its resume_timer; the pause menu's resume then
  // leaves the clock stopped.
  bool bool_dc_timer_held_by_board = false;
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
