#include "engine/backend/sdl/surface_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/blend_fill.h"
#include "engine/backend/sdl_common/triangulate.h"

namespace engine::sdl {
namespace {

// Pictures at least this large on screen (the background, a panel) are scaled once into a copy of
// their size there and then copied pixel for pixel; smaller ones are scaled as they are drawn,
// each drawn whole.
constexpr int kCopyArea = 256 * 256;
// A scaled copy not drawn for this many paints is let go.
constexpr uint64_t kCopyPaints = 300;
// Spare copy textures kept, and for how many paints: enough for the clock, the score and a popup
// replaced while they are shown.
constexpr size_t kSpareCopies = 4;
constexpr uint64_t kSparePaints = 60;
// Corner codes of a quad drawn upright: top-left, top-right, bottom-right, bottom-left.
constexpr uint8_t kUpright = 0 | (1 << 2) | (3 << 4) | (2 << 6);

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

SDL_Vertex vertex(Vec2 p, Color4B c, float u = 0, float v = 0) {
  return SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{u, v}};
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b); }

bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}

// Whole target pixels a float box may touch.
SDL_Rect outward(float x0, float y0, float x1, float y1, int margin) {
  const int ix0 = static_cast<int>(std::floor(x0)) - margin;
  const int iy0 = static_cast<int>(std::floor(y0)) - margin;
  const int ix1 = static_cast<int>(std::ceil(x1)) + margin;
  const int iy1 = static_cast<int>(std::ceil(y1)) + margin;
  return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

void merge(std::vector<SDL_Rect>& rects) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        if (!overlap(rects[i], rects[j])) continue;
        rects[i] = joined(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
}

// Copies the pixels of `r` (clipped to both) from one surface to another of the same format.
void copy_pixels(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
  SDL_Rect c;
  const SDL_Rect a{0, 0, std::min(from->w, to->w), std::min(from->h, to->h)};
  if (!SDL_IntersectRect(&r, &a, &c)) return;
  for (int y = c.y; y < c.y + c.h; ++y) {
    std::memcpy(static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch + c.x * 4,
                static_cast<const uint8_t*>(from->pixels) +
                    static_cast<ptrdiff_t>(y) * from->pitch + c.x * 4,
                static_cast<size_t>(c.w) * 4);
  }
}

}  // namespace

SurfacePainter::SurfacePainter(SDL_Renderer* renderer, TextureLookup textures,
                               SourceLookup sources)
    : renderer_(renderer), textures_(std::move(textures)), sources_(std::move(sources)) {}

SDL_FRect SurfacePainter::source(const Command& c) const {
  if (sources_) return sources_(c.texture, c.src_x, c.src_y, c.src_w, c.src_h);
  return {static_cast<float>(c.src_x), static_cast<float>(c.src_y), static_cast<float>(c.src_w),
          static_cast<float>(c.src_h)};
}

bool SurfacePainter::one_to_one(const Placed& p) {
  return p.corners == kUpright && static_cast<float>(p.bounds.w) == p.src.w &&
         static_cast<float>(p.bounds.h) == p.src.h && std::floor(p.src.x) == p.src.x &&
         std::floor(p.src.y) == p.src.y;
}

void SurfacePainter::set_placement(Size frame, SDL_Point target) {
  if (frame == frame_ && target.x == target_.x && target.y == target_.y) return;
  frame_ = frame;
  target_ = target;
  scale_ = frame.width > 0 && frame.height > 0
               ? std::min(target.x / frame.width, target.y / frame.height)
               : 1.0f;
  offset_ = {(target.x - frame.width * scale_) / 2, (target.y - frame.height * scale_) / 2};
  // Whole pixels, so an unscaled frame lands on the pixel grid.
  offset_ = {std::round(offset_.x), std::round(offset_.y)};
  placement_changed_ = true;
  // Copies were scaled for the old size.
  copies_.clear();
  spare_.clear();
}

Vec2 SurfacePainter::place(Vec2 p) const {
  return {p.x * scale_ + offset_.x, p.y * scale_ + offset_.y};
}

Vec2 SurfacePainter::to_frame(Vec2 t) const {
  return {(t.x - offset_.x) / scale_, (t.y - offset_.y) / scale_};
}

