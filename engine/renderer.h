#pragma once
// The engine's drawing context for one frame: nodes draw in world (design-unit) space and the
// renderer maps that onto the frame through the view, then hands it to the backend.
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Backend;
class FrameDamage;
class View;

class Renderer {
 public:
  // What the drawing is for: a frame, or ahead of the frames that will show it
  // (Director::prepare_drawing), when pictures go to the backend's prepare_quad and polygons
  // nowhere, and no frame changes. Textures: nothing is drawn, but what a frame's drawing would
  // make and keep (a label's text texture) is made, as many as the turns given allow.
  enum class Purpose { Frame, Ahead, Textures };
  // With `damage`, every call is also noted there under the node being drawn.
  Renderer(Backend& backend, const View& view, FrameDamage* damage = nullptr,
           Purpose purpose = Purpose::Frame, int texture_turns = 0);
  // What is drawn from now on belongs to this node.
  void begin_node(const Node& node);
  // Draws a rectangle of a texture (pixels, top-left origin) onto the quad that the node-space
  // rectangle `dest` becomes under `world`.
  void draw_texture(uint32_t texture, int src_x, int src_y, int src_w, int src_h, Rect dest,
                    const Node::Affine& world, Color4B tint);
  // The same for a source rectangle stored a quarter turn clockwise (a rotated sprite-sheet frame):
  // src_w x src_h are its pixels as stored, and it is turned back upright onto `dest`.
  void draw_rotated_texture(uint32_t texture, int src_x, int src_y, int src_w, int src_h, Rect dest,
                            const Node::Affine& world, Color4B tint);
  // Fills a polygon given in node space; border_width 0 draws no border.
  void draw_polygon(const std::vector<Vec2>& points, const Node::Affine& world, Color4B fill,
                    float border_width, Color4B border);
  // Covers the whole frame (the fade between scenes).
  void fill_frame(Color4B colour);
  Backend& backend() const { return backend_; }
  Purpose purpose() const { return purpose_; }
  // For Purpose::Textures: true (and one turn fewer left) when one more texture may be made.
  bool take_texture_turn() {
    if (texture_turns_ <= 0) return false;
    --texture_turns_;
    return true;
  }
  // Pixels per design unit of the frame (text is rendered at this scale to stay sharp).
  float frame_scale() const;

 private:
  // corners[i]: where the source's top-left, top-right, bottom-right and bottom-left go.
  void quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h, const Vec2 corners[4],
            Color4B tint);
  Backend& backend_;
  const View& view_;
  FrameDamage* damage_;
  Purpose purpose_;
  int texture_turns_;
};

}  // namespace engine
