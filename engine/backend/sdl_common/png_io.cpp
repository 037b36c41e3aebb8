#include "engine/backend/sdl_common/png_io.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/backend/png_pixels.h"
#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine::sdl {

SurfacePtr decode_picture(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SurfacePtr raw(IMG_Load_RW(rw, 1));
  if (!raw) return nullptr;
  // One pixel format everywhere keeps blending and read-back predictable.
  if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

bool save_png(SDL_Surface* surface, const std::string& path) {
  if (!surface || IMG_SavePNG(surface, path.c_str()) != 0) {
    logf("cannot write the picture %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::sdl

namespace engine {

std::optional<Pixels> read_png_pixels(const std::string& path) {
  auto bytes = FileUtils::read_file(path);
  if (!bytes) return std::nullopt;
  sdl::SurfacePtr s = sdl::decode_picture(*bytes);
  if (!s || SDL_LockSurface(s.get()) != 0) return std::nullopt;
  Pixels out;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    std::copy(row, row + s->w * 4, out.rgba.begin() + static_cast<long>(y) * s->w * 4);
  }
  SDL_UnlockSurface(s.get());
  return out;
}

}  // namespace engine
