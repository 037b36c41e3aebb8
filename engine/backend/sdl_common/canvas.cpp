/*
 * Turns quads, polygons and outlines into triangles in a recorded list, where neighbouring shapes
 * of one texture share a batch, and replays the last finished list onto the renderer. A frame goes
 * through begin_frame, the drawings and end_frame, which swaps the two lists and only then lets
 * released textures go. Source rectangles stay in a picture's own pixels, while its texture may be
 * kept smaller; the picture's layout translates between the two. When a new window scale or new
 * regions change that layout, the picture is decoded again and the quads in both lists are mapped
 * anew.
 */
#include "engine/backend/sdl_common/canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>

#include "engine/backend/sdl_common/png_io.h"
#include "engine/backend/sdl_common/triangulate.h"
#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine::sdl {
namespace {

// Ids are unique in the process, so an id kept from another backend names nothing here.
uint32_t next_texture_id() {
  static std::atomic<uint32_t> last{0};
  // The first id is 1, which leaves 0 free to mean plain colour in a batch.
  return ++last;
}

// True when no pixel of the surface lets anything through.
bool all_opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  // What cannot be checked counts as not opaque: blending an opaque picture still looks right,
  // while copying a translucent one would not.
  if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
  const Uint32 mask = s->format->Amask;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    // The pitch is in bytes and may include padding, so the row is found before the cast to
    // pixels.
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

// Texture coordinates may be left at 0, for plain colour or for map_quad to fill in afterwards.
SDL_Vertex vertex(Vec2 p, Color4B c, float u = 0, float v = 0) {
  return SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{u, v}};
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, Size frame_px) : renderer_(renderer), frame_(frame_px) {
  // This mode is for geometry drawn without a texture; textures carry their own, set in
  // make_texture.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Canvas::~Canvas() = default;

// Clearing a vector keeps its capacity, so later frames can mostly record without allocating.
void Canvas::DrawList::clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
  quads.clear();
}

uint32_t Canvas::keep(Entry entry) {
  const uint32_t id = next_texture_id();
  textures_[id] = std::move(entry);
  return id;
}

