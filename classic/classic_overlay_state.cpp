#include "classic/classic_overlay_state.h"

ClassicOverlayState& classic_overlay_state() {
  static ClassicOverlayState state;
  return state;
}
