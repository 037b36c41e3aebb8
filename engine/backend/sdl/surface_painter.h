#pragma once
// Paints frames in software onto a target that keeps its pixels between frames (a window's
// surface), painting again only the rectangles that changed. Each rectangle comes out exactly as a
// whole repaint would paint it: what a clipped drawing could sample differently (a scaled picture,
// a turned one, a polygon's edge) is either drawn from a copy scaled once to its size on screen
// and then copied pixel for pixel, or drawn whole, the rectangle grown to hold it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/sdl_common/sdl_handles.h"

namespace engine::sdl {

class SurfacePainter {
 public:
  // The texture behind an id, its size and whether every pixel of it is opaque; `generation`
  // changes when its pixels are replaced.
  struct TextureInfo {
    SDL_Texture* texture = nullptr;  // nullptr: there is none
    int width = 0, height = 0;
    bool opaque = false;
    uint32_t generation = 0;
  };
  using TextureLookup = std::function<TextureInfo(uint32_t id)>;
  // Where a source rectangle given to draw_quad lies in the texture's pixels (a picture kept
  // smaller than its own size); none: where it says.
  using SourceLookup = std::function<SDL_FRect(uint32_t id, int x, int y, int w, int h)>;
  // Paints with `renderer` (software, not owned) onto its current target.
  SurfacePainter(SDL_Renderer* renderer, TextureLookup textures, SourceLookup sources = {});
  SurfacePainter(const SurfacePainter&) = delete;
  SurfacePainter& operator=(const SurfacePainter&) = delete;

  // A frame of `frame` pixels shown on a target of `target` pixels, scaled to fit and keeping its
  // shape (centred, black bars beside it). A change repaints everything at the next paint.
  void set_placement(Size frame, SDL_Point target);
  // The pixels the renderer draws on, when the caller has them (nullptr: not known): translucent
  // plain rectangles are then blended straight into them, the same pixels a few times faster.
  void set_target_pixels(SDL_Surface* pixels) { pixels_ = pixels; }

  // The frame being recorded, in frame pixels (as the backend contract gives it).
  void begin_frame();
  void draw_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                 const Vec2 corners[4], Color4B tint);
  void fill_polygon(const std::vector<Vec2>& points, Color4B colour);
  void stroke_polygon(const std::vector<Vec2>& points, float width_px, Color4B colour);
  // A quad as draw_quad() takes it, recorded in no frame: its scaled copy, when a paint would
  // draw it from one, is made now and kept like those the paints make (the first paint of a new
  // screen then finds its background ready).
  void prepare_quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                    const Vec2 corners[4], Color4B tint);

  // Paints the recorded frame where it changed (frame-pixel rectangles; nullopt: everywhere, bars
  // included) and returns the target rectangles painted, none overlapping. `under_cover`: the
  // frame's last drawing is a fill over the whole frame (a fade) and `damage` says where the
  // drawing below it changed since the last paint's (covered or not): that is painted, kept
  // uncovered for the next frame, and the fill laid over all of it (a whole paint when the last
  // drawing is no such fill, or the target pixels are not known).
  std::vector<SDL_Rect> paint(const std::optional<std::vector<Rect>>& damage,
                              bool under_cover = false);
  // Frame-pixel point of a target pixel (the mouse).
  Vec2 to_frame(Vec2 target_px) const;
  // Target pixels for each frame pixel.
  float scale() const { return scale_; }

  // Scaled copies made so far, and those kept now.
  uint64_t copies_made() const { return copies_made_; }
  size_t copies_kept() const { return copies_.size(); }
  // Textures made to hold copies: a copy of a picture replaced every frame (a ticking clock shown
  // a little scaled) refills the texture of the one it replaced.
  uint64_t copy_textures_made() const { return copy_textures_made_; }

 private:
  struct Command {
    enum class Kind { Quad, Fill, Stroke } kind = Kind::Quad;
    uint32_t texture = 0;
    int src_x = 0, src_y = 0, src_w = 0, src_h = 0;
    Color4B colour{};
    float width = 0;
    // Into points_: the quad's four corners or the polygon's points.
    size_t first = 0, count = 0;
  };
  // A command placed on the target for one paint.
  struct Placed {
    const Command* command = nullptr;
    // Target pixels it may touch.
    SDL_Rect bounds{};
    // Exact: clipping cannot change a pixel of it (a copy pixel for pixel, a filled rectangle).
    bool exact = false;
    // For an exact quad: which corner of `bounds` each corner lands on (bit 0: right, bit 1:
    // bottom), two bits a corner.
    uint8_t corners = 0;
    // A quad's source rectangle in its texture's pixels.
    SDL_FRect src{};
  };
  using CopyKey = std::tuple<uint32_t, int, int, int, int, uint8_t, int, int, uint32_t>;
  struct Copy {
    SdlTexturePtr texture;
    uint64_t used_in = 0;
  };

  Vec2 place(Vec2 frame_px) const;
  Placed placed(const Command& c) const;
  SDL_FRect source(const Command& c) const;
  // True when `p` is an upright quad the size of its source: copied pixel for pixel.
  static bool one_to_one(const Placed& p);
  // True when `p` is drawn from a scaled copy.
  static bool drawn_from_copy(const Placed& p);
  SDL_Texture* copy_for(const Placed& p);
  // True when `p` paints every pixel of `r` opaquely (copied, not blended).
  bool covers(const Placed& p, const SDL_Rect& r) const;
  // Draws `p` where it meets `clip`, the rectangle being painted (the renderer's clip).
  void draw(const Placed& p, const SDL_Rect& clip);
  void draw_geometry(const Command& c);
  // Copies of pictures that have gone become spare textures; copies not drawn for a while, and
  // spares not taken again, are let go.
  void drop_stale_copies();
  // A spare texture of this size, or a new one.
  SdlTexturePtr copy_texture(int w, int h);

  SDL_Renderer* renderer_;
  SDL_Surface* pixels_ = nullptr;
  TextureLookup textures_;
  SourceLookup sources_;
  Size frame_{};
  SDL_Point target_{0, 0};
  float scale_ = 1;
  Vec2 offset_{};
  bool placement_changed_ = true;
  std::vector<Command> commands_;
  std::vector<Vec2> points_;
  std::map<CopyKey, Copy> copies_;
  // Textures of copies let go, to be filled again; used_in: when they became spare.
  std::vector<Copy> spare_;
  // The target's picture without the cover of a fade, while one is painted (target-sized).
  SurfacePtr scene_;
  // The last paint laid a cover: the target shows a darkened picture.
  bool last_covered_ = false;
  uint64_t paints_ = 0;
  uint64_t copies_made_ = 0;
  uint64_t copy_textures_made_ = 0;
};

}  // namespace engine::sdl
