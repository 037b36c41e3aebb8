/*
 * Builds a scene whose one child is the board, tag 1001.
 */
#include "classic/classic.h"

engine::ScenePtr Classic::create_scene() {
  auto scene = engine::Scene::create();
  if (auto board = engine::create_layer<Classic>()) scene->add_child(board, 0, 1001);
  return scene;
}

bool Classic::init() { return engine::Layer::init(); }