void SurfacePainter::begin_frame() {
  commands_.clear();
  points_.clear();
}

void SurfacePainter::draw_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                               const Vec2 corners[4], Color4B tint) {
  if (tint.a == 0 || src_w <= 0 || src_h <= 0) return;
  Command c;
  c.kind = Command::Kind::Quad;
  c.texture = texture;
  c.src_x = src_x, c.src_y = src_y, c.src_w = src_w, c.src_h = src_h;
  c.colour = tint;
  c.first = points_.size();
  c.count = 4;
  points_.insert(points_.end(), corners, corners + 4);
  commands_.push_back(c);
}

void SurfacePainter::fill_polygon(const std::vector<Vec2>& points, Color4B colour) {
  if (colour.a == 0 || points.size() < 3) return;
  Command c;
  c.kind = Command::Kind::Fill;
  c.colour = colour;
  c.first = points_.size();
  c.count = points.size();
  points_.insert(points_.end(), points.begin(), points.end());
  commands_.push_back(c);
}

void SurfacePainter::stroke_polygon(const std::vector<Vec2>& points, float width_px,
                                    Color4B colour) {
  if (colour.a == 0 || width_px <= 0 || points.size() < 2) return;
  Command c;
  c.kind = Command::Kind::Stroke;
  c.colour = colour;
  c.width = width_px;
  c.first = points_.size();
  c.count = points.size();
  points_.insert(points_.end(), points.begin(), points.end());
  commands_.push_back(c);
}

void SurfacePainter::prepare_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                                  const Vec2 corners[4], Color4B tint) {
  // Placed like the frame's own commands, then taken back: the frame stays as it was.
  const size_t commands = commands_.size(), points = points_.size();
  draw_quad(texture, src_x, src_y, src_w, src_h, corners, tint);
  if (commands_.size() > commands) {
    const Placed p = placed(commands_.back());
    if (drawn_from_copy(p)) copy_for(p);
  }
  commands_.resize(commands);
  points_.resize(points);
}

SurfacePainter::Placed SurfacePainter::placed(const Command& c) const {
  Placed p;
  p.command = &c;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (size_t i = 0; i < c.count; ++i) {
    const Vec2 q = place(points_[c.first + i]);
    if (i == 0 || q.x < x0) x0 = q.x;
    if (i == 0 || q.x > x1) x1 = q.x;
    if (i == 0 || q.y < y0) y0 = q.y;
    if (i == 0 || q.y > y1) y1 = q.y;
  }
  // A quad or a four-sided fill whose corners all sit on its box's edges is an upright rectangle
  // (a picture in a sheet may be stored turned, so any corner may come first).
  bool upright = c.kind != Command::Kind::Stroke && c.count == 4;
  uint8_t codes = 0;
  unsigned seen = 0;
  for (size_t i = 0; upright && i < 4; ++i) {
    const Vec2 q = place(points_[c.first + i]);
    const bool left = std::fabs(q.x - x0) < 1e-3f, right = std::fabs(q.x - x1) < 1e-3f;
    const bool top = std::fabs(q.y - y0) < 1e-3f, bottom = std::fabs(q.y - y1) < 1e-3f;
    if ((!left && !right) || (!top && !bottom)) upright = false;
    const uint8_t code = static_cast<uint8_t>((right && !left ? 1 : 0) | (bottom && !top ? 2 : 0));
    seen |= 1u << code;
    codes = static_cast<uint8_t>(codes | (code << (2 * i)));
  }
  upright = upright && seen == 0xF;
  if (upright) {
    const int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    const int ix1 = static_cast<int>(std::lround(x1)), iy1 = static_cast<int>(std::lround(y1));
    p.bounds = {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
    p.corners = codes;
    if (c.kind == Command::Kind::Fill) {
      p.exact = true;
    } else {
      p.src = source(c);
      p.exact = one_to_one(p) || p.bounds.w * p.bounds.h >= kCopyArea;
    }
    if (p.exact) return p;
  }
  const float margin = c.kind == Command::Kind::Stroke ? c.width * scale_ / 2 : 0;
  p.bounds = outward(x0 - margin, y0 - margin, x1 + margin, y1 + margin, 1);
  p.exact = false;
  return p;
}

bool SurfacePainter::drawn_from_copy(const Placed& p) {
  const Command& c = *p.command;
  return p.exact && c.kind == Command::Kind::Quad && !one_to_one(p);
}

SDL_Texture* SurfacePainter::copy_for(const Placed& p) {
  const Command& c = *p.command;
  const TextureInfo info = textures_(c.texture);
  // A picture decoded again (for another window size) is copied again.
  const CopyKey key{c.texture, c.src_x,   c.src_y,    c.src_w,    c.src_h,
                    p.corners, p.bounds.w, p.bounds.h, info.generation};
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.used_in = paints_;
    return it->second.texture.get();
  }
  SDL_Texture* source = info.texture;
  const int tw = info.width, th = info.height;
  if (!source || tw <= 0 || th <= 0) return nullptr;
  SdlTexturePtr copy = copy_texture(p.bounds.w, p.bounds.h);
  if (!copy || SDL_SetRenderTarget(renderer_, copy.get()) != 0) return nullptr;
  SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, nullptr);
  // The picture's own pixels, alpha and all: blending happens when the copy is drawn.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &mode);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  const float u0 = p.src.x / static_cast<float>(tw), v0 = p.src.y / static_cast<float>(th);
  const float u1 = (p.src.x + p.src.w) / static_cast<float>(tw);
  const float v1 = (p.src.y + p.src.h) / static_cast<float>(th);
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const int code = (p.corners >> (2 * i)) & 3;
    const Vec2 at{(code & 1) ? static_cast<float>(p.bounds.w) : 0.0f,
                  (code & 2) ? static_cast<float>(p.bounds.h) : 0.0f};
    v[i] = vertex(at, {255, 255, 255, 255}, uv[i][0], uv[i][1]);
  }
  SDL_RenderGeometry(renderer_, source, v, 4, kQuad, 6);
  SDL_SetTextureBlendMode(source, mode);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ++copies_made_;
  SDL_Texture* made = copy.get();
  copies_[key] = Copy{std::move(copy), paints_};
  return made;
}

