// Engine cost of one headless frame: 200 sprites and 20 labels, each running an action, with the
// frame recorded by the headless backend (input, actions, steps, drawing); and the cost of one
// frame of a full-screen fade in a window, painted in software or by the renderer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/backend/backends.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "shell/runtime.h"

namespace {

// Builds the whole scene once, outside the measured loop, so an iteration times a single director
// step and none of the loading or node creation.
void BM_EngineFrame(benchmark::State& state) {
  auto& director = engine::Director::instance();
  director.reset();
  auto backend = engine::create_headless_backend({1280, 720});
  if (!backend) {
    state.SkipWithError("no headless backend");
    return;
  }
  auto view = engine::View::create("bench", {1280, 720});
  view->set_design_resolution(960, 540, engine::ResolutionPolicy::NoBorder);
  director.set_view(view);
  director.set_backend(backend.get());
  director.set_content_scale_factor(2);
  auto& files = engine::FileUtils::instance();
  files.set_asset_root(QUIB_TEST_ASSET_DIR);
  files.set_search_paths({"1920x1080"});
  // Sprites below are looked up by frame name, so the sheet must be cached first, and finding it
  // depends on the asset root and search path set above.
  if (!engine::SpriteFrameCache::instance().add_sprite_frames_with_file(
          "letter_tiles/letter_tiles.plist")) {
    state.SkipWithError("letter tiles sheet missing");
    return;
  }

  auto scene = engine::Scene::create();
  auto layer = engine::create_layer<engine::Layer>();
  scene->add_child(layer);
  for (int i = 0; i < 200; ++i) {
    auto tile = engine::Sprite::create_with_sprite_frame_name(
        std::string(1, static_cast<char>('A' + i % 26)) + ".png");
    // Twenty columns by ten rows: tile 199 lands in column 19, row 9, at (876, 472), inside the
    // 960x540 design area.
    tile->set_position(40 + (i % 20) * 44, 40 + (i / 20) * 48);
    tile->set_scale(0.3f);
    // Endless actions keep the load the same however many iterations run; a finite one would
    // finish and make later frames cheaper.
    tile->run_action(engine::act::repeat_forever(engine::act::rotate_by(1, 360)));
    layer->add_child(tile, 1, 100 + i);
  }
  for (int i = 0; i < 20; ++i) {
    auto label = engine::Label::create_with_ttf("00:15:00", "Inconsolata-Regular.ttf", 24);
    label->set_position(60 + (i % 5) * 200, 500 - (i / 5) * 30);
    label->run_action(engine::act::repeat_forever(
        engine::act::sequence({engine::act::fade_to(0.5f, 60), engine::act::fade_to(0.5f, 255)})));
    // The label rows, y 500 down to 410, overlap the top tile rows; the higher z-order draws them
    // above.
    layer->add_child(label, 2);
  }
  director.run_with_scene(scene);
  // Warm the label textures before measuring.
  director.step(1.0f / 60);

  for (auto _ : state) director.step(1.0f / 60);

  director.reset();
  // The director was given a bare pointer, and the backend dies with this function, so it is
  // detached here.
  director.set_backend(nullptr);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// One frame of a full-screen fade in a real window (the title fading into Classic and back):
// every frame redraws and shows the whole picture. Args: frame width and height, and 1 for the
// software painter, 0 for the renderer's whole frames. Needs a display (Xvfb on a machine
// without one); the window is as large as the frame when the screen allows it.
void BM_FadeFrame(benchmark::State& state) {
  shell::RuntimeOptions options;
  options.headless = false;
  options.fixed_step = true;
  options.frame = {static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
  options.drawing = state.range(2) ? "software" : "gpu";
  options.seed = 1;
  options.data_dir = shell::make_temp_dir("quib-fade-bench");
  options.asset_dir = QUIB_TEST_ASSET_DIR;
  auto runtime = std::make_unique<shell::Runtime>(options);
  if (!runtime->launch()) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  auto& director = engine::Director::instance();
  runtime->wait(3);
  // New game, then Classic; in Classic its start menu's menu button leads back.
  const engine::Vec2 new_game{85, 371}, menu_button{186, 87};
  bool to_classic = true;
  for (auto _ : state) {
    while (!director.in_transition()) {
      if (to_classic) {
        runtime->tap(new_game);
        runtime->wait(1);
        runtime->tap(new_game);
      } else {
        runtime->wait(1.5);
        runtime->tap(menu_button);
      }
      to_classic = !to_classic;
    }
    const auto began = std::chrono::steady_clock::now();
    runtime->frame();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
  state.counters["drawn"] = static_cast<double>(director.drawn_count());
  const std::string dir = options.data_dir;
  runtime.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FadeFrame)
    ->ArgNames({"w", "h", "software"})
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
