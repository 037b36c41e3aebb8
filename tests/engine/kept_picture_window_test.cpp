// A window keeps each picture at the size it shows it, never larger than the picture: a window
// resized decodes the pictures again from their files for the new size, and what it shows is what
// a window of that size loading them afresh shows. Played on SDL's off-screen video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/texture.h"
#include "render_fixture.h"

namespace engine_test {
namespace {

using engine::PictureRegion;
using engine::PixelSize;
using engine::SpriteFrameCache;
using engine::TextureCache;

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
    // The fourth byte of a window's pixel shows nothing.
    for (int x = 0; x < s->w; ++x) out.push_back(row[x] & 0xffffffu);
  }
  return out;
}

uint32_t shown_at(SDL_Window* window, int x, int y) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           y * s->pitch)[x] &
         0xffffffu;
}

std::string frame_xml(const std::string& name, const PictureRegion& r) {
  return "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(r.x) + "," +
         std::to_string(r.y) + "},{" + std::to_string(r.w) + "," + std::to_string(r.h) +
         "}}</string><key>rotated</key><false/></dict>";
}

class KeptPictureWindow : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // Two colours, so a picture scaled from a copy too small shows at the edge between them.
    ASSERT_TRUE(write_png(assets.file("back.png"), 1920, 1080, kBlue, kWhite, Half::Left));
    ASSERT_TRUE(write_png(assets.file("pic.png"), 40, 20, kRed, kWhite));
    auto& d = engine::Director::instance();
    d.reset();
    d.set_backend(nullptr);
    backend.reset();
    use_offscreen_window();
    engine::WindowSetup setup;
    setup.drawing = engine::WindowDrawing::Software;
    std::string error;
    backend = engine::create_sdl_backend("kept", {1280, 720}, &error, setup);
    ASSERT_TRUE(backend) << error;
    view = engine::View::create("test", {1280, 720});
    view->set_design_resolution(960, 540, engine::ResolutionPolicy::NoBorder);
    d.set_view(view);
    d.set_backend(backend.get());
    d.set_content_scale_factor(2);
    scene = engine::Scene::create();
    d.run_with_scene(scene);
    window = the_window();
    ASSERT_TRUE(window);
    // The off-screen display is smaller: the window opened shrunk to fit it.
    resize(1280, 720);
  }

  void resize(int w, int h) {
    SDL_SetWindowSize(window, w, h);
    std::vector<engine::PlatformEvent> events;
    backend->poll_events(events);
  }

  std::optional<PixelSize> kept(const engine::TexturePtr& t) const {
    return t ? backend->kept_size(t->backend_id) : std::nullopt;
  }

  // The scene's pictures loaded afresh and drawn whole: what a window opened at this size shows.
  std::vector<uint32_t> shown_after_a_fresh_load(const std::function<void()>& build) {
    scene->remove_all_children();
    TextureCache::instance().clear();
    SpriteFrameCache::instance().clear();
    build();
    auto& d = engine::Director::instance();
    d.set_view(view);
    d.draw();
    return shown(window);
  }

  SDL_Window* window = nullptr;
};

TEST_F(KeptPictureWindow, APictureIsKeptAtTheSizeTheWindowShowsIt) {
  auto back = TextureCache::instance().get("back.png");
  auto pic = TextureCache::instance().get("pic.png");
  ASSERT_TRUE(back && pic);
  // The engine still sees the pictures' own sizes...
  EXPECT_EQ(back->width_px, 1920);
  EXPECT_EQ(engine::Sprite::create("back.png")->content_size(), engine::Size(960, 540));
  // ... while the window holds them at two thirds, the size a 1280x720 window draws them.
  EXPECT_EQ(kept(back), (PixelSize{1280, 720}));
  EXPECT_EQ(kept(pic), (PixelSize{27, 13}));
  EXPECT_EQ(TextureCache::instance().kept_bytes(), (1280u * 720 + 27 * 13) * 4);
  EXPECT_EQ(TextureCache::instance().pixel_bytes(), (1920u * 1080 + 40 * 20) * 4);
}

