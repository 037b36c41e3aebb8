// Pictures kept smaller than their own pixels: how their regions are laid out, and that a region
// drawn at its kept size shows exactly what the painter shows scaling the whole picture as it draws.
#include "engine/backend/sdl_common/kept_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/backend/sdl/surface_painter.h"

namespace {

using engine::PictureRegion;
using engine::PixelSize;
using engine::sdl::KeptLayout;
using engine::sdl::SurfacePtr;

bool meet(const PictureRegion& a, const PictureRegion& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A sheet's frames in rows of `per_row`, `gap` pixels apart and from the edges.
std::vector<PictureRegion> frames_in_rows(int count, int per_row, int w, int h, int gap) {
  std::vector<PictureRegion> out;
  for (int i = 0; i < count; ++i)
    out.push_back({gap + (i % per_row) * (w + gap), gap + (i / per_row) * (h + gap), w, h});
  return out;
}

TEST(KeptLayout, EachRegionKeepsItsScaledSizeApartFromTheOthers) {
  struct Case {
    const char* what;
    PixelSize art;
    std::vector<PictureRegion> regions;
    float scale;
    PixelSize expected_size;  // {0, 0}: not checked
  };
  const Case cases[] = {
      {"a whole background for a 1280x720 window", {1920, 1080}, {}, 2.0f / 3, {1280, 720}},
      {"the tile sheet, frames two pixels apart",
       {1024, 1170},
       frames_in_rows(52, 7, 144, 144, 2),
       2.0f / 3,
       {683, 780}},
      {"frames touching: rounding would make them meet, so they go in rows",
       {99, 40},
       frames_in_rows(9, 9, 11, 40, 0),
       0.5f,
       {0, 0}},
      {"a small window", {1316, 1316}, frames_in_rows(78, 9, 144, 144, 2), 0.21f, {0, 0}},
      {"one pixel frames", {10, 10}, frames_in_rows(16, 4, 1, 1, 1), 0.3f, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KeptLayout layout(c.art, c.regions, c.scale);
    ASSERT_FALSE(layout.unscaled());
    if (c.expected_size.width > 0) {
      EXPECT_EQ(layout.size(), c.expected_size);
    }
    const auto& art = layout.art_regions();
    const auto& kept = layout.kept_regions();
    ASSERT_EQ(art.size(), c.regions.empty() ? 1u : c.regions.size());
    ASSERT_EQ(kept.size(), art.size());
    for (size_t i = 0; i < kept.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(kept[i].w, std::max(1, static_cast<int>(std::lround(art[i].w * c.scale))));
      EXPECT_EQ(kept[i].h, std::max(1, static_cast<int>(std::lround(art[i].h * c.scale))));
      EXPECT_GE(kept[i].x, 0);
      EXPECT_GE(kept[i].y, 0);
      EXPECT_LE(kept[i].x + kept[i].w, layout.size().width);
      EXPECT_LE(kept[i].y + kept[i].h, layout.size().height);
      for (size_t j = i + 1; j < kept.size(); ++j) EXPECT_FALSE(meet(kept[i], kept[j])) << j;
      // A frame as a sprite draws it lands on its own place.
      const SDL_FRect r = layout.kept_rect(art[i].x, art[i].y, art[i].w, art[i].h);
      EXPECT_EQ(r.x, kept[i].x);
      EXPECT_EQ(r.y, kept[i].y);
      EXPECT_EQ(r.w, kept[i].w);
      EXPECT_EQ(r.h, kept[i].h);
    }
  }
}

TEST(KeptLayout, AtItsOwnSizeOrLargerAPictureIsKeptAsItIs) {
  for (float scale : {1.0f, 1.5f, 0.0f, -1.0f, NAN}) {
    SCOPED_TRACE(scale);
    const KeptLayout layout({64, 32}, frames_in_rows(4, 4, 14, 30, 1), scale);
    EXPECT_TRUE(layout.unscaled());
    EXPECT_EQ(layout.size(), (PixelSize{64, 32}));
    const SDL_FRect r = layout.kept_rect(15, 1, 14, 30);
    EXPECT_EQ(r.x, 15);
    EXPECT_EQ(r.w, 14);
  }
}

TEST(KeptLayout, OtherRectanglesMapInProportion) {
  const KeptLayout layout({200, 100}, {{0, 0, 100, 100}, {100, 0, 100, 100}}, 0.5f);
  // Inside the second region: in proportion within its kept place.
  SDL_FRect r = layout.kept_rect(150, 20, 50, 40);
  EXPECT_FLOAT_EQ(r.x, layout.kept_regions()[1].x + 25.0f);
  EXPECT_FLOAT_EQ(r.y, 10.0f);
  EXPECT_FLOAT_EQ(r.w, 25.0f);
  EXPECT_FLOAT_EQ(r.h, 20.0f);
  // Across both: in proportion over the whole kept picture.
  r = layout.kept_rect(0, 0, 200, 100);
  EXPECT_FLOAT_EQ(r.w, static_cast<float>(layout.size().width));
  EXPECT_FLOAT_EQ(r.h, static_cast<float>(layout.size().height));
}

// Noisy pixels with every alpha (or only opaque ones), so a sample taken from a pixel too far
// shows.
SurfacePtr noise(int w, int h, uint32_t seed, bool opaque) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  std::mt19937 rng(seed);
  auto* p = static_cast<uint32_t*>(s->pixels);
  for (int i = 0; i < w * h; ++i) p[i] = rng() | (opaque ? s->format->Amask : 0);
  return s;
}

// A window-like target painted by a SurfacePainter from one picture.
struct Painted {
  Painted(int w, int h, SDL_Surface* picture, const KeptLayout* layout)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())),
        // Made after the hint, as a window's pictures are.
        texture(SDL_CreateTextureFromSurface(renderer.get(), picture)),
        width(picture->w),
        height(picture->h) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    engine::sdl::SurfacePainter::SourceLookup sources;
    if (layout) {
      sources = [layout](uint32_t, int x, int y, int sw, int sh) {
        return layout->kept_rect(x, y, sw, sh);
      };
    }
    painter = std::make_unique<engine::sdl::SurfacePainter>(
        renderer.get(),
        [this](uint32_t id) {
          engine::sdl::SurfacePainter::TextureInfo info;
          if (id != 1) return info;
          info.texture = texture.get();
          info.width = width;
          info.height = height;
          return info;
        },
        sources);
    painter->set_placement({static_cast<float>(w), static_cast<float>(h)}, {w, h});
    SDL_FillRect(surface.get(), nullptr, 0xff336699u);
  }
  SurfacePtr surface;
  engine::sdl::RendererPtr renderer;
  engine::sdl::SdlTexturePtr texture;
  int width, height;
  std::unique_ptr<engine::sdl::SurfacePainter> painter;
};

