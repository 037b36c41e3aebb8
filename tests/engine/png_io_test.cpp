// Saved pictures read back exactly as they were, whatever the size, pixel format or row padding.
#include "engine/backend/sdl_common/png_io.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/backend/png_pixels.h"
#include "temp_dir.h"

namespace {

// Each case draws a picture into memory, saves it, reads the file back and compares it row by row
// with the source converted to RGBA.
TEST(PngIo, PicturesReadBackPixelForPixel) {
  struct Case {
    int w, h;
    Uint32 format;
    int padding;  // bytes after each row
  };
  const Case cases[] = {{1, 1, SDL_PIXELFORMAT_RGBA32, 0},
                        {3, 5, SDL_PIXELFORMAT_RGBA32, 0},
                        {64, 33, SDL_PIXELFORMAT_RGBA32, 12},
                        {17, 9, SDL_PIXELFORMAT_ARGB8888, 0},
                        {640, 360, SDL_PIXELFORMAT_RGBA32, 0}};
  engine_test::TempDir dir;
  // A fixed seed gives the same noise in each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " padding " << c.padding);
    // The pitch is the distance between row starts in bytes: 64 pixels with 12 bytes of padding
    // give 64 * 4 + 12 = 268.
    const int pitch = c.w * 4 + c.padding;
    std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * c.h);
    // Noise, flat runs and every alpha value: each filter and compression path gets its share.
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = (i / 97) % 3 == 0 ? static_cast<uint8_t>(i / 400) : static_cast<uint8_t>(rng());
    // The surface borrows the vector's memory instead of copying it, so the vector must stay alive
    // and unresized until the surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), c.w, c.h, 32, pitch, c.format);
    ASSERT_NE(surface, nullptr);
    const std::string path = dir.file("picture.png");
    ASSERT_TRUE(engine::sdl::save_png(surface, path));
    const auto back = engine::read_png_pixels(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, c.w);
    ASSERT_EQ(back->height, c.h);
    // ARGB8888 stores its channels in another order, so the source is converted before comparing
    // bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    for (int y = 0; y < c.h; ++y) {
      // Rows are located by the converted surface's own pitch, and only w * 4 bytes of each are
      // compared, which leaves padding out.
      const auto* row =
          static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
      ASSERT_TRUE(
          std::equal(row, row + c.w * 4, back->rgba.begin() + static_cast<long>(y) * c.w * 4))
          << "row " << y;
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
  }
}

}  // namespace
