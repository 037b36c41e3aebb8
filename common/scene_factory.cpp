/*
 * Keeps two independent factories, one for scene kinds and one for daily puzzles named by a
 * string, and forwards each request to the one installed.
 */
#include "common/scene_factory.h"

#include <utility>

#include "engine/log.h"

namespace common {

namespace {

// Built on first use, so a factory can be installed even during static initialization.
SceneFactory& installed() {
  static SceneFactory factory;
  return factory;
}

DailySceneFactory& installed_daily() {
  static DailySceneFactory factory;
  return factory;
}

}  // namespace

engine::ScenePtr create_scene(SceneKind kind) {
  const SceneFactory& factory = installed();
  // An empty std::function throws when called, so that case is answered here.
  if (!factory) {
    engine::log("create_scene: no scene factory installed");
    return nullptr;
  }
  return factory(kind);
}

SceneFactory set_scene_factory(SceneFactory factory) {
  return std::exchange(installed(), std::move(factory));
}

engine::ScenePtr create_daily_scene(const std::string& kind) {
  const DailySceneFactory& factory = installed_daily();
  if (!factory) {
    engine::log("create_daily_scene: no scene factory installed");
    return nullptr;
  }
  return factory(kind);
}

DailySceneFactory set_daily_scene_factory(DailySceneFactory factory) {
  return std::exchange(installed_daily(), std::move(factory));
}

}  // namespace common
