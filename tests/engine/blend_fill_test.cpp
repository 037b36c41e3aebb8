// Blending a translucent rectangle straight into the pixels must give exactly what SDL's software
// renderer gives: every channel value under every alpha, in both window pixel formats.
#include "engine/backend/sdl/blend_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/backend/sdl_common/sdl_handles.h"

namespace {

using engine::sdl::SurfacePtr;

// 256 x 256 pixels holding every value of every channel, alpha included.
SurfacePtr every_value(Uint32 format) {
  // From the top byte down, a pixel holds 255 - y, x, y and (x * 7 + y) modulo 256: at x = 3, y =
  // 10 that is 245, 3, 10 and 31. As 7 is odd, the lowest byte also takes all 256 values along
  // each row.
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format));
  for (int y = 0; y < 256; ++y) {
    // The pitch counts bytes, so the row is found through a byte pointer before being treated as
    // 32-bit pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 256; ++x) {
      row[x] = (uint32_t(255 - y) << 24) | (uint32_t(x) << 16) | (uint32_t(y) << 8) |
               uint32_t((x * 7 + y) & 255);
    }
  }
  return s;
}

// Compares only the w * 4 bytes of pixels in a row, not any padding after them. Both surfaces must
// have the same size and four bytes per pixel.
bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<const uint8_t*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
      return false;
  }
  return true;
}

TEST(BlendFill, GivesSdlsPixelsForEveryAlphaColourAndFormat) {
  struct Case {
    const char* what;
    Uint32 format;
    SDL_Color colour;
    SDL_Rect rect;
  };
  // The alpha of 0 in these colours is replaced by the loop below. The rectangle that starts at
  // -20 is cut to columns 0 to 255 and rows 100 to 255.
  const Case cases[] = {
      {"black over ARGB (the fade)", SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 0}, {0, 0, 256, 256}},
      {"black over RGB", SDL_PIXELFORMAT_RGB888, {0, 0, 0, 0}, {0, 0, 256, 256}},
      {"a cream panel over ARGB", SDL_PIXELFORMAT_ARGB8888, {250, 250, 220, 0}, {0, 0, 256, 256}},
      {"a colour over RGB, cut by the edges",
       SDL_PIXELFORMAT_RGB888,
       {17, 128, 255, 0},
       {-20, 100, 300, 300}},
      {"inside, off the grid's start", SDL_PIXELFORMAT_ARGB8888, {200, 3, 90, 0}, {13, 7, 101, 55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int a = 1; a < 255; ++a) {
      SCOPED_TRACE(a);
      const SDL_Color colour{c.colour.r, c.colour.g, c.colour.b, static_cast<Uint8>(a)};
      // Both surfaces are made anew for each alpha, so every blend starts from the full range of
      // values and not from an earlier result.
      SurfacePtr by_sdl = every_value(c.format), direct = every_value(c.format);
      engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(by_sdl.get()));
      SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer.get(), colour.r, colour.g, colour.b, colour.a);
      SDL_RenderFillRect(renderer.get(), &c.rect);
      // SDL may queue draw calls, so the fill must be flushed before the surface's pixels are
      // compared.
      SDL_RenderFlush(renderer.get());
      ASSERT_TRUE(engine::sdl::blend_fill(direct.get(), c.rect, colour));
      ASSERT_TRUE(same_pixels(by_sdl.get(), direct.get()));
    }
  }
}

// A false result promises that no pixel was touched, so a caller can still draw the rectangle
// another way without blending it twice.
TEST(BlendFill, LeavesOtherFormatsToTheRenderer) {
  SurfacePtr s = every_value(SDL_PIXELFORMAT_ABGR8888);
  SurfacePtr untouched = every_value(SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(engine::sdl::blend_fill(s.get(), {0, 0, 10, 10}, {0, 0, 0, 128}));
  EXPECT_TRUE(same_pixels(s.get(), untouched.get()));
}

}  // namespace
