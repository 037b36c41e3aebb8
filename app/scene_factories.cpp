#include "app/scene_factories.h"

#include "app/daily_start.h"
#include "app/words_wait.h"

#include "classic/classic.h"
#include "classic/classic_help.h"
#include "common/daily_puzzle.h"
#include "common/help_pages.h"
#include "common/reduced_motion.h"
#include "common/scene_factory.h"
#include "discover/discover.h"
#include "discover/discover_help.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "engine/wall_clock.h"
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
      // A board never opens without its words (the browser may still be fetching them).
      if (words_pending()) return words_wait_scene(classic::Classic::create_scene);
      return classic::Classic::create_scene();
    case common::SceneKind::Discover:
      if (words_pending()) return words_wait_scene([] { return discover::Discover::create_scene(); });
      return discover::Discover::create_scene();
    case common::SceneKind::ClassicDaily:
      return todays_daily_scene("classic");
  }
  return nullptr;
}

}  // namespace

void install_scene_factories() {
  common::set_scene_factory(create_game_scene);
  common::set_daily_scene_factory(todays_daily_scene);
  // Every change of scene, whoever asks for it, cuts when the player asked for less motion.
  engine::Director::instance().set_fade_cut_rule(common::reduced_motion);
  common::set_help_source([](const common::GameKind& kind) {
    return kind.mode == common::GameMode::Classic ? classic::help_page()
                                                  : discover::help_page(kind);
  });
}

}  // namespace app