SdlTexturePtr Canvas::make_texture(SDL_Surface* surface) {
  SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
  if (!texture) {
    logf("cannot make a texture of %dx%d pixels: %s", surface->w, surface->h, SDL_GetError());
    return nullptr;
  }
  ++textures_created_;
  // A texture made from a surface takes over the surface's blend mode, so it is set here to make
  // them all blend alike.
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

std::optional<LoadedTexture> Canvas::add_texture(const SurfacePtr& surface) {
  if (!surface) return std::nullopt;
  SdlTexturePtr texture = make_texture(surface.get());
  if (!texture) return std::nullopt;
  Entry entry;
  entry.texture = std::move(texture);
  entry.width = surface->w;
  entry.height = surface->h;
  entry.opaque = track_opacity_ && all_opaque(surface.get());
  const uint32_t id = keep(std::move(entry));
  return LoadedTexture{id, surface->w, surface->h};
}

// A picture shown at 0.5 in a window of scale 1.5 is kept at 0.75. With a window scale of 3 the
// product is 1.5 and the answer 1, as a picture is not kept larger than its own size; zero,
// negative or non-finite products give 1 too.
float Canvas::kept_scale(float shown_scale) const {
  if (!keep_smaller_) return 1;
  const float scale = shown_scale * window_scale_;
  return std::isfinite(scale) && scale > 0 && scale < 1 ? scale : 1.0f;
}

std::optional<LoadedTexture> Canvas::add_picture(const SurfacePtr& picture,
                                                 const PictureKeeping& keeping) {
  if (!picture) return std::nullopt;
  auto kept = std::make_unique<Picture>();
  kept->art = {picture->w, picture->h};
  kept->shown_scale = keeping.shown_scale;
  kept->source = keeping.source_path;
  kept->regions = keeping.regions;
  // Without its file it could not be decoded again for a larger window.
  const float scale = kept->source.empty() ? 1.0f : kept_scale(kept->shown_scale);
  kept->layout = KeptLayout(kept->art, kept->regions, scale);
  SurfacePtr smaller;
  SDL_Surface* pixels = picture.get();
  if (!kept->layout.unscaled()) {
    smaller = scale_to_layout(picture.get(), kept->layout, kept_format_);
    if (smaller) {
      pixels = smaller.get();
    } else {
      logf("cannot keep a %dx%d picture smaller: %s", picture->w, picture->h, SDL_GetError());
      // The full-size pixels are uploaded instead, so the layout must say so too, or map_quad
      // would compute coordinates for a texture of another size.
      kept->layout = KeptLayout(kept->art, kept->regions, 1);
    }
  }
  SdlTexturePtr texture = make_texture(pixels);
  if (!texture) return std::nullopt;
  Entry entry;
  entry.texture = std::move(texture);
  // The entry holds the kept size, which map_quad divides by, while the caller gets the picture's
  // own size below and gives its source rectangles in that.
  entry.width = pixels->w;
  entry.height = pixels->h;
  entry.opaque = track_opacity_ && all_opaque(pixels);
  entry.picture = std::move(kept);
  const uint32_t id = keep(std::move(entry));
  return LoadedTexture{id, picture->w, picture->h};
}

void Canvas::refit(uint32_t id, Entry& entry) {
  // The full-size decoded surface is freed when decode_again returns, so the memory is given back
  // after it and not inside it.
  if (decode_again(id, entry) && !entry.picture->layout.unscaled()) return_freed_memory();
}

bool Canvas::decode_again(uint32_t id, Entry& entry) {
  Picture& picture = *entry.picture;
  // Cleared before anything can fail: an unreadable file is then tried once for a new scale and
  // not at each drawing.
  picture.stale = false;
  if (picture.source.empty()) return false;
  KeptLayout next(picture.art, picture.regions, kept_scale(picture.shown_scale));
  // Another window scale can still lead to the same layout, and then the file is not read.
  if (next == picture.layout) return false;
  const auto bytes = FileUtils::read_file(picture.source);
  SurfacePtr decoded = bytes ? decode_picture(*bytes) : nullptr;
  // A file whose picture now has another size is refused, because the regions and the recorded
  // source rectangles are in pixels of the old one.
  if (!decoded || decoded->w != picture.art.width || decoded->h != picture.art.height) {
    logf("cannot read the picture %s again for the window's size; it is shown from its %dx%d copy",
         picture.source.c_str(), entry.width, entry.height);
    return false;
  }
  SurfacePtr smaller;
  SDL_Surface* pixels = decoded.get();
  if (!next.unscaled()) {
    smaller = scale_to_layout(decoded.get(), next, kept_format_);
    if (!smaller) {
      logf("cannot keep the picture %s at the window's size: %s", picture.source.c_str(),
           SDL_GetError());
      return false;
    }
    pixels = smaller.get();
  }
  SdlTexturePtr texture = make_texture(pixels);
  if (!texture) return false;
  // The entry changes only from here on, after every step that can fail, so a failure leaves the
  // old texture, size and layout matching each other.
  entry.texture = std::move(texture);
  entry.width = pixels->w;
  entry.height = pixels->h;
  entry.opaque = track_opacity_ && all_opaque(pixels);
  ++entry.generation;
  picture.layout = std::move(next);
  // Frames recorded with the old layout show the new one the same.
  for (DrawList* list : {&recording_, &finished_}) {
    for (const QuadSource& q : list->quads) {
      // Only the texture coordinates are rewritten; positions and colours stay. first_vertex
      // counts from the start of the whole list, not of a batch.
      if (q.texture == id) map_quad(entry, q, list->vertices.data() + q.first_vertex);
    }
  }
  return true;
}

void Canvas::set_picture_regions(uint32_t id, const std::vector<PictureRegion>& regions) {
  auto it = textures_.find(id);
  // Equal regions end here; changed ones lead to a new decode only if the layout comes out
  // different.
  if (it == textures_.end() || !it->second.picture || it->second.picture->regions == regions)
    return;
  it->second.picture->regions = regions;
  refit(id, it->second);
}

void Canvas::set_window_scale(float scale) {
  if (!std::isfinite(scale) || scale <= 0) scale = 1;
  if (scale == window_scale_) return;
  window_scale_ = scale;
  // The window shows the last frame again at once: its pictures are needed now.
  std::unordered_set<uint32_t> shown;
  // Plain batches put 0 in the set, which is no texture's id.
  for (const Batch& b : finished_.batches) shown.insert(b.texture);
  // refit replaces what an entry holds but adds and removes none, which keeps this loop over the
  // map valid.
  for (auto& [id, entry] : textures_) {
    if (!entry.picture) continue;
    if (shown.count(id)) {
      refit(id, entry);
    } else {
      entry.picture->stale = true;
    }
  }
}

void Canvas::fit_picture(uint32_t id) {
  auto it = textures_.find(id);
  if (it != textures_.end() && it->second.picture && it->second.picture->stale)
    refit(id, it->second);
}

std::optional<PixelSize> Canvas::kept_size(uint32_t id) const {
  auto it = textures_.find(id);
  if (it == textures_.end()) return std::nullopt;
  return PixelSize{it->second.width, it->second.height};
}

SDL_FRect Canvas::kept_rect(uint32_t id, int x, int y, int w, int h) const {
  auto it = textures_.find(id);
  // Textures that are not pictures are kept at their own size, so the rectangle comes back
  // unchanged, as it does for an unknown id.
  if (it == textures_.end() || !it->second.picture)
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
            static_cast<float>(h)};
  return it->second.picture->layout.kept_rect(x, y, w, h);
}

