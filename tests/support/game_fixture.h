#pragma once
// A headless game on a virtual clock for tests: launch, then tap, drag, wait and inspect.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "shell/runtime.h"

class GameFixture : public ::testing::Test {
 protected:
  // Starts the game (main menu first) on a frame of the given pixel size, with fresh player data.
  void start(engine::Size frame = {1280, 720}, std::optional<uint32_t> seed = 1) {
    shell::RuntimeOptions options;
    options.frame = frame;
    options.headless = true;
    options.seed = seed;
    options.wait_for_background_work = frames_wait_for_background_work;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    if (data_dir.empty()) {
      data_dir = shell::make_temp_dir("quib-test");
      made_dirs.push_back(data_dir);
    }
    options.data_dir = data_dir;
    runtime = std::make_unique<shell::Runtime>(options);
    ASSERT_TRUE(runtime->launch());
  }
  // Ends the game but keeps the player data, then starts again (a restart of the application).
  void restart(engine::Size frame = {1280, 720}) {
    runtime.reset();
    start(frame);
  }
  // Replaces the running scene at once and runs one frame so it is on stage.
  void show(engine::ScenePtr scene) {
    engine::Director::instance().replace_scene(std::move(scene), 0);
    runtime->frame();
  }
  void TearDown() override {
    runtime.reset();
    // Tests that start afresh clear data_dir; every folder made is removed here all the same.
    std::error_code ignored;
    if (!data_dir.empty()) std::filesystem::remove_all(data_dir, ignored);
    for (const std::string& dir : made_dirs) std::filesystem::remove_all(dir, ignored);
    made_dirs.clear();
  }

  engine::Scene* scene() const { return runtime->scene(); }
  void wait(double s) { runtime->wait(s); }
  void tap(float x, float y) { runtime->tap({x, y}); }
  void drag(float x1, float y1, float x2, float y2, double s) {
    runtime->drag({x1, y1}, {x2, y2}, s);
  }

  std::string data_dir;
  std::vector<std::string> made_dirs;
  std::unique_ptr<shell::Runtime> runtime;
  // Off: background jobs run truly concurrently with the frames, as with a window.
  bool frames_wait_for_background_work = true;
};
