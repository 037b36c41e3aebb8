#include "engine/backend/sdl_common/canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/backend/sdl_common/triangulate.h"
#include "engine/log.h"

namespace engine::sdl {
namespace {

// Ids are unique in the process, so an id kept from another backend names nothing here.
uint32_t next_texture_id() {
  static std::atomic<uint32_t> last{0};
  return ++last;
}

// True when no pixel of the surface lets anything through.
bool all_opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
  const Uint32 mask = s->format->Amask;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & mask) != mask) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

// Released text textures kept for reuse: the clock, the score and a popup or two at a time.
constexpr size_t kSpareTextures = 8;

// A quad's two triangles, corners in drawing order.
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

SDL_Vertex vertex(Vec2 p, Color4B c, float u = 0, float v = 0) {
  return SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{u, v}};
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, Size frame_px) : renderer_(renderer), frame_(frame_px) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Canvas::~Canvas() = default;

void Canvas::DrawList::clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
}

uint32_t Canvas::keep(Entry entry) {
  const uint32_t id = next_texture_id();
  textures_[id] = std::move(entry);
  return id;
}

std::optional<LoadedTexture> Canvas::add_texture(const SurfacePtr& surface) {
  if (!surface) return std::nullopt;
  SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) {
    logf("cannot make a texture of %dx%d pixels: %s", surface->w, surface->h, SDL_GetError());
    return std::nullopt;
  }
  ++textures_created_;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  const uint32_t id = keep(Entry{std::move(texture), surface->w, surface->h, false,
                                 track_opacity_ && all_opaque(surface.get())});
  return LoadedTexture{id, surface->w, surface->h};
}

std::optional<LoadedTexture> Canvas::add_short_lived_texture(const SurfacePtr& surface) {
  if (!surface) return std::nullopt;
  auto spare = std::find_if(spare_.begin(), spare_.end(), [&](const Entry& e) {
    return e.width == surface->w && e.height == surface->h;
  });
  if (spare != spare_.end()) {
    // The pixels go in as SDL_CreateTextureFromSurface puts them: converted to the texture's
    // format when it differs, so the picture is the same as a new texture's.
    Uint32 format = 0;
    SDL_QueryTexture(spare->texture.get(), &format, nullptr, nullptr, nullptr);
    SurfacePtr converted;
    SDL_Surface* pixels = surface.get();
    if (format != surface->format->format) {
      converted.reset(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
      pixels = converted.get();
    }
    if (pixels &&
        SDL_UpdateTexture(spare->texture.get(), nullptr, pixels->pixels, pixels->pitch) == 0) {
      Entry entry = std::move(*spare);
      spare_.erase(spare);
      const uint32_t id = keep(std::move(entry));
      return LoadedTexture{id, surface->w, surface->h};
    }
  }
  auto made = add_texture(surface);
  if (made) textures_[made->id].short_lived = true;
  return made;
}

SDL_Texture* Canvas::texture(uint32_t id, int* width, int* height, bool* opaque) const {
  auto it = textures_.find(id);
  if (it == textures_.end()) return nullptr;
  if (width) *width = it->second.width;
  if (height) *height = it->second.height;
  if (opaque) *opaque = it->second.opaque;
  return it->second.texture.get();
}

void Canvas::release_texture(uint32_t id) {
  if (textures_.count(id)) pending_release_.push_back(id);
}

void Canvas::begin_frame() { recording_.clear(); }

void Canvas::end_frame() {
  std::swap(recording_, finished_);
  recording_.clear();
  for (uint32_t id : pending_release_) {
    auto it = textures_.find(id);
    if (it == textures_.end()) continue;
    // No finished frame shows it any more: a short-lived one may be filled again. The newest
    // are kept: a screen's texts left over from the screens before must not crowd out the
    // clock's, released every tick.
    if (it->second.short_lived) {
      spare_.push_back(std::move(it->second));
      if (spare_.size() > kSpareTextures) spare_.erase(spare_.begin());
    }
    textures_.erase(it);
  }
  pending_release_.clear();
}

Canvas::Batch& Canvas::batch_for(uint32_t texture) {
  auto& list = recording_;
  if (list.batches.empty() || list.batches.back().texture != texture) {
    Batch b;
    b.texture = texture;
    b.first_vertex = static_cast<int>(list.vertices.size());
    b.first_index = static_cast<int>(list.indices.size());
    list.batches.push_back(b);
  }
  return list.batches.back();
}

void Canvas::add_triangles(uint32_t texture, const SDL_Vertex* vertices, int vertex_count,
                           const int* indices, int index_count) {
  Batch& b = batch_for(texture);
  // Indices of a batch count from its first vertex.
  const int base = b.vertex_count;
  recording_.vertices.insert(recording_.vertices.end(), vertices, vertices + vertex_count);
  for (int i = 0; i < index_count; ++i) recording_.indices.push_back(base + indices[i]);
  b.vertex_count += vertex_count;
  b.index_count += index_count;
}

void Canvas::draw_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                       const Vec2 corners[4], Color4B tint) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || it->second.width <= 0 || it->second.height <= 0 || tint.a == 0)
    return;
  const float tw = static_cast<float>(it->second.width), th = static_cast<float>(it->second.height);
  const float u0 = src_x / tw, v0 = src_y / th, u1 = (src_x + src_w) / tw,
              v1 = (src_y + src_h) / th;
  const SDL_Vertex v[4] = {vertex(corners[0], tint, u0, v0), vertex(corners[1], tint, u1, v0),
                           vertex(corners[2], tint, u1, v1), vertex(corners[3], tint, u0, v1)};
  add_triangles(texture, v, 4, kQuad, 6);
}