SdlTexturePtr SurfacePainter::copy_texture(int w, int h) {
  for (auto it = spare_.begin(); it != spare_.end(); ++it) {
    int sw = 0, sh = 0;
    SDL_QueryTexture(it->texture.get(), nullptr, nullptr, &sw, &sh);
    if (sw != w || sh != h) continue;
    SdlTexturePtr texture = std::move(it->texture);
    spare_.erase(it);
    return texture;
  }
  ++copy_textures_made_;
  return SdlTexturePtr(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
}

void SurfacePainter::draw_geometry(const Command& c) {
  std::vector<SDL_Vertex> v;
  std::vector<int> indices;
  switch (c.kind) {
    case Command::Kind::Quad: {
      const TextureInfo info = textures_(c.texture);
      SDL_Texture* texture = info.texture;
      const int tw = info.width, th = info.height;
      if (!texture || tw <= 0 || th <= 0) return;
      const SDL_FRect src = source(c);
      const float u0 = src.x / static_cast<float>(tw), v0 = src.y / static_cast<float>(th);
      const float u1 = (src.x + src.w) / static_cast<float>(tw);
      const float v1 = (src.y + src.h) / static_cast<float>(th);
      const Vec2* q = &points_[c.first];
      const SDL_Vertex quad[4] = {
          vertex(place(q[0]), c.colour, u0, v0), vertex(place(q[1]), c.colour, u1, v0),
          vertex(place(q[2]), c.colour, u1, v1), vertex(place(q[3]), c.colour, u0, v1)};
      SDL_RenderGeometry(renderer_, texture, quad, 4, kQuad, 6);
      return;
    }
    case Command::Kind::Fill: {
      std::vector<Vec2> pts;
      for (size_t i = 0; i < c.count; ++i) pts.push_back(place(points_[c.first + i]));
      indices = triangulate(pts);
      for (Vec2 p : pts) v.push_back(vertex(p, c.colour));
      break;
    }
    case Command::Kind::Stroke: {
      // A band centred on each edge, reaching half the width past both ends so corners close.
      const float half = c.width * scale_ / 2;
      for (size_t i = 0; i < c.count; ++i) {
        const Vec2 a = place(points_[c.first + i]);
        const Vec2 b = place(points_[c.first + (i + 1) % c.count]);
        const float len = a.distance(b);
        if (len > 0) {
          const Vec2 along = (b - a) * (half / len);
          const Vec2 across{-along.y, along.x};
          const Vec2 s = a - along, e = b + along;
          const int base = static_cast<int>(v.size());
          v.push_back(vertex(s + across, c.colour));
          v.push_back(vertex(e + across, c.colour));
          v.push_back(vertex(e - across, c.colour));
          v.push_back(vertex(s - across, c.colour));
          for (int k : kQuad) indices.push_back(base + k);
        }
        if (c.count == 2) break;
      }
      break;
    }
  }
  if (!indices.empty())
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

bool SurfacePainter::covers(const Placed& p, const SDL_Rect& r) const {
  const Command& c = *p.command;
  return p.exact && c.kind == Command::Kind::Quad && c.colour.a == 255 && holds(p.bounds, r) &&
         textures_(c.texture).opaque;
}

void SurfacePainter::draw(const Placed& p, const SDL_Rect& clip) {
  const Command& c = *p.command;
  if (!p.exact) return draw_geometry(c);
  if (c.kind == Command::Kind::Fill) {
    SDL_Rect inside;
    if (pixels_ && c.colour.a < 255 && SDL_IntersectRect(&p.bounds, &clip, &inside)) {
      // What the renderer was given before goes into the pixels first.
      SDL_RenderFlush(renderer_);
      if (blend_fill(pixels_, inside, {c.colour.r, c.colour.g, c.colour.b, c.colour.a})) return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
    SDL_RenderFillRect(renderer_, &p.bounds);
    return;
  }
  const TextureInfo info = textures_(c.texture);
  SDL_Texture* texture = nullptr;
  SDL_Rect src{static_cast<int>(p.src.x), static_cast<int>(p.src.y), static_cast<int>(p.src.w),
               static_cast<int>(p.src.h)};
  const SDL_Rect* from = &src;
  if (drawn_from_copy(p)) {
    texture = copy_for(p);
    from = nullptr;
  } else {
    texture = info.texture;
  }
  if (!texture) return;
  // An opaque picture drawn without fading covers what is below: copied, not blended (the
  // background, every frame of a fade).
  const bool cover = info.opaque && c.colour.a == 255;
  SDL_SetTextureColorMod(texture, c.colour.r, c.colour.g, c.colour.b);
  SDL_SetTextureAlphaMod(texture, c.colour.a);
  if (cover) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, texture, from, &p.bounds);
  if (cover) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Other drawing of the same texture (a saved frame) tints through its corners instead.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

std::vector<SDL_Rect> SurfacePainter::paint(const std::optional<std::vector<Rect>>& damage,
                                            bool under_cover) {
  ++paints_;
  // Pictures released since the last paint leave their copies' textures for the new ones.
  drop_stale_copies();
  bool whole = !damage || placement_changed_;
  placement_changed_ = false;
  const Vec2 a = place({0, 0}), b = place({frame_.width, frame_.height});
  const SDL_Rect area{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                      static_cast<int>(std::lround(b.x - a.x)),
                      static_cast<int>(std::lround(b.y - a.y))};

  std::vector<Placed> all;
  all.reserve(commands_.size());
  for (const Command& c : commands_) {
    Placed p = placed(c);
    if (p.bounds.w > 0 && p.bounds.h > 0 && overlap(p.bounds, area)) all.push_back(p);
  }
  // The cover, laid last over the whole picture: what lies below it is painted where it changed
  // and kept uncovered, and the cover laid over all of that.
  const Placed* cover = nullptr;
  if (under_cover) {
    const Placed* last = all.empty() ? nullptr : &all.back();
    if (pixels_ && last && last->exact && last->command->kind == Command::Kind::Fill &&
        holds(last->bounds, area)) {
      cover = last;
    } else {
      whole = true;
    }
  }
  if (cover) {
    const bool kept = scene_ && scene_->w == pixels_->w && scene_->h == pixels_->h &&
                      scene_->format->format == pixels_->format->format;
    if (!last_covered_ && !whole) {
      // The target still shows the last picture, uncovered: that is what lies below.
      if (!kept) scene_.reset(SDL_CreateRGBSurfaceWithFormat(0, pixels_->w, pixels_->h, 32,
                                                             pixels_->format->format));
      SDL_RenderFlush(renderer_);
      if (scene_) copy_pixels(pixels_, scene_.get(), area);
    } else if (!kept) {
      whole = true;
      scene_.reset(SDL_CreateRGBSurfaceWithFormat(0, pixels_->w, pixels_->h, 32,
                                                  pixels_->format->format));
    }
    if (!scene_) {
      cover = nullptr;
      whole = true;
    }
  }
  // The target shows a covered picture: everything changes.
  if (!cover && last_covered_) whole = true;
  const Command* const cover_command = cover ? cover->command : nullptr;
  if (cover) all.pop_back();

  std::vector<SDL_Rect> rects;
  if (whole) {
    rects.push_back(area);
  } else {
    for (const Rect& r : *damage) {
      const Vec2 p0 = place(r.origin), p1 = place({r.max_x(), r.max_y()});
      SDL_Rect t = outward(p0.x, p0.y, p1.x, p1.y, 1);
      if (SDL_IntersectRect(&t, &area, &t)) rects.push_back(t);
    }
    // A drawing that clipping could change is painted whole: its rectangle grows to hold it.
    bool grown = true;
    while (grown) {
      merge(rects);
      grown = false;
      for (const Placed& p : all) {
        if (p.exact) continue;
        SDL_Rect inside;
        if (!SDL_IntersectRect(&p.bounds, &area, &inside)) continue;
        for (SDL_Rect& r : rects) {
          if (overlap(r, inside) && !holds(r, inside)) {
            r = joined(r, inside);
            grown = true;
          }
        }
      }
    }
  }

  // Scaled copies are made before any clipping, onto their own targets.
  for (const Placed& p : all) {
    if (!drawn_from_copy(p)) continue;
    for (const SDL_Rect& r : rects) {
      if (overlap(r, p.bounds)) {
        copy_for(p);
        break;
      }
    }
  }

  if (whole) {
    // The bars beside a frame of another shape than the target.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  for (const SDL_Rect& r : rects) {
    SDL_RenderSetClipRect(renderer_, &r);
    // What lies below the last opaque picture covering the whole rectangle cannot show.
    size_t first = all.size();
    while (first > 0 && !covers(all[first - 1], r)) --first;
    if (first == 0) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &r);
    } else {
      --first;
    }
    // Plain-colour geometry blends by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = first; i < all.size(); ++i) {
      if (overlap(all[i].bounds, r)) draw(all[i], r);
    }
  }
  last_covered_ = cover_command != nullptr;
  if (cover_command) {
    // Below the cover, as painted now, for the next frame; then the cover over all of it.
    SDL_RenderFlush(renderer_);
    for (const SDL_Rect& r : rects) copy_pixels(pixels_, scene_.get(), r);
    const Color4B c = cover_command->colour;
    blend_copy(scene_.get(), pixels_, area, {c.r, c.g, c.b, c.a});
    if (!whole) rects = {area};
  } else {
    // Only a fade needs it, and it is as large as the window.
    scene_.reset();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  drop_stale_copies();
  if (whole) return {SDL_Rect{0, 0, target_.x, target_.y}};
  return rects;
}

void SurfacePainter::drop_stale_copies() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    const bool gone = !textures_(std::get<0>(it->first)).texture;
    if (!gone && it->second.used_in + kCopyPaints >= paints_) {
      ++it;
      continue;
    }
    if (gone) spare_.push_back(Copy{std::move(it->second.texture), paints_});
    it = copies_.erase(it);
  }
  spare_.erase(std::remove_if(spare_.begin(), spare_.end(),
                              [&](const Copy& c) { return c.used_in + kSparePaints < paints_; }),
               spare_.end());
  // The newest are kept.
  if (spare_.size() > kSpareCopies)
    spare_.erase(spare_.begin(), spare_.end() - static_cast<std::ptrdiff_t>(kSpareCopies));
}

}  // namespace engine::sdl
