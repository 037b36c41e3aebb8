#pragma once
// The factory that knows every mode's scenes; installed at start-up.

namespace app {

// Installs the game's scene factory behind common::create_scene, and the rule by which changes
// of scene cut instead of fading (the "Reduce motion" option).
void install_scene_factories();

}  // namespace app