void Canvas::fill_polygon(const std::vector<Vec2>& points, Color4B colour) {
  if (colour.a == 0) return;
  const std::vector<int> triangles = triangulate(points);
  if (triangles.empty()) return;
  std::vector<SDL_Vertex> v;
  v.reserve(points.size());
  for (Vec2 p : points) v.push_back(vertex(p, colour));
  add_triangles(0, v.data(), static_cast<int>(v.size()), triangles.data(),
                static_cast<int>(triangles.size()));
}

void Canvas::stroke_polygon(const std::vector<Vec2>& points, float width_px, Color4B colour) {
  if (colour.a == 0 || width_px <= 0 || points.size() < 2) return;
  const float half = width_px / 2;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    const float len = a.distance(b);
    if (len == 0) continue;
    // A band centred on the edge, reaching half the width past both ends so corners close.
    const Vec2 along = (b - a) * (half / len);
    const Vec2 across{-along.y, along.x};
    const Vec2 s = a - along, e = b + along;
    const SDL_Vertex v[4] = {vertex(s + across, colour), vertex(e + across, colour),
                             vertex(e - across, colour), vertex(s - across, colour)};
    add_triangles(0, v, 4, kQuad, 6);
    if (points.size() == 2) break;
  }
}

void Canvas::replay_finished_frame() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const Batch& b : finished_.batches) {
    SDL_Texture* texture = nullptr;
    if (b.texture != 0) {
      auto it = textures_.find(b.texture);
      if (it == textures_.end()) continue;
      texture = it->second.texture.get();
    }
    SDL_RenderGeometry(renderer_, texture, finished_.vertices.data() + b.first_vertex,
                       b.vertex_count, finished_.indices.data() + b.first_index, b.index_count);
  }
}

int Canvas::draw_unseen(const std::vector<uint32_t>& textures) {
  // Blending nothing over the picture: source alpha 0 leaves every channel of the target as it is.
  constexpr Color4B kNothing{255, 255, 255, 0};
  const Vec2 corners[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const SDL_Vertex v[4] = {vertex(corners[0], kNothing, 0, 0), vertex(corners[1], kNothing, 1, 0),
                           vertex(corners[2], kNothing, 1, 1), vertex(corners[3], kNothing, 0, 1)};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
  int drawn = 0;
  for (uint32_t id : textures) {
    auto it = textures_.find(id);
    if (it == textures_.end()) continue;
    SDL_RenderGeometry(renderer_, it->second.texture.get(), v, 4, kQuad, 6);
    ++drawn;
  }
  return drawn;
}

SurfacePtr Canvas::read_pixels() {
  const int w = static_cast<int>(frame_.width), h = static_cast<int>(frame_.height);
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) !=
      0) {
    logf("cannot read the frame back: %s", SDL_GetError());
    return nullptr;
  }
  return out;
}

}  // namespace engine::sdl
