#include "app/game_app.h"

#include <cstdlib>
#include <string>

#include "app/daily_start.h"
#include "app/design_resolution.h"
#include "app/idle_prefetch.h"
#include "app/scene_factories.h"
#include "app/settings_seeding.h"
#include "classic/classic.h"
#include "common/daily_puzzle.h"
#include "common/game_colours.h"
#include "common/menu_focus.h"
#include "common/scene_factory.h"
#include "discover/discover_process.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/random_source.h"
#include "engine/settings_store.h"
#include "engine/view.h"
#include "history/game_history.h"

namespace app {

namespace {
// The window size when the platform has not made a view.
constexpr engine::Size kDefaultFrame{1280, 720};

// Files a run killed mid-save left behind; said in one line when there were any.
void remove_leftover_temp_files() {
  const std::string dir = engine::FileUtils::instance().writable_path();
  const engine::FileUtils::Removed removed = engine::FileUtils::remove_leftover_temp_files(dir);
  if (removed.files == 0) return;
  engine::logf("removed %d temporary file%s (%.1f KiB) left in %s by an earlier run", removed.files,
               removed.files == 1 ? "" : "s", static_cast<double>(removed.bytes) / 1024.0,
               dir.c_str());
}

// Said once on the first title screen (the reason is in the log): the player should not
// play for records that cannot be kept.
constexpr const char* kNotSavingText = "Settings and records cannot be saved in this run";
// A second tab of the browser game: the first one keeps the records.
constexpr const char* kOpenElsewhereText = "The game is open in another tab: this one saves nothing";
constexpr int kNotSavingTag = 7100;

void show_not_saving_line(engine::Scene& title, const char* text) {
  auto& director = engine::Director::instance();
  const engine::Size visible = director.visible_size();
  const engine::Vec2 origin = director.visible_origin();
  auto line = engine::Label::create_with_ttf(text, "OpenSans-Semibold.ttf",
                                             0.04f * visible.height, 0, engine::TextHAlign::Center);
  line->set_text_color(common::game_colours::record_highlight);
  line->set_anchor_point({0.5f, 0.0f});
  line->set_position({origin.x + visible.width / 2, origin.y + 0.01f * visible.height});
  title.add_child(line, 1000, kNotSavingTag);
}
}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() { engine::Audio::instance().end(); }

bool GameApp::application_did_finish_launching() {
  install_scene_factories();
  // Whatever draws from rand() before a board seeds it for itself must not repeat the same
  // sequence at every launch.
  std::srand(engine::RandomSource::instance().launch_seed());
  // Discover's games draw their seeds from a generator of the process, seeded at its first use
  // after each launch: a seeded launch deals the same games again, also in one process (tests).
  discover::discover_process().hm_rng_seeded = false;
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
  // Only the copy that holds the folder may tidy it: another's save may be half written.
  if (!settings.saves_forbidden()) remove_leftover_temp_files();
  seed_settings(settings);
  // The history of games sits beside the settings, in this run's data folder.
  history::GameHistory::instance().set_path("");
  // At once: the title says whether this run can keep anything.
  const bool saving = settings.flush_and_wait();

  // The menus show no focus until this run's player uses the keyboard or the pointer.
  common::MenuFocus::forget_input();
  engine::ScenePtr title = daily_start_scene(daily_date_, daily_kind_);
  if (!title) title = common::create_scene(common::SceneKind::MainMenu);
  if (!saving && title) {
    const bool elsewhere = settings.saves_forbidden() &&
                           settings.forbidden_why() == engine::SettingsStore::Forbidden::OpenElsewhere;
    show_not_saving_line(*title, elsewhere ? kOpenElsewhereText : kNotSavingText);
  }
  director.run_with_scene(title);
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
