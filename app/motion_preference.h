#pragma once
// The platform's own wish for less motion (a browser's prefers-reduced-motion), which the
// "Reduce motion" option follows until the player sets it.

namespace app {

// Called before the game starts.
void set_platform_prefers_reduced_motion(bool on);

}  // namespace app
