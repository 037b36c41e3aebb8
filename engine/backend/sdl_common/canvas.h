#pragma once
// The drawing both backends share: textures on an SDL_Renderer, and each frame recorded as
// batches of triangles that are replayed onto the renderer when the picture is needed (every frame
// in a window, only when a frame is saved without one).
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/sdl_common/sdl_handles.h"

namespace engine::sdl {

class Canvas {
 public:
  // Draws onto `renderer` (not owned), whose current target is `frame_px` large.
  Canvas(SDL_Renderer* renderer, Size frame_px);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Size frame_size() const { return frame_; }
  // A texture of the surface's pixels; nullopt when the renderer refuses it.
  std::optional<LoadedTexture> add_texture(const SurfacePtr& surface);
  // The same for a picture that is soon replaced (a label's text): a released one of the same
  // size is filled with the new pixels rather than a texture made each time the clock ticks.
  std::optional<LoadedTexture> add_short_lived_texture(const SurfacePtr& surface);
  // The texture behind an id, its size and whether every pixel is opaque; nullptr when there is
  // none.
  SDL_Texture* texture(uint32_t id, int* width = nullptr, int* height = nullptr,
                       bool* opaque = nullptr) const;
  // Textures made so far.
  uint64_t textures_created() const { return textures_created_; }
  // Whether textures made from now on are scanned for opaque pixels (what texture() tells); only a
  // painter that copies opaque pictures rather than blending them needs it.
  void track_opacity(bool on) { track_opacity_ = on; }
  // Takes effect when the frame being recorded has finished (the last finished frame may still
  // show it).
  void release_texture(uint32_t id);

  void begin_frame();
  void draw_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                 const Vec2 corners[4], Color4B tint);
  void fill_polygon(const std::vector<Vec2>& points, Color4B colour);
  void stroke_polygon(const std::vector<Vec2>& points, float width_px, Color4B colour);
  void end_frame();

  // Draws the last finished frame (black behind it) onto the renderer's current target.
  void replay_finished_frame();
  // Draws each of these textures, and a plain colour, once onto the renderer's current target,
  // fully transparent: its pixels stay exactly as they were, but a renderer that sets up its
  // drawing state on first use has done so. Returns the textures drawn (unknown ids are skipped).
  int draw_unseen(const std::vector<uint32_t>& textures);
  // The renderer's current target as a surface; nullptr when it cannot be read.
  SurfacePtr read_pixels();

 private:
  struct Batch {
    uint32_t texture = 0;  // 0: plain colour
    int first_vertex = 0, vertex_count = 0;
    int first_index = 0, index_count = 0;
  };
  struct DrawList {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    void clear();
  };
  struct Entry {
    SdlTexturePtr texture;
    int width = 0, height = 0;
    bool short_lived = false;
    bool opaque = false;
  };
  uint32_t keep(Entry entry);
  // Opens a batch for `texture` unless the last one already draws with it.
  Batch& batch_for(uint32_t texture);
  void add_triangles(uint32_t texture, const SDL_Vertex* vertices, int vertex_count,
                     const int* indices, int index_count);

  SDL_Renderer* renderer_;
  Size frame_;
  std::unordered_map<uint32_t, Entry> textures_;
  std::vector<uint32_t> pending_release_;
  // Released short-lived textures, no longer in any frame, waiting to be filled again.
  std::vector<Entry> spare_;
  uint64_t textures_created_ = 0;
  bool track_opacity_ = false;
  DrawList recording_;
  DrawList finished_;
};

}  // namespace engine::sdl