uint32_t Canvas::generation(uint32_t id) const {
  auto it = textures_.find(id);
  // 0 stands both for an unknown id and for a texture whose pixels were not replaced.
  return it == textures_.end() ? 0 : it->second.generation;
}

void Canvas::map_quad(const Entry& entry, const QuadSource& q, SDL_Vertex* v) const {
  const SDL_FRect r =
      entry.picture ? entry.picture->layout.kept_rect(q.x, q.y, q.w, q.h)
                    : SDL_FRect{static_cast<float>(q.x), static_cast<float>(q.y),
                                static_cast<float>(q.w), static_cast<float>(q.h)};
  const float tw = static_cast<float>(entry.width), th = static_cast<float>(entry.height);
  // In a texture kept at 100x50, the kept rectangle 20,10 of 40x20 gives u from 0.2 to 0.6 and v
  // from 0.2 to 0.6. The size must not be zero, which draw_quad checks before it calls.
  const float u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.w) / tw, v1 = (r.y + r.h) / th;
  v[0].tex_coord = {u0, v0};
  v[1].tex_coord = {u1, v0};
  v[2].tex_coord = {u1, v1};
  v[3].tex_coord = {u0, v1};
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
    // If the conversion or the update fails, the spare stays in the list and a new texture is made
    // below.
    if (pixels &&
        SDL_UpdateTexture(spare->texture.get(), nullptr, pixels->pixels, pixels->pitch) == 0) {
      // Moved out before the erase, which invalidates the iterator. The entry keeps its
      // short_lived mark, so it can become a spare again.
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
  // The out values are written only when the texture exists; after nullptr they hold what the
  // caller put there.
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
  // The swap hands the old finished list's storage to the next recording.
  std::swap(recording_, finished_);
  recording_.clear();
  for (uint32_t id : pending_release_) {
    auto it = textures_.find(id);
    // An id released twice in one frame is queued twice; the second time it is already gone.
    if (it == textures_.end()) continue;
    // No finished frame shows it any more: a short-lived one may be filled again. The newest
    // are kept: a screen's texts left over from the screens before must not crowd out the
    // clock's, released every tick.
    if (it->second.short_lived) {
      spare_.push_back(std::move(it->second));
      // New spares go to the back, so the ninth pushes out the oldest at the front.
      if (spare_.size() > kSpareTextures) spare_.erase(spare_.begin());
    }
    textures_.erase(it);
  }
  pending_release_.clear();
}