TEST_F(KeptPictureWindow, AResizeDecodesThePicturesAgainAtTheNewScale) {
  auto build = [this] {
    auto back = engine::Sprite::create("back.png");
    back->set_position(480, 270);
    scene->add_child(back);
    auto pic = engine::Sprite::create("pic.png");
    pic->set_position(300, 200);
    pic->set_scale(3);
    scene->add_child(pic, 1);
  };
  build();
  auto& d = engine::Director::instance();
  d.step(1.0f / 60);
  struct Case {
    int w, h;
    PixelSize back;
    bool decoded;
  };
  const Case cases[] = {
      {1920, 1080, {1920, 1080}, true},
      // Never larger than the picture itself: nothing to decode again.
      {2560, 1440, {1920, 1080}, false},
      {960, 540, {960, 540}, true},
      {1280, 720, {1280, 720}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const uint64_t made = backend->textures_created();
    resize(c.w, c.h);
    auto back = TextureCache::instance().get("back.png");
    EXPECT_EQ(kept(back), c.back);
    EXPECT_EQ(backend->textures_created() > made, c.decoded);
    const std::vector<uint32_t> painted = shown(window);
    ASSERT_EQ(painted.size(), static_cast<size_t>(c.w) * c.h);
    // The same pixels as pictures loaded for this size from the start: no copy kept for another
    // size is scaled up (or down) to fill it.
    ASSERT_EQ(painted, shown_after_a_fresh_load(build));
  }
}

TEST_F(KeptPictureWindow, APictureNotShownIsDecodedAgainWhenFirstDrawn) {
  auto pic = TextureCache::instance().get("pic.png");
  ASSERT_EQ(kept(pic), (PixelSize{27, 13}));
  resize(2560, 1440);
  // Nothing showed it: left as it was until it is drawn.
  EXPECT_EQ(kept(pic), (PixelSize{27, 13}));
  auto sprite = engine::Sprite::create("pic.png");
  sprite->set_position(480, 270);
  scene->add_child(sprite);
  engine::Director::instance().step(1.0f / 60);
  EXPECT_EQ(kept(pic), (PixelSize{40, 20}));
}

TEST_F(KeptPictureWindow, ASheetsFramesShowTheirOwnPixelsAfterAPrescale) {
  // Frames of 31x30, 45x21 and 18x48 pixels in red, blue and white on black, kept at 21x20,
  // 30x14 and 12x32: apart, they keep their scaled places; touching, rounding would make the
  // first two overlap, and they are laid out in a row instead. Touching frames share their edge
  // pixels when scaled (as they do drawn scaled from the whole sheet): only their insides count.
  struct Case {
    const char* what;
    std::string tag;
    PictureRegion frames[3];
    int inset;
  };
  const Case cases[] = {
      {"two pixels apart", "apart", {{2, 2, 31, 30}, {35, 2, 45, 21}, {82, 2, 18, 48}}, 0},
      {"touching", "touching", {{1, 0, 31, 30}, {32, 0, 45, 21}, {77, 0, 18, 48}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureRegion* frames = c.frames;
    const engine::Color4B colours[3] = {kRed, kBlue, kWhite};
    const int aw = frames[2].x + frames[2].w + 2, ah = 52;
    {
      auto painter = engine::create_headless_backend({static_cast<float>(aw), static_cast<float>(ah)});
      ASSERT_TRUE(painter);
      painter->begin_frame();
      for (int i = 0; i < 3; ++i) {
        const auto x0 = static_cast<float>(frames[i].x), y0 = static_cast<float>(frames[i].y);
        const auto x1 = x0 + frames[i].w, y1 = y0 + frames[i].h;
        painter->fill_polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colours[i]);
      }
      painter->end_frame();
      ASSERT_TRUE(painter->save_frame_png(assets.file("atlas_" + c.tag + ".png")));
    }
    const std::string sheet = "sheet_" + c.tag + ".plist";
    assets.write(sheet, R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
                            frame_xml("red" + c.tag, frames[0]) +
                            frame_xml("blue" + c.tag, frames[1]) +
                            frame_xml("white" + c.tag, frames[2]) +
                            R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>atlas_)" +
                            c.tag + R"(.png</string></dict></dict></plist>)");
    ASSERT_TRUE(SpriteFrameCache::instance().add_sprite_frames_with_file(sheet));
    scene->remove_all_children();
    const char* names[3] = {"red", "blue", "white"};
    // Bottom-left corners on whole frame pixels (3 design units are 4 frame pixels).
    const float xs[3] = {99, 300, 501};
    for (int i = 0; i < 3; ++i) {
      auto sprite = engine::Sprite::create_with_sprite_frame_name(names[i] + c.tag);
      sprite->set_anchor_point({0, 0});
      sprite->set_position(xs[i], 99);
      scene->add_child(sprite);
    }
    engine::Director::instance().step(1.0f / 60);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(names[i]);
      const engine::Vec2 corner = view->design_to_frame({xs[i], 99});
      const int w = static_cast<int>(std::lround(frames[i].w * 2.0 / 3));
      const int h = static_cast<int>(std::lround(frames[i].h * 2.0 / 3));
      const uint32_t want =
          (uint32_t{colours[i].r} << 16) | (uint32_t{colours[i].g} << 8) | colours[i].b;
      int wrong = 0;
      // Every pixel of the frame's place is the frame's own colour: none from a neighbour or the
      // black between them.
      const int x0 = static_cast<int>(corner.x), y1 = static_cast<int>(corner.y);
      for (int y = y1 - h + c.inset; y < y1 - c.inset; ++y) {
        for (int x = x0 + c.inset; x < x0 + w - c.inset; ++x)
          wrong += shown_at(window, x, y) != want;
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_F(KeptPictureWindow, AnAtlasLoadedBeforeItsSheetIsKeptAsTheSheetDrawsIt) {
  // A tile's frames, kept each at 20x20 (a whole-picture scale would put them at 20.67 apart).
  ASSERT_TRUE(write_png(assets.file("tiles.png"), 64, 32, kRed, kBlue, Half::Left));
  ASSERT_TRUE(write_png(assets.file("other.png"), 64, 32, kRed, kBlue, Half::Left));
  const std::string frames =
      frame_xml("left", {1, 1, 30, 30}) + frame_xml("right", {33, 1, 30, 30});
  auto sheet_of = [&](const std::string& atlas) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
           frames +
           R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>)" +
           atlas + R"(</string></dict></dict></plist>)";
  };
  // The sheet beside its atlas, of the same name; and one whose atlas is named otherwise.
  assets.write("tiles.plist", sheet_of("tiles.png"));
  assets.write("renamed.plist", sheet_of("other.png"));
  auto& cache = TextureCache::instance();
  for (const char* name : {"tiles.png", "other.png"}) cache.preload_full_path(assets.file(name));
  const uint64_t made = backend->textures_created();
  ASSERT_TRUE(SpriteFrameCache::instance().add_sprite_frames_with_file("tiles.plist"));
  // Laid out by its frames when first loaded: not decoded again.
  EXPECT_EQ(backend->textures_created(), made);
  ASSERT_TRUE(SpriteFrameCache::instance().add_sprite_frames_with_file("renamed.plist"));
  // Laid out again once its frames are known.
  EXPECT_EQ(backend->textures_created(), made + 1);
  for (const char* name : {"tiles.png", "other.png"}) {
    SCOPED_TRACE(name);
    // 1 + 20 + 1 + 20 (+ 1 rounded): two 20-pixel frames, each in its scaled place.
    EXPECT_EQ(kept(cache.get(name)), (PixelSize{43, 21}));
  }
}

TEST_F(KeptPictureWindow, APictureThatCannotBeReadAgainStaysAsItWasKept) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> spoil;
  };
  const Case cases[] = {
      {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
      {"no longer a picture",
       [](const std::string& path) { std::ofstream(path, std::ios::binary) << "junk"; }},
      {"another picture of another size",
       [](const std::string& path) { ASSERT_TRUE(write_png(path, 16, 16, kRed)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resize(1280, 720);
    scene->remove_all_children();
    TextureCache::instance().clear();
    ASSERT_TRUE(write_png(assets.file("back.png"), 1920, 1080, kBlue, kWhite, Half::Left));
    auto sprite = engine::Sprite::create("back.png");
    sprite->set_position(480, 270);
    scene->add_child(sprite);
    auto& d = engine::Director::instance();
    d.step(1.0f / 60);
    auto texture = TextureCache::instance().get("back.png");
    ASSERT_EQ(kept(texture), (PixelSize{1280, 720}));
    c.spoil(assets.file("back.png"));
    LogCapture log;
    resize(1920, 1080);
    EXPECT_EQ(log.lines.size(), 1u);
    // The copy it had, drawn larger: the picture is still there.
    EXPECT_EQ(kept(texture), (PixelSize{1280, 720}));
    EXPECT_EQ(shown_at(window, 480, 540), 0xffffffu);
    EXPECT_EQ(shown_at(window, 1440, 540), 0x0000ffu);
    d.step(1.0f / 60);
    sprite->set_position(481, 270);
    d.step(1.0f / 60);
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

}  // namespace
}  // namespace engine_test