// Pixels whose colour differs (the fourth byte of a window's pixel shows nothing).
int differing(const SDL_Surface* a, const SDL_Surface* b) {
  int n = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) +
                                                       static_cast<ptrdiff_t>(y) * a->pitch);
    const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) +
                                                       static_cast<ptrdiff_t>(y) * b->pitch);
    for (int x = 0; x < a->w; ++x) n += (ra[x] & 0xffffffu) != (rb[x] & 0xffffffu);
  }
  return n;
}

// The window's own filter: what the painter does scaling the whole picture as it draws is what
// scaling each region once ahead and copying it does, pixel for pixel.
TEST(KeptPicture, ARegionDrawnAtItsKeptSizeMatchesOneScaledAsItIsDrawn) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  struct Case {
    const char* what;
    bool opaque;
    PixelSize art;
    std::vector<PictureRegion> regions;
    float scale;
  };
  const Case cases[] = {
      {"an opaque background at 2/3", true, {960, 540}, {}, 2.0f / 3},
      {"a translucent picture at 1/2", false, {300, 200}, {}, 0.5f},
      {"a sheet's frames at 2/3", false, {446, 300}, frames_in_rows(6, 3, 144, 144, 2), 2.0f / 3},
      {"a sheet's frames in a small window", false, {446, 300}, frames_in_rows(6, 3, 144, 144, 2),
       0.37f},
  };
  uint32_t seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurfacePtr picture = noise(c.art.width, c.art.height, seed++, c.opaque);
    const KeptLayout layout(c.art, c.regions, c.scale);
    SurfacePtr kept = engine::sdl::scale_to_layout(picture.get(), layout, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->w, layout.size().width);
    Painted from_own(700, 400, picture.get(), nullptr);
    Painted from_kept(700, 400, kept.get(), &layout);
    for (Painted* p : {&from_own, &from_kept}) {
      p->painter->begin_frame();
      // Each region at its kept size, a little past whole pixels (from half a pixel on, the copy
      // lands on the nearer pixel, the painter's scaled drawing on the one before).
      float x = 3.25f, y = 2.25f;
      for (size_t i = 0; i < layout.art_regions().size(); ++i) {
        const PictureRegion& a = layout.art_regions()[i];
        const PictureRegion& k = layout.kept_regions()[i];
        const float w = static_cast<float>(k.w), h = static_cast<float>(k.h);
        const engine::Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        p->painter->draw_quad(1, a.x, a.y, a.w, a.h, corners, {255, 255, 255, 255});
        x += w + 2;
        if (x > 600) {
          x = 0.25f;
          y += h + 3;
        }
      }
      p->painter->paint(std::nullopt);
    }
    EXPECT_EQ(differing(from_own.surface.get(), from_kept.surface.get()), 0);
  }
}

}  // namespace
