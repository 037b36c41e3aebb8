/*
 * Builds the shared overlay state on the first call for it.
 */
#include "classic/classic_overlay_state.h"

namespace classic {

ClassicOverlayState& classic_overlay_state() {
  static ClassicOverlayState state;
  return state;
}

}  // namespace classic
