#include "app/scene_factories.h"

#include "classic/classic.h"
#include "common/scene_factory.h"
#include "discover/discover.h"
#include "engine/settings_store.h"
#include "menu/main_menu.h"

namespace app {

namespace {

engine::ScenePtr create_game_scene(common::SceneKind kind) {
  switch (kind) {
    case common::SceneKind::MainMenu:
      // The way back to the title waits for the game's last save: a player who quits from there
      // finds it kept.
      engine::SettingsStore::instance().wait_for_saves();
      return menu::MainMenu::create_scene();
    case common::SceneKind::Classic:
      return classic::Classic::create_scene();
    case common::SceneKind::Discover:
      return discover::Discover::create_scene();
  }
  return nullptr;
}

}  // namespace

void install_scene_factories() { common::set_scene_factory(create_game_scene); }

}  // namespace app
