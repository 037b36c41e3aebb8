/*
 * Works out where each region of a picture goes when the picture is kept at a reduced scale, and
 * draws that reduced picture. The constructor filters the regions, tries to leave each at its
 * scaled place, falls back to rows, and indexes the result so that kept_rect can translate source
 * rectangles. scale_to_layout then draws region i of the source into kept rectangle i, so the two
 * lists must keep the same length and order.
 */
#include "engine/backend/sdl_common/kept_picture.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine::sdl {
namespace {

int scaled(int v, float scale) { return static_cast<int>(std::lround(v * scale)); }

bool meet(const PictureRegion& a, const PictureRegion& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool holds(const PictureRegion& r, int x, int y, int w, int h) {
  return x >= r.x && y >= r.y && x + w <= r.x + r.w && y + h <= r.y + r.h;
}

// The sums wrap at 64 bits and two rectangles can share a key, so a hit must still be compared
// with the region itself, as kept_rect does.
uint64_t key_of(int x, int y, int w, int h) {
  uint64_t k = static_cast<uint32_t>(x);
  k = k * 1000003u + static_cast<uint32_t>(y);
  k = k * 1000003u + static_cast<uint32_t>(w);
  return k * 1000003u + static_cast<uint32_t>(h);
}

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

KeptLayout::KeptLayout(PixelSize art, const std::vector<PictureRegion>& regions, float scale)
    : art_size_(art), size_(art) {
  for (const PictureRegion& r : regions) {
    // Empty regions, regions reaching outside the picture and duplicates are dropped, so indices
    // here can differ from those in the caller's list.
    const bool inside = r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= art.width &&
                        r.y + r.h <= art.height;
    if (inside && std::find(art_.begin(), art_.end(), r) == art_.end()) art_.push_back(r);
  }
  if (art_.empty()) art_.push_back({0, 0, art.width, art.height});
  kept_ = art_;
  // A NaN, infinite, zero or negative scale, or one of 1 or more, skips the layout and leaves
  // unscaled_ true.
  if (std::isfinite(scale) && scale > 0 && scale < 1 && art.width > 0 && art.height > 0) {
    scale_ = scale;
    if (!lay_out_in_place()) lay_out_in_rows();
    // So small that rounding keeps every pixel where it was.
    unscaled_ = size_ == art && kept_ == art_;
  }
  if (unscaled_) {
    scale_ = 1;
    size_ = art;
    kept_ = art_;
  }
  for (size_t i = 0; i < art_.size(); ++i) {
    const PictureRegion& r = art_[i];
    index_.emplace(key_of(r.x, r.y, r.w, r.h), i);
  }
}

// Positions and sizes round separately, so neighbours can collide: at scale 0.5 a region at x 1,
// width 3 covers 1 to 3, while one at x 4 starts at 2. On false, kept_ and size_ hold the rejected
// attempt, which lay_out_in_rows overwrites in full.
bool KeptLayout::lay_out_in_place() {
  size_ = {std::max(1, scaled(art_size_.width, scale_)),
           std::max(1, scaled(art_size_.height, scale_))};
  for (size_t i = 0; i < art_.size(); ++i) {
    const PictureRegion& r = art_[i];
    kept_[i] = {scaled(r.x, scale_), scaled(r.y, scale_), std::max(1, scaled(r.w, scale_)),
                std::max(1, scaled(r.h, scale_))};
    // Rounding can carry a region past the scaled picture: width 9 at 0.25 gives 2, but a region
    // at x 6, width 3 lands at 2 with width 1, so the size grows to 3.
    size_.width = std::max(size_.width, kept_[i].x + kept_[i].w);
    size_.height = std::max(size_.height, kept_[i].y + kept_[i].h);
  }
  for (size_t i = 0; i < kept_.size(); ++i) {
    for (size_t j = i + 1; j < kept_.size(); ++j) {
      if (meet(kept_[i], kept_[j])) return false;
    }
  }
  return true;
}

void KeptLayout::lay_out_in_rows() {
  // Sorts indices rather than regions, so kept_[i] still belongs to art_[i].
  std::vector<size_t> order(art_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return art_[a].y != art_[b].y ? art_[a].y < art_[b].y : art_[a].x < art_[b].x;
  });
  int row_width = std::max(1, scaled(art_size_.width, scale_));
  for (size_t i : order) row_width = std::max(row_width, std::max(1, scaled(art_[i].w, scale_)));
  // A pixel between regions, as the sheets leave between frames.
  int x = 0, y = 0, row_height = 0;
  size_ = {1, 1};
  for (size_t i : order) {
    const int w = std::max(1, scaled(art_[i].w, scale_)), h = std::max(1, scaled(art_[i].h, scale_));
    // With a row width of 10, widths 4, 4 and 4 go to x 0, to x 5, and then to x 0 of the next
    // row.
    if (x > 0 && x + w > row_width) {
      y += row_height + 1;
      x = 0;
      row_height = 0;
    }
    kept_[i] = {x, y, w, h};
    x += w + 1;
    row_height = std::max(row_height, h);
    size_.width = std::max(size_.width, kept_[i].x + w);
    size_.height = std::max(size_.height, kept_[i].y + h);
  }
}

SDL_FRect KeptLayout::kept_rect(int x, int y, int w, int h) const {
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  if (unscaled_) return {fx, fy, fw, fh};
  if (auto it = index_.find(key_of(x, y, w, h));
      it != index_.end() && art_[it->second] == PictureRegion{x, y, w, h}) {
    const PictureRegion& k = kept_[it->second];
    return {static_cast<float>(k.x), static_cast<float>(k.y), static_cast<float>(k.w),
            static_cast<float>(k.h)};
  }
  for (size_t i = 0; i < art_.size(); ++i) {
    if (!holds(art_[i], x, y, w, h)) continue;
    const PictureRegion& a = art_[i];
    const PictureRegion& k = kept_[i];
    // The ratio comes from the rounded region, not from scale_, so the region's edges map onto the
    // edges of its kept place.
    const float sx = static_cast<float>(k.w) / a.w, sy = static_cast<float>(k.h) / a.h;
    return {k.x + (fx - a.x) * sx, k.y + (fy - a.y) * sy, fw * sx, fh * sy};
  }
  // Both art dimensions are positive here, since any other size leaves the layout unscaled and
  // returns above.
  const float sx = static_cast<float>(size_.width) / art_size_.width;
  const float sy = static_cast<float>(size_.height) / art_size_.height;
  return {fx * sx, fy * sy, fw * sx, fh * sy};
}

SurfacePtr scale_to_layout(SDL_Surface* picture, const KeptLayout& layout, Uint32 format) {
  if (!picture || picture->w <= 0 || picture->h <= 0) return nullptr;
  const PixelSize size = layout.size();
  SurfacePtr out(
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, format));
  if (!out) return nullptr;
  SDL_FillRect(out.get(), nullptr, 0);
  RendererPtr renderer(SDL_CreateSoftwareRenderer(out.get()));
  if (!renderer) return nullptr;
  SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), picture));
  if (!texture) return nullptr;
  // The picture's own pixels, alpha and all: blending happens when the kept one is drawn.
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
  const auto tw = static_cast<float>(picture->w), th = static_cast<float>(picture->h);
  const std::vector<PictureRegion>& from = layout.art_regions();
  const std::vector<PictureRegion>& to = layout.kept_regions();
  for (size_t i = 0; i < from.size(); ++i) {
    const PictureRegion& a = from[i];
    const float u0 = a.x / tw, v0 = a.y / th, u1 = (a.x + a.w) / tw, v1 = (a.y + a.h) / th;
    const auto x0 = static_cast<float>(to[i].x), y0 = static_cast<float>(to[i].y);
    const auto x1 = static_cast<float>(to[i].x + to[i].w);
    const auto y1 = static_cast<float>(to[i].y + to[i].h);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{x0, y0}, white, {u0, v0}},
                             {{x1, y0}, white, {u1, v0}},
                             {{x1, y1}, white, {u1, v1}},
                             {{x0, y1}, white, {u0, v1}}};
    if (SDL_RenderGeometry(renderer.get(), texture.get(), v, 4, kQuad, 6) != 0) return nullptr;
  }
  // SDL may batch the draws, so they are flushed into the surface before it is handed out.
  SDL_RenderFlush(renderer.get());
  return out;
}

void return_freed_memory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace engine::sdl
