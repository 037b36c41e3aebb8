/*
 * Holds the overlay's single state, built on first call and shared afterwards.
 */
#include "discover/discover_overlay_state.h"

namespace discover {

DiscoverOverlayState& discover_overlay_state() {
  static DiscoverOverlayState state;
  return state;
}

}  // namespace discover
