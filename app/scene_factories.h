#pragma once
// The factory that knows every mode's scenes; installed at start-up.

namespace app {

// Installs the game's scene factory behind common::create_scene.
void install_scene_factories();

}  // namespace app
