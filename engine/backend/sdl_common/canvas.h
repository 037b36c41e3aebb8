#pragma once
// The drawing both backends share: textures on an SDL_Renderer, and each frame recorded as
// batches of triangles that are replayed onto the renderer when the picture is needed (every frame
// in a window, only when a frame is saved without one).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/sdl_common/kept_picture.h"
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
  // A texture of a picture kept at the size the window shows it (see PictureKeeping); the size
  // given back is the picture's own. Nullopt when the renderer refuses it.
  std::optional<LoadedTexture> add_picture(const SurfacePtr& picture, const PictureKeeping& keeping);
  // The rectangles drawn from a picture (a sheet's frames): one kept smaller is laid out again.
  void set_picture_regions(uint32_t id, const std::vector<PictureRegion>& regions);
  // Whether pictures are kept at the size the window shows them (a window: memory a player's
  // machine spares) or at their own (off-screen frames, drawn as they always were).
  void keep_pictures_at_window_size(bool on) { keep_smaller_ = on; }
  // Window pixels for each frame pixel. Pictures kept for another size are decoded again from
  // their files: at once those the last finished frame shows, the others when next drawn.
  void set_window_scale(float scale);
  // Makes sure a picture is kept for the window's size now (before a drawing made ahead).
  void fit_picture(uint32_t id);
  // The pixels a texture is kept at; nullopt when there is none.
  std::optional<PixelSize> kept_size(uint32_t id) const;
  // The texture behind an id, its size (the kept pixels) and whether every pixel is opaque;
  // nullptr when there is none.
  SDL_Texture* texture(uint32_t id, int* width = nullptr, int* height = nullptr,
                       bool* opaque = nullptr) const;
  // Where a rectangle of a texture's own pixels (as draw_quad takes it) lies in its kept pixels.
  SDL_FRect kept_rect(uint32_t id, int x, int y, int w, int h) const;
  // Counts the times a texture's pixels were replaced (a picture decoded again for a new size).
  uint32_t generation(uint32_t id) const;
  // Textures made so far.
  uint64_t textures_created() const { return textures_created_; }
  // Whether textures made from now on are scanned for opaque pixels (what texture() tells); only a
  // painter that copies opaque pictures rather than blending them needs it.
  void track_opacity(bool on) { track_opacity_ = on; }
  // The pixel format of pictures kept smaller than their own size (a painter copying them onto a
  // window keeps its own copies in the window's order of channels).
  void set_kept_format(Uint32 format) { kept_format_ = format; }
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
  // A quad's texture and source rectangle, to map it again when the texture's layout changes.
  struct QuadSource {
    size_t first_vertex = 0;
    uint32_t texture = 0;
    int x = 0, y = 0, w = 0, h = 0;
  };
  struct DrawList {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    std::vector<QuadSource> quads;
    void clear();
  };
  // What a picture needs to be decoded again at another size.
  struct Picture {
    PixelSize art;
    float shown_scale = 1;
    std::string source;
    std::vector<PictureRegion> regions;
    KeptLayout layout;
    // Kept for another window size; decoded again when next drawn.
    bool stale = false;
  };
  struct Entry {
    SdlTexturePtr texture;
    int width = 0, height = 0;
    bool short_lived = false;
    bool opaque = false;
    uint32_t generation = 0;
    std::unique_ptr<Picture> picture;
  };
  uint32_t keep(Entry entry);
  // The scale a picture shown at `shown_scale` is kept at in the window now.
  float kept_scale(float shown_scale) const;
  // A texture of the surface's pixels; nullptr (logged) when the renderer refuses it.
  SdlTexturePtr make_texture(SDL_Surface* surface);
  // Decodes the picture again from its file for the window's size now, when its layout changes.
  // A file that cannot be read leaves the copy it has (one log line).
  void refit(uint32_t id, Entry& entry);
  // The same; true when the picture was decoded again.
  bool decode_again(uint32_t id, Entry& entry);
  // Texture coordinates of a quad's corners, from its source rectangle.
  void map_quad(const Entry& entry, const QuadSource& q, SDL_Vertex* v) const;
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
  bool keep_smaller_ = false;
  float window_scale_ = 1;
  Uint32 kept_format_ = SDL_PIXELFORMAT_RGBA32;
  DrawList recording_;
  DrawList finished_;
};

}  // namespace engine::sdl
