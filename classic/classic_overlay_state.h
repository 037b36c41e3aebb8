#pragma once
// The Classic overlay's popup stack, one copy for the process. An overlay's creation resets it,
// except the popup width, which keeps the first plate's width for good.
#include <array>

#include "common/popup_alert.h"

namespace classic {

struct ClassicOverlayState {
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
