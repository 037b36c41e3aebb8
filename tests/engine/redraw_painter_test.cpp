// Painting only what changed must leave exactly the pixels a whole repaint would: two painters
// get the same frames, one told where each changed (by FrameDamage, as the director tells the
// window) and one painting everything, and their targets are compared after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "engine/backend/sdl/surface_painter.h"
#include "engine/frame_damage.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::sdl::SdlTexturePtr;
using engine::sdl::SurfacePainter;
using engine::sdl::SurfacePtr;

// Noisy pixels with every alpha (or none but opaque), so a sample taken from one pixel too far
// shows.
SurfacePtr noise(int w, int h, uint32_t seed, bool opaque = false) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  std::mt19937 rng(seed);
  auto* p = static_cast<uint32_t*>(s->pixels);
  for (int i = 0; i < w * h; ++i) p[i] = rng() | (opaque ? s->format->Amask : 0);
  return s;
}

bool all_opaque(const SDL_Surface* s) {
  const auto* p = static_cast<const uint32_t*>(s->pixels);
  for (int i = 0; i < s->w * s->h; ++i) {
    if ((p[i] & s->format->Amask) != s->format->Amask) return false;
  }
  return true;
}

// A software renderer on a surface with the test's pictures loaded under fixed ids.
struct Target {
  Target(int w, int h, const std::vector<SurfacePtr>& pictures)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    for (const auto& p : pictures) {
      textures.emplace_back(SDL_CreateTextureFromSurface(renderer.get(), p.get()));
      SDL_SetTextureBlendMode(textures.back().get(), SDL_BLENDMODE_BLEND);
      sizes.push_back({p->w, p->h});
      opaque.push_back(all_opaque(p.get()));
    }
    painter = std::make_unique<SurfacePainter>(renderer.get(), [this](uint32_t id) {
      SurfacePainter::TextureInfo info;
      if (id == 0 || id > textures.size()) return info;
      info.texture = textures[id - 1].get();
      info.width = sizes[id - 1].x;
      info.height = sizes[id - 1].y;
      info.opaque = opaque[id - 1];
      return info;
    });
    // Garbage where nothing has been painted yet.
    SDL_FillRect(surface.get(), nullptr, 0xff12ab34u);
  }
  SurfacePtr surface;
  engine::sdl::RendererPtr renderer;
  std::vector<SdlTexturePtr> textures;
  std::vector<SDL_Point> sizes;
  std::vector<bool> opaque;
  std::unique_ptr<SurfacePainter> painter;
};

// One thing on screen; the test moves, turns, fades and swaps them frame by frame.
struct Thing {
  enum Kind { Picture, Turned, StoredTurned, Fill, Triangle, Border } kind;
  uint32_t texture = 0;
  SDL_Rect src{};
  Vec2 at{};
  Size size{};
  float angle = 0;
  Color4B colour{255, 255, 255, 255};
};

std::vector<Vec2> corners_of(const Thing& t) {
  const float c = std::cos(t.angle), s = std::sin(t.angle);
  const float hw = t.size.width / 2, hh = t.size.height / 2;
  const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  std::vector<Vec2> out;
  for (Vec2 p : local) out.push_back({t.at.x + c * p.x - s * p.y, t.at.y + s * p.x + c * p.y});
  if (t.kind == Thing::StoredTurned) std::rotate(out.begin(), out.begin() + 3, out.end());
  if (t.kind == Thing::Triangle) out.pop_back();
  return out;
}

