#include "app/game_app.h"

#include <cstdlib>

#include "app/design_resolution.h"
#include "app/idle_prefetch.h"
#include "app/scene_factories.h"
#include "app/settings_seeding.h"
#include "common/scene_factory.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/random_source.h"
#include "engine/settings_store.h"
#include "engine/view.h"

namespace app {

namespace {
// The window size when the platform has not made a view.
constexpr engine::Size kDefaultFrame{1280, 720};
}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() { engine::Audio::instance().end(); }

bool GameApp::application_did_finish_launching() {
  install_scene_factories();
  // Discover deals its letters with rand() and never seeds it; without this every first Discover
  // game after a launch would deal the same rack.
  std::srand(engine::RandomSource::instance().launch_seed());
  auto& director = engine::Director::instance();
  if (!director.view()) director.set_view(engine::View::create(kGameTitle, kDefaultFrame));
  engine::View* view = director.view();

  director.set_projection_2d();
  director.set_display_stats(false);
  director.set_animation_interval(1.0f / 60);

  const DesignResolution choice = design_resolution_for(view->frame_size());
  director.set_content_scale_factor(choice.content_scale_factor);
  view->set_design_resolution(choice.design.width, choice.design.height,
                              engine::ResolutionPolicy::NoBorder);
  engine::FileUtils::instance().set_search_paths({choice.art_folder});

  auto& settings = engine::SettingsStore::instance();
  seed_settings(settings);
  settings.flush();

  director.run_with_scene(common::create_scene(common::SceneKind::MainMenu));
  // So that opening the first game does not hold the window up.
  queue_idle_prefetch();
  return true;
}

void GameApp::application_did_enter_background() {
  engine::Director::instance().stop_animation();
  engine::Audio::instance().pause_background_music();
  engine::Audio::instance().pause_all_effects();
}

void GameApp::application_will_enter_foreground() {
  engine::Director::instance().start_animation();
  engine::Audio::instance().resume_background_music();
  engine::Audio::instance().resume_all_effects();
}

void GameApp::init_surface_attributes() {
  engine::SurfaceAttributes attributes;
  attributes.red_bits = 8;
  attributes.green_bits = 8;
  attributes.blue_bits = 8;
  attributes.alpha_bits = 8;
  attributes.depth_bits = 24;
  attributes.stencil_bits = 8;
  attributes.multisampling_samples = 0;
  engine::View::set_surface_attributes(attributes);
}

}  // namespace app
