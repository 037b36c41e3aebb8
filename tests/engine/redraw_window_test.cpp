// A window drawing in software paints only what changed, frame after frame: what it shows must
// always be what painting the whole frame afresh shows. Played on SDL's off-screen video driver,
// whose window keeps its pixels in a surface the test can read.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/label.h"
#include "engine/polygon_node.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace engine_test {
namespace {

// The one window the backend opened.
SDL_Window* the_window() {
  for (Uint32 id = 1; id < 1000; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  }
  return nullptr;
}

std::vector<uint32_t> shown(SDL_Window* window) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  std::vector<uint32_t> out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

class RedrawWindow : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // Two colours, so a picture sampled a pixel off shows at the edge between them.
    ASSERT_TRUE(write_png(assets.file("back.png"), 1920, 1080, kBlue, kWhite, Half::Left));
    ASSERT_TRUE(write_png(assets.file("pic.png"), 40, 20, kRed, kWhite));
    add_font(kTextFont, "text.ttf");
    auto& d = engine::Director::instance();
    d.reset();
    d.set_backend(nullptr);
    backend.reset();
    use_offscreen_window();
    engine::WindowSetup setup;
    setup.drawing = engine::WindowDrawing::Software;
    std::string error;
    backend = engine::create_sdl_backend("redraw", {640, 360}, &error, setup);
    ASSERT_TRUE(backend) << error;
    view = engine::View::create("test", {640, 360});
    view->set_design_resolution(960, 540, engine::ResolutionPolicy::NoBorder);
    d.set_view(view);
    d.set_backend(backend.get());
    d.set_content_scale_factor(2);
    scene = engine::Scene::create();
    d.run_with_scene(scene);
  }
};

TEST_F(RedrawWindow, WhatTheWindowShowsIsAlwaysAWholeRepaint) {
  ASSERT_NE(backend->drawing_path().find("software"), std::string::npos) << backend->drawing_path();
  auto back = engine::Sprite::create("back.png");
  back->set_position(480, 270);
  scene->add_child(back);
  auto mover = engine::Sprite::create("pic.png");
  mover->set_position(100, 100);
  mover->run_action(engine::act::move_by(1.5f, {700, 300}));
  scene->add_child(mover, 2);
  auto spinner = engine::Sprite::create("pic.png");
  spinner->set_position(500, 200);
  spinner->set_scale(3);
  spinner->run_action(engine::act::repeat_forever(engine::act::rotate_by(1, 360)));
  scene->add_child(spinner, 1);
  auto clock = engine::Label::create_with_ttf("00:15:00", "text.ttf", 40);
  clock->set_position(480, 450);
  scene->add_child(clock, 3);
  auto panel = engine::PolygonNode::create();
  panel->draw_polygon({{300, 300}, {700, 300}, {700, 400}, {300, 400}}, {1, 1, 0.871f, 0.8f}, 2,
                      {0, 0, 0, 1});
  scene->add_child(panel, 1);

  auto& d = engine::Director::instance();
  SDL_Window* window = the_window();
  ASSERT_TRUE(window);
  int ticks = 1500;
  for (int frame = 0; frame < 90; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    clock->set_string("00:" + std::to_string(ticks / 100) + ":" + std::to_string(ticks % 100));
    ticks -= 2;
    if (frame == 40) panel->set_visible(false);
    if (frame == 60) mover->set_local_z_order(0);
    // A fade to another scene and back: its first frame lays the fade over the kept picture.
    if (frame == 20 || frame == 50) {
      auto next = engine::Scene::create();
      auto other = engine::Sprite::create("back.png");
      other->set_position(400, 300);
      next->add_child(other);
      auto tile = engine::Sprite::create("pic.png");
      tile->set_position(200, 150);
      next->add_child(tile, 1);
      d.replace_scene(frame == 20 ? next : scene, 0.25f);
    }
    d.step(1.0f / 60);
    const std::vector<uint32_t> painted = shown(window);
    // A new view forgets what was drawn: the next drawing paints everything.
    d.set_view(view);
    d.draw();
    const std::vector<uint32_t> whole = shown(window);
    ASSERT_FALSE(whole.empty());
    ASSERT_EQ(painted.size(), whole.size());
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += painted[i] != whole[i];
    ASSERT_EQ(differing, 0u);
  }
  // The clock's texture was filled again each tick rather than made anew.
  EXPECT_LT(backend->textures_created(), 10u);
}

}  // namespace
}  // namespace engine_test