Canvas::Batch& Canvas::batch_for(uint32_t texture) {
  auto& list = recording_;
  // Only the last batch is tried, which keeps the drawing order: textures 5, 7, 5 give three
  // batches. The reference returned holds until another batch is added.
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
  // A second quad in a batch has base 4, so its indices become 4, 5, 6, 4, 6, 7.
  for (int i = 0; i < index_count; ++i) recording_.indices.push_back(base + indices[i]);
  b.vertex_count += vertex_count;
  b.index_count += index_count;
}

void Canvas::draw_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                       const Vec2 corners[4], Color4B tint) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || it->second.width <= 0 || it->second.height <= 0 || tint.a == 0)
    return;
  Entry& entry = it->second;
  // Done before the quad is mapped, so its coordinates fit the new texture; quads of this picture
  // recorded earlier are mapped again inside.
  if (entry.picture && entry.picture->stale) refit(texture, entry);
  SDL_Vertex v[4] = {vertex(corners[0], tint), vertex(corners[1], tint), vertex(corners[2], tint),
                     vertex(corners[3], tint)};
  // Taken before add_triangles appends, so it is the index of the first of this quad's four
  // vertices.
  const QuadSource q{recording_.vertices.size(), texture, src_x, src_y, src_w, src_h};
  map_quad(entry, q, v);
  add_triangles(texture, v, 4, kQuad, 6);
  // Only a picture's layout can change later, so other quads need not be remembered.
  if (entry.picture) recording_.quads.push_back(q);
}

void Canvas::fill_polygon(const std::vector<Vec2>& points, Color4B colour) {
  if (colour.a == 0) return;
  const std::vector<int> triangles = triangulate(points);
  if (triangles.empty()) return;
  std::vector<SDL_Vertex> v;
  v.reserve(points.size());
  // The triangles are indices into points, so the vertices must go in one for each point and in
  // the same order.
  for (Vec2 p : points) v.push_back(vertex(p, colour));
  add_triangles(0, v.data(), static_cast<int>(v.size()), triangles.data(),
                static_cast<int>(triangles.size()));
}

void Canvas::stroke_polygon(const std::vector<Vec2>& points, float width_px, Color4B colour) {
  if (colour.a == 0 || width_px <= 0 || points.size() < 2) return;
  const float half = width_px / 2;
  for (size_t i = 0; i < points.size(); ++i) {
    // The modulo joins the last point to the first, closing the outline.
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    const float len = a.distance(b);
    // Two equal points in a row have no direction, and the division by len below would fail.
    if (len == 0) continue;
    // A band centred on the edge, reaching half the width past both ends so corners close.
    const Vec2 along = (b - a) * (half / len);
    // For an edge from (0,0) to (10,0) and width 4, along is (2,0) and across (0,2): the band
    // covers x from -2 to 12 and y from -2 to 2.
    const Vec2 across{-along.y, along.x};
    const Vec2 s = a - along, e = b + along;
    const SDL_Vertex v[4] = {vertex(s + across, colour), vertex(e + across, colour),
                             vertex(e - across, colour), vertex(s - across, colour)};
    add_triangles(0, v, 4, kQuad, 6);
    // With two points the next turn would draw the same edge backwards, and a translucent colour
    // would be blended twice.
    if (points.size() == 2) break;
  }
}

// Reads the finished list without changing it, so the same frame can be replayed any number of
// times.
void Canvas::replay_finished_frame() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const Batch& b : finished_.batches) {
    SDL_Texture* texture = nullptr;
    if (b.texture != 0) {
      auto it = textures_.find(b.texture);
      // A batch whose texture has been let go is left out; passing nullptr on would draw it as
      // plain colour.
      if (it == textures_.end()) continue;
      texture = it->second.texture.get();
    }
    // The vertices start at the batch's own first one, which is what its indices count from.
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
  // Calls the renderer directly, as replay does, because draw_quad drops anything with alpha 0.
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
  int drawn = 0;
  for (uint32_t id : textures) {
    // Comes before the lookup, since it may replace the texture; a stale one would be drawn here
    // and then replaced at its first real use.
    fit_picture(id);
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
  // The null rectangle reads the whole target, so the target must be as large as the frame size
  // given to the constructor.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) !=
      0) {
    logf("cannot read the frame back: %s", SDL_GetError());
    return nullptr;
  }
  return out;
}

}  // namespace engine::sdl
