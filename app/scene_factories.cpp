#include "app/scene_factories.h"

#include "classic/classic.h"
#include "common/scene_factory.h"
#include "engine/log.h"
#include "menu/main_menu.h"

namespace app {

namespace {

engine::ScenePtr create_game_scene(common::SceneKind kind) {
  switch (kind) {
    case common::SceneKind::MainMenu:
      return menu::MainMenu::create_scene();
    case common::SceneKind::Classic:
      return classic::Classic::create_scene();
    case common::SceneKind::Discover:
      // The Discover board is not part of the game yet.
      engine::log("Discover is not available yet");
      return nullptr;
  }
  return nullptr;
}

}  // namespace

void install_scene_factories() { common::set_scene_factory(create_game_scene); }

}  // namespace app
