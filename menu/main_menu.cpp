#include "menu/main_menu.h"

engine::ScenePtr MainMenu::create_scene() {
  auto scene = engine::Scene::create();
  if (auto layer = engine::create_layer<MainMenu>()) scene->add_child(layer);
  return scene;
}

bool MainMenu::init() { return engine::Layer::init(); }
