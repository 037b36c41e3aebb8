#include "engine/backend/sdl/blend_fill.h"

#include <cstdint>

namespace engine::sdl {
namespace {

// x * y / 255 on two 16-bit lanes at once (bits 0-15 and 16-31): each lane holds a channel
// times a factor, at most 255 * 255, and comes out divided by 255 and rounded down, as SDL
// divides.
uint32_t divide_lanes_by_255(uint32_t lanes) {
  return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

}  // namespace

bool blend_fill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour) {
  if (!surface || SDL_MUSTLOCK(surface)) return false;
  const Uint32 format = surface->format->format;
  const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
  if (!alpha && format != SDL_PIXELFORMAT_RGB888) return false;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  SDL_Rect r;
  if (!SDL_IntersectRect(&rect, &whole, &r)) return true;
  // SDL premultiplies the colour, then keeps (255 - a) / 255 of each channel below; an ARGB
  // pixel's alpha gains a, an RGB pixel's fourth byte is cleared.
  const uint32_t a = colour.a, keep = 255 - a;
  const uint32_t red = colour.r * a / 255, green = colour.g * a / 255, blue = colour.b * a / 255;
  const uint32_t add_red_blue = (red << 16) | blue;
  const uint32_t add_alpha_green = (alpha ? a << 16 : 0) | green;
  const uint32_t alpha_green_mask = alpha ? 0x00FF00FFu : 0x000000FFu;
  auto* rows = static_cast<uint8_t*>(surface->pixels);
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* p = reinterpret_cast<uint32_t*>(rows + static_cast<ptrdiff_t>(y) * surface->pitch) + r.x;
    for (int x = 0; x < r.w; ++x) {
      const uint32_t d = p[x];
      const uint32_t red_blue = divide_lanes_by_255((d & 0x00FF00FFu) * keep) + add_red_blue;
      const uint32_t alpha_green =
          (divide_lanes_by_255(((d >> 8) & 0x00FF00FFu) * keep) & alpha_green_mask) +
          add_alpha_green;
      p[x] = (alpha_green << 8) | red_blue;
    }
  }
  return true;
}

}  // namespace engine::sdl
