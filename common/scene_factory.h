#pragma once
// Scenes of every mode, created without the caller knowing the mode's folder: the menu and the
// modes never include one another, and app/ installs the one factory that knows them all.
#include <functional>

#include "engine/layer.h"

namespace common {

// ClassicDaily: today's Classic daily puzzle.
enum class SceneKind { MainMenu, Classic, Discover, ClassicDaily };

using SceneFactory = std::function<engine::ScenePtr(SceneKind)>;

// A new scene of that kind, from the installed factory; nullptr (and one log line) when no
// factory is installed or the factory makes none.
engine::ScenePtr create_scene(SceneKind kind);

// Installs the factory (an empty one uninstalls). Returns the previous one.
SceneFactory set_scene_factory(SceneFactory factory);

}  // namespace common