// Draws the things on a painter and notes each in the damage, as the director does.
void record(const std::vector<Thing>& things, SurfacePainter* painter,
            engine::FrameDamage* damage) {
  if (painter) painter->begin_frame();
  for (size_t i = 0; i < things.size(); ++i) {
    const Thing& t = things[i];
    const std::vector<Vec2> pts = corners_of(t);
    uint64_t look = engine::FrameDamage::mix(t.texture, t.kind);
    look = engine::FrameDamage::mix(
        look, (uint64_t{t.colour.r} << 24) | (t.colour.g << 16) | (t.colour.b << 8) | t.colour.a);
    look = engine::FrameDamage::mix(look, static_cast<uint64_t>(t.src.x * 7919 + t.src.y));
    if (damage) {
      damage->begin_node(i + 1);
      damage->add(pts.data(), pts.size(), t.kind == Thing::Border ? 4 : 1, look);
    }
    if (!painter) continue;
    switch (t.kind) {
      case Thing::Picture:
      case Thing::Turned:
      case Thing::StoredTurned:
        painter->draw_quad(t.texture, t.src.x, t.src.y, t.src.w, t.src.h, pts.data(), t.colour);
        break;
      case Thing::Fill:
      case Thing::Triangle:
        painter->fill_polygon(pts, t.colour);
        break;
      case Thing::Border:
        painter->stroke_polygon(pts, 5, t.colour);
        break;
    }
  }
}

// Pixels of the two targets that differ.
int differing(const Target& a, const Target& b) {
  int n = 0;
  for (int y = 0; y < a.surface->h; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(a.surface->pixels) + y * a.surface->pitch);
    const auto* rb = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(b.surface->pixels) + y * b.surface->pitch);
    for (int x = 0; x < a.surface->w; ++x) n += ra[x] != rb[x];
  }
  return n;
}

class PaintOnlyChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    pictures.push_back(noise(600, 450, 1, true));  // 1: the background, scaled down
    pictures.push_back(noise(96, 64, 2));          // 2: a sheet of tiles
    pictures.push_back(noise(37, 23, 3));          // 3: a label, shown at about its size
  }

  std::vector<Thing> scene() const {
    const Size f = frame;
    return {
        {Thing::Picture, 1, {0, 0, 600, 450}, {f.width / 2, f.height / 2}, f},
        {Thing::Fill, 0, {}, {200, 150}, {300, 120}, 0, {250, 250, 220, 200}},
        {Thing::Picture, 2, {0, 0, 48, 32}, {60.3f, 70.6f}, {31.7f, 21.2f}},
        {Thing::Picture, 2, {48, 0, 48, 32}, {80.5f, 80.5f}, {48, 32}, 0, {200, 120, 90, 180}},
        {Thing::StoredTurned, 2, {0, 32, 32, 48}, {150, 90}, {40.4f, 27.1f}},
        {Thing::Turned, 2, {48, 32, 48, 32}, {250, 200}, {44, 30}, 0.4f},
        {Thing::Picture, 3, {0, 0, 37, 23}, {300.2f, 40.7f}, {37, 23}},
        {Thing::Picture, 3, {0, 0, 37, 23}, {360, 110}, {38.4f, 23.9f}, 0, {22, 53, 73, 255}},
        {Thing::Triangle, 0, {}, {120, 220}, {50, 40}, 0.2f, {255, 0, 0, 128}},
        {Thing::Border, 0, {}, {320, 240}, {60, 30}, 0.1f, {0, 0, 255, 160}},
        {Thing::Picture, 1, {100, 100, 300, 300}, {200, 150}, {290, 290}, 0, {255, 255, 255, 90}},
    };
  }

  // Plays `frames` frames of random changes onto a target of `target` pixels and expects the
  // damaged painting to match the whole painting after each.
  void play(SDL_Point target, int frames, uint32_t seed) {
    Target damaged(target.x, target.y, pictures), whole(target.x, target.y, pictures);
    // One blends its translucent fills straight into the pixels, the other through SDL.
    damaged.painter->set_target_pixels(damaged.surface.get());
    damaged.painter->set_placement(frame, target);
    whole.painter->set_placement(frame, target);
    engine::FrameDamage damage;
    std::vector<Thing> things = scene();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> step(-9, 9);
    for (int f = 0; f < frames; ++f) {
      SCOPED_TRACE(testing::Message() << "frame " << f);
      if (f > 0) {
        // One to three things change a frame; the background stays.
        const int changes = 1 + static_cast<int>(rng() % 3);
        for (int c = 0; c < changes; ++c) {
          Thing& t = things[1 + rng() % (things.size() - 1)];
          switch (rng() % 4) {
            case 0:
              t.at = {t.at.x + step(rng), t.at.y + step(rng)};
              break;
            case 1:
              t.angle += step(rng) / 20;
              break;
            case 2:
              t.colour.a = static_cast<uint8_t>(rng() % 256);
              break;
            case 3:
              t.size = {t.size.width * (1 + step(rng) / 40), t.size.height * (1 + step(rng) / 40)};
              break;
          }
        }
      }
      damage.begin(frame, 1);
      record(things, damaged.painter.get(), &damage);
      const std::vector<Rect> rects = damage.finish();
      record(things, whole.painter.get(), nullptr);
      damaged.painter->paint(rects);
      whole.painter->paint(std::nullopt);
      ASSERT_EQ(differing(damaged, whole), 0);
    }
  }

  Size frame{400, 300};
  std::vector<SurfacePtr> pictures;
};

