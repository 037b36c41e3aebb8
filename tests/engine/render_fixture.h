#pragma once
// A headless backend on a 1280x720 frame (design 960x540, content scale factor 2) with a fresh
// asset folder, plus helpers that make real PNG pictures and bring in real fonts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/backends.h"
#include "engine/backend/png_pixels.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/layer.h"
#include "engine/view.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace engine_test {

// Fonts from the built assets.
inline const std::string kTextFont = std::string(QUIB_TEST_ASSET_DIR) + "/OpenSans-Semibold.ttf";
inline const std::string kIconFont = std::string(QUIB_TEST_ASSET_DIR) + "/fontawesome-webfont.ttf";

// The window backend on SDL's off-screen video driver, drawing in software: SDL's OpenGL path
// loads Mesa, whose allocations LeakSanitizer reports as leaks.
inline void use_offscreen_window() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
  ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

enum class Half { Bottom, Left };

// A picture of w x h pixels in one colour, or with `second` covering one half of it, written
// through the headless backend.
inline bool write_png(const std::string& path, int w, int h, engine::Color4B fill,
                      std::optional<engine::Color4B> second = {}, Half half = Half::Bottom) {
  auto painter = engine::create_headless_backend({static_cast<float>(w), static_cast<float>(h)});
  if (!painter) return false;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  painter->begin_frame();
  painter->fill_polygon({{0, 0}, {fw, 0}, {fw, fh}, {0, fh}}, fill);
  if (second && half == Half::Bottom)
    painter->fill_polygon({{0, fh / 2}, {fw, fh / 2}, {fw, fh}, {0, fh}}, *second);
  if (second && half == Half::Left)
    painter->fill_polygon({{0, 0}, {fw / 2, 0}, {fw / 2, fh}, {0, fh}}, *second);
  painter->end_frame();
  return painter->save_frame_png(path);
}

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_root_ = engine::FileUtils::instance().asset_root();
    saved_paths_ = engine::FileUtils::instance().search_paths();
    start({1280, 720});
  }

  void start(engine::Size frame) {
    auto& d = engine::Director::instance();
    d.reset();
    d.set_backend(nullptr);
    backend.reset();
    backend = engine::create_headless_backend(frame);
    ASSERT_TRUE(backend);
    view = engine::View::create("test", frame);
    view->set_design_resolution(960, 540, engine::ResolutionPolicy::NoBorder);
    d.set_view(view);
    d.set_backend(backend.get());
    d.set_content_scale_factor(2);
    engine::FileUtils::instance().set_asset_root(assets.path());
    engine::FileUtils::instance().set_search_paths({});
    scene = engine::Scene::create();
    d.run_with_scene(scene);
  }

  // Takes the scene, the caches and the backend down (a test may start() again).
  void stop() {
    auto& d = engine::Director::instance();
    d.reset();
    d.set_backend(nullptr);
    d.set_content_scale_factor(1);
    backend.reset();
  }

  void TearDown() override {
    stop();
    engine::FileUtils::instance().set_asset_root(saved_root_);
    engine::FileUtils::instance().set_search_paths(saved_paths_);
  }

  void add_font(const std::string& system_path, const std::string& as) {
    std::filesystem::copy_file(system_path, assets.file(as),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void add_png(const std::string& name, int w, int h, engine::Color4B colour) {
    std::filesystem::create_directories(std::filesystem::path(assets.file(name)).parent_path());
    ASSERT_TRUE(write_png(assets.file(name), w, h, colour));
  }
  // Runs one frame and reads it back.
  engine::Pixels snapshot() {
    engine::Director::instance().step(1.0f / 60);
    const std::string path = shots.file("frame.png");
    EXPECT_TRUE(backend->save_frame_png(path));
    auto pixels = engine::read_png_pixels(path);
    EXPECT_TRUE(pixels);
    return pixels.value_or(engine::Pixels{});
  }
  // Frame pixel of a design-unit point under the view.
  engine::Color4B pixel_at(const engine::Pixels& p, engine::Vec2 design) const {
    const engine::Vec2 px = view->design_to_frame(design);
    return p.at(static_cast<int>(px.x), static_cast<int>(px.y));
  }

  TempDir assets;
  TempDir shots;
  std::unique_ptr<engine::Backend> backend;
  engine::ViewPtr view;
  engine::ScenePtr scene;

 private:
  std::string saved_root_;
  std::vector<std::string> saved_paths_;
};

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};

}  // namespace engine_test
