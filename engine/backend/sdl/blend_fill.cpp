#include "engine/backend/sdl/blend_fill.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::sdl {
namespace {

// Two pixels' bytes, and the same widened to 16 bits each: the arithmetic runs on eight
// channels at once.
using Bytes = uint8_t __attribute__((vector_size(8)));
using Wide = uint16_t __attribute__((vector_size(16)));

// Each channel c of the pixels at p becomes c * kept / 255 (rounded down, as SDL divides; exact
// for products up to 255 * 255) + added; `bytes` is 8, or 4 for the last pixel of an odd row.
template <size_t bytes>
void blend(const uint8_t* from, uint8_t* p, const Wide& kept, const Wide& added) {
  Bytes two{};
  std::memcpy(&two, from, bytes);
  const Wide v = __builtin_convertvector(two, Wide) * kept;
  two = __builtin_convertvector(static_cast<Wide>(((v + 1 + (v >> 8)) >> 8) + added), Bytes);
  std::memcpy(p, &two, bytes);
}

}  // namespace

bool blend_copy(const SDL_Surface* from, SDL_Surface* surface, const SDL_Rect& rect,
                SDL_Color colour) {
  if (!from || !surface || SDL_MUSTLOCK(surface) || SDL_MUSTLOCK(from) ||
      SDL_BYTEORDER != SDL_LIL_ENDIAN)
    return false;
  const Uint32 format = surface->format->format;
  const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
  if (!alpha && format != SDL_PIXELFORMAT_RGB888) return false;
  if (from->format->format != format || from->w != surface->w || from->h != surface->h)
    return false;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  SDL_Rect r;
  if (!SDL_IntersectRect(&rect, &whole, &r)) return true;
  // SDL premultiplies the colour, then keeps (255 - a) / 255 of each channel below; an ARGB
  // pixel's alpha gains a, an RGB pixel's fourth byte is cleared. In memory a pixel's bytes are
  // blue, green, red, then alpha.
  const uint16_t a = colour.a, keep = static_cast<uint16_t>(255 - a);
  const uint16_t keep_4th = alpha ? keep : 0, add_4th = alpha ? a : 0;
  const auto b = static_cast<uint16_t>(colour.b * a / 255);
  const auto g = static_cast<uint16_t>(colour.g * a / 255);
  const auto red = static_cast<uint16_t>(colour.r * a / 255);
  const Wide kept{keep, keep, keep, keep_4th, keep, keep, keep, keep_4th};
  const Wide added{b, g, red, add_4th, b, g, red, add_4th};
  const auto* const in_rows = static_cast<const uint8_t*>(from->pixels);
  auto* const rows = static_cast<uint8_t*>(surface->pixels);
  const int pairs = r.w / 2;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const ptrdiff_t x = static_cast<ptrdiff_t>(r.x) * 4;
    const uint8_t* in = in_rows + static_cast<ptrdiff_t>(y) * from->pitch + x;
    uint8_t* p = rows + static_cast<ptrdiff_t>(y) * surface->pitch + x;
    for (int i = 0; i < pairs; ++i, p += 8, in += 8) blend<8>(in, p, kept, added);
    if (r.w % 2) blend<4>(in, p, kept, added);
  }
  return true;
}

bool blend_fill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour) {
  return blend_copy(surface, surface, rect, colour);
}

}  // namespace engine::sdl
