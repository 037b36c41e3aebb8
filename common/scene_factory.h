#pragma once
// Scenes of every mode, created without the caller knowing the mode's folder: the menu and the
// modes never include one another, and app/ installs the one factory that knows them all.
#include <functional>
#include <string>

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

// Today's daily puzzle of a game kind ("classic", "easy", ...), from the installed factory;
// nullptr (and one log line) as create_scene.
using DailySceneFactory = std::function<engine::ScenePtr(const std::string& kind)>;
engine::ScenePtr create_daily_scene(const std::string& kind);
DailySceneFactory set_daily_scene_factory(DailySceneFactory factory);

}  // namespace common
