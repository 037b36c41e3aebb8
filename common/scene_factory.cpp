/*
 * Keeps one process-wide factory in a function-local static, built on first use, so installing one
 * works even during static initialisation; scene creation calls whichever factory is installed.
 */
#include "common/scene_factory.h"

#include <utility>

#include "engine/log.h"

namespace common {

namespace {

SceneFactory& installed() {
  static SceneFactory factory;
  return factory;
}

}  // namespace

engine::ScenePtr create_scene(SceneKind kind) {
  const SceneFactory& factory = installed();
  if (!factory) {
    engine::log("create_scene: no scene factory installed");
    return nullptr;
  }
  return factory(kind);
}

SceneFactory set_scene_factory(SceneFactory factory) {
  return std::exchange(installed(), std::move(factory));
}

}  // namespace common