TEST_F(PaintOnlyChanges, MatchesAWholeRepaintOnEveryTargetShape) {
  struct Case {
    const char* what;
    SDL_Point target;
  };
  const Case cases[] = {
      {"the frame's own size", {400, 300}},
      {"wider: bars left and right", {520, 300}},
      {"half as large again", {600, 450}},
      {"smaller, taller", {330, 290}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(c.target, 60, 7);
  }
}

TEST_F(PaintOnlyChanges, AStillFramePaintsNothingAndAChangePaintsAroundIt) {
  Target t(400, 300, pictures);
  t.painter->set_placement(frame, {400, 300});
  engine::FrameDamage damage;
  std::vector<Thing> things = scene();
  damage.begin(frame, 1);
  record(things, t.painter.get(), &damage);
  t.painter->paint(damage.finish());

  damage.begin(frame, 1);
  record(things, t.painter.get(), &damage);
  const auto still = damage.finish();
  EXPECT_TRUE(still.empty());
  EXPECT_TRUE(t.painter->paint(still).empty());

  // The small label moves three pixels: one rectangle around its old and new place.
  things[6].at.x += 3;
  damage.begin(frame, 1);
  record(things, t.painter.get(), &damage);
  const auto rects = t.painter->paint(damage.finish());
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_LE(rects[0].w, 37 + 3 + 6);
  EXPECT_LE(rects[0].h, 23 + 6);
  EXPECT_LE(rects[0].x, 300 - 19);
  EXPECT_GE(rects[0].x + rects[0].w, 303 + 19);
}

TEST_F(PaintOnlyChanges, TheBackgroundIsScaledOncePerTargetSize) {
  Target t(400, 300, pictures);
  t.painter->set_placement(frame, {400, 300});
  engine::FrameDamage damage;
  std::vector<Thing> things = scene();
  for (int f = 0; f < 30; ++f) {
    things[2].at.x += 1;
    damage.begin(frame, 1);
    record(things, t.painter.get(), &damage);
    t.painter->paint(f % 10 == 0 ? std::nullopt : std::optional(damage.finish()));
    if (f % 10 == 0) damage.finish();
  }
  // The background and the large faded picture.
  EXPECT_EQ(t.painter->copies_made(), 2u);
  // A target half as large again shows the background at its own size: only the faded picture
  // needs a copy for it.
  t.painter->set_placement(frame, {600, 450});
  record(things, t.painter.get(), nullptr);
  t.painter->paint(std::nullopt);
  EXPECT_EQ(t.painter->copies_made(), 3u);
}

// A large text replaced at every frame (the clock on a 4K screen, shown a pixel off its rendered
// size): each new picture's copy refills the texture of the copy before, whose picture has gone,
// and the target still matches a whole repaint.
TEST_F(PaintOnlyChanges, APictureReplacedEveryFrameRefillsTheCopyBefore) {
  const SDL_Point target{800, 600};
  // Three pictures of text in turn, each released (its id names nothing) once replaced.
  for (uint32_t seed : {11u, 12u, 13u, 14u}) pictures.push_back(noise(300, 250, seed));
  Target damaged(target.x, target.y, pictures), whole(target.x, target.y, pictures);
  damaged.painter->set_placement(frame, target);
  whole.painter->set_placement(frame, target);
  engine::FrameDamage damage;
  std::vector<Thing> things = scene();
  things.push_back({Thing::Picture, 4, {0, 0, 300, 250}, {200, 150}, {151.3f, 126.1f}});
  for (int f = 0; f < 12; ++f) {
    SCOPED_TRACE(testing::Message() << "frame " << f);
    const uint32_t shown = 4 + static_cast<uint32_t>(f % 4);
    if (f >= 4) {
      // Made again as the clock's next text.
      damaged.textures[shown - 1].reset(
          SDL_CreateTextureFromSurface(damaged.renderer.get(), pictures[shown - 1].get()));
      whole.textures[shown - 1].reset(
          SDL_CreateTextureFromSurface(whole.renderer.get(), pictures[shown - 1].get()));
    }
    const uint32_t before = things.back().texture;
    things.back().texture = shown;
    damage.begin(frame, 1);
    record(things, damaged.painter.get(), &damage);
    record(things, whole.painter.get(), nullptr);
    damaged.painter->paint(damage.finish());
    whole.painter->paint(std::nullopt);
    ASSERT_EQ(differing(damaged, whole), 0);
    // The text before goes once the frame that replaced it is shown.
    if (f > 0) {
      damaged.textures[before - 1].reset();
      whole.textures[before - 1].reset();
    }
  }
  // The background, the large faded picture, and the text's first two.
  EXPECT_EQ(damaged.painter->copy_textures_made(), 4u);
  EXPECT_EQ(damaged.painter->copies_made(), 2u + 12u);
}

// The first frame of a fade: a translucent fill over the whole frame, laid over what the target
// kept of the last picture, besides what changed below it, gives exactly a whole repaint; a last
// drawing that does not cover the frame is painted whole.
TEST_F(PaintOnlyChanges, AFillLaidOverTheLastPictureMatchesAWholeRepaint) {
  struct Case {
    const char* what;
    SDL_Point target;
    Size cover;
    uint8_t alpha;
  };
  const Case cases[] = {
      {"the frame's own size", {400, 300}, frame, 9},
      {"bars left and right", {520, 300}, frame, 128},
      {"smaller, taller", {330, 290}, frame, 250},
      {"a fill over half the frame", {400, 300}, {200, 300}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Target damaged(c.target.x, c.target.y, pictures), whole(c.target.x, c.target.y, pictures);
    damaged.painter->set_target_pixels(damaged.surface.get());
    damaged.painter->set_placement(frame, c.target);
    whole.painter->set_placement(frame, c.target);
    engine::FrameDamage damage;
    std::vector<Thing> things = scene();
    damage.begin(frame, 1);
    record(things, damaged.painter.get(), &damage);
    damaged.painter->paint(damage.finish());
    // The small tile moves, then the cover goes over everything, outside the damage.
    things[2].at.x += 5;
    damage.begin(frame, 1);
    record(things, damaged.painter.get(), &damage);
    record(things, whole.painter.get(), nullptr);
    const std::vector<Vec2> cover{
        {0, 0}, {c.cover.width, 0}, {c.cover.width, c.cover.height}, {0, c.cover.height}};
    damaged.painter->fill_polygon(cover, {0, 0, 0, c.alpha});
    whole.painter->fill_polygon(cover, {0, 0, 0, c.alpha});
    damaged.painter->paint(damage.finish(), true);
    whole.painter->paint(std::nullopt);
    EXPECT_EQ(differing(damaged, whole), 0);
  }
}

// A whole fade, as the director paints one: every frame the cover darkens a little more while
// the scene below it moves on, the scene is swapped for another at black, the cover clears, and
// the first frame without it: each frame matches a whole repaint, and after the first only what
// changed below the cover is painted again.
TEST_F(PaintOnlyChanges, EveryFrameOfAFadeMatchesAWholeRepaint) {
  for (SDL_Point target : {SDL_Point{400, 300}, SDL_Point{520, 300}}) {
    SCOPED_TRACE(testing::Message() << target.x << "x" << target.y);
    Target damaged(target.x, target.y, pictures), whole(target.x, target.y, pictures);
    damaged.painter->set_target_pixels(damaged.surface.get());
    whole.painter->set_target_pixels(whole.surface.get());
    damaged.painter->set_placement(frame, target);
    whole.painter->set_placement(frame, target);
    engine::FrameDamage damage;
    std::vector<Thing> things = scene();
    damage.begin(frame, 1);
    record(things, damaged.painter.get(), &damage);
    damaged.painter->paint(damage.finish());
    const std::vector<Vec2> cover{{0, 0}, {frame.width, 0}, {frame.width, frame.height},
                                  {0, frame.height}};
    const int alphas[] = {30, 60, 120, 200, 255, 255, 180, 90, 20, 0, 0};
    for (size_t f = 0; f < std::size(alphas); ++f) {
      SCOPED_TRACE(testing::Message() << "frame " << f << ", cover " << alphas[f]);
      // The clock below ticks on; at black the other scene comes.
      things[6].src.x = static_cast<int>(f % 2);
      if (f == 5) std::reverse(things.begin() + 1, things.end());
      damage.begin(frame, 1);
      record(things, damaged.painter.get(), &damage);
      record(things, whole.painter.get(), nullptr);
      const auto a = static_cast<uint8_t>(alphas[f]);
      if (a > 0) {
        damaged.painter->fill_polygon(cover, {0, 0, 0, a});
        whole.painter->fill_polygon(cover, {0, 0, 0, a});
      }
      const std::vector<Rect> rects = damage.finish();
      if (f > 0 && f != 5) {
        float area = 0;
        for (const Rect& r : rects) area += r.size.width * r.size.height;
        EXPECT_LT(area, frame.width * frame.height / 4) << "more than the clock changed";
      }
      damaged.painter->paint(rects, a > 0);
      whole.painter->paint(std::nullopt);
      ASSERT_EQ(differing(damaged, whole), 0);
    }
  }
}

// A picture prepared between frames (a screen about to open) is painted from the copy made then,
// the frame being recorded and the one painted untouched, and comes out as it would unprepared.
TEST_F(PaintOnlyChanges, APicturePreparedAheadIsPaintedFromTheCopyMadeThen) {
  const SDL_Point target{400, 300};
  Target prepared(target.x, target.y, pictures), plain(target.x, target.y, pictures);
  prepared.painter->set_placement(frame, target);
  plain.painter->set_placement(frame, target);
  std::vector<Thing> things = scene();
  const std::vector<Thing> small(things.begin() + 2, things.begin() + 8);
  record(small, prepared.painter.get(), nullptr);
  record(small, plain.painter.get(), nullptr);
  prepared.painter->paint(std::nullopt);
  plain.painter->paint(std::nullopt);

  // Recorded, then prepared: the background, the large faded picture, and a small tile that is
  // drawn scaled as it goes (no copy).
  record(things, prepared.painter.get(), nullptr);
  record(things, plain.painter.get(), nullptr);
  for (size_t i : {size_t{0}, things.size() - 1, size_t{2}}) {
    const Thing& t = things[i];
    const std::vector<Vec2> pts = corners_of(t);
    prepared.painter->prepare_quad(t.texture, t.src.x, t.src.y, t.src.w, t.src.h, pts.data(),
                                   t.colour);
  }
  EXPECT_EQ(prepared.painter->copies_made(), 2u);
  ASSERT_EQ(differing(prepared, plain), 0) << "a preparation painted something";
  prepared.painter->paint(std::nullopt);
  plain.painter->paint(std::nullopt);
  EXPECT_EQ(prepared.painter->copies_made(), 2u);
  EXPECT_EQ(plain.painter->copies_made(), 2u);
  EXPECT_EQ(differing(prepared, plain), 0);
}

}  // namespace
