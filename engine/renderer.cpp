#include "engine/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/backend/backend.h"
#include "engine/frame_damage.h"
#include "engine/node_internal.h"
#include "engine/view.h"

namespace engine {
namespace {

// True when every point lies beyond one edge of the frame: nothing of it can show.
bool off_frame(const Vec2* points, size_t n, Size frame) {
  float min_x = points[0].x, max_x = points[0].x, min_y = points[0].y, max_y = points[0].y;
  for (size_t i = 1; i < n; ++i) {
    min_x = std::min(min_x, points[i].x);
    max_x = std::max(max_x, points[i].x);
    min_y = std::min(min_y, points[i].y);
    max_y = std::max(max_y, points[i].y);
  }
  return max_x < 0 || max_y < 0 || min_x > frame.width || min_y > frame.height;
}

// A colour and what kind of drawing it is for, as one hash input.
uint64_t colour_key(Color4B c, uint64_t kind) {
  return FrameDamage::mix(kind, (uint64_t{c.r} << 24) | (c.g << 16) | (c.b << 8) | c.a);
}

Vec2 map_to_frame(const View& view, const Node::Affine& world, Vec2 p) {
  return view.design_to_frame(apply(world, p));
}

// The frame positions of a node-space rectangle's top-left, top-right, bottom-right and
// bottom-left corners (y grows upwards in node space, so the top edge is max_y).
std::array<Vec2, 4> frame_corners(const View& view, const Node::Affine& world, Rect r) {
  return {map_to_frame(view, world, {r.min_x(), r.max_y()}),
          map_to_frame(view, world, {r.max_x(), r.max_y()}),
          map_to_frame(view, world, {r.max_x(), r.min_y()}),
          map_to_frame(view, world, {r.min_x(), r.min_y()})};
}

}  // namespace

Renderer::Renderer(Backend& backend, const View& view, FrameDamage* damage, Purpose purpose,
                   int texture_turns)
    : backend_(backend),
      view_(view),
      damage_(damage),
      purpose_(purpose),
      texture_turns_(texture_turns) {}

void Renderer::begin_node(const Node& node) {
  if (damage_) damage_->begin_node(node.serial());
}

float Renderer::frame_scale() const { return view_.scale(); }

void Renderer::quad(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                    const Vec2 corners[4], Color4B tint) {
  if (texture == 0 || tint.a == 0 || src_w <= 0 || src_h <= 0) return;
  if (purpose_ == Purpose::Textures) return;
  if (off_frame(corners, 4, view_.frame_size())) return;
  if (purpose_ == Purpose::Ahead) {
    backend_.prepare_quad(texture, src_x, src_y, src_w, src_h, corners, tint);
    return;
  }
  if (damage_) {
    uint64_t look = FrameDamage::mix(
        texture, (uint64_t{tint.r} << 24) | (tint.g << 16) | (tint.b << 8) | tint.a);
    look = FrameDamage::mix(look, (uint64_t(uint32_t(src_x)) << 32) | uint32_t(src_y));
    look = FrameDamage::mix(look, (uint64_t(uint32_t(src_w)) << 32) | uint32_t(src_h));
    // A filtered edge may reach into the next pixel.
    damage_->add(corners, 4, 1, look);
  }
  backend_.draw_quad(texture, src_x, src_y, src_w, src_h, corners, tint);
}

void Renderer::draw_texture(uint32_t texture, int src_x, int src_y, int src_w, int src_h, Rect dest,
                            const Node::Affine& world, Color4B tint) {
  const auto corners = frame_corners(view_, world, dest);
  quad(texture, src_x, src_y, src_w, src_h, corners.data(), tint);
}

void Renderer::draw_rotated_texture(uint32_t texture, int src_x, int src_y, int src_w, int src_h,
                                    Rect dest, const Node::Affine& world, Color4B tint) {
  const auto c = frame_corners(view_, world, dest);
  // Turned a quarter clockwise for storage, the picture's bottom-left became the stored top-left.
  const Vec2 corners[4] = {c[3], c[0], c[1], c[2]};
  quad(texture, src_x, src_y, src_w, src_h, corners, tint);
}

void Renderer::draw_polygon(const std::vector<Vec2>& points, const Node::Affine& world,
                            Color4B fill, float border_width, Color4B border) {
  if (points.size() < 3 || purpose_ != Purpose::Frame) return;
  std::vector<Vec2> frame_points;
  frame_points.reserve(points.size());
  for (Vec2 p : points) frame_points.push_back(map_to_frame(view_, world, p));
  if (off_frame(frame_points.data(), frame_points.size(), view_.frame_size())) return;
  if (fill.a > 0) {
    if (damage_) damage_->add(frame_points.data(), frame_points.size(), 1, colour_key(fill, 1));
    backend_.fill_polygon(frame_points, fill);
  }
  if (border_width > 0 && border.a > 0) {
    // The border scales with the node, by the square root of the area scale.
    const float node_scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    const float width_px = border_width * node_scale * frame_scale();
    if (damage_) {
      // The band reaches half its width past every edge and corner.
      damage_->add(frame_points.data(), frame_points.size(), width_px / 2 + 1,
                   FrameDamage::mix_float(colour_key(border, 2), width_px));
    }
    backend_.stroke_polygon(frame_points, width_px, border);
  }
}

void Renderer::fill_frame(Color4B colour) {
  if (colour.a == 0 || purpose_ != Purpose::Frame) return;
  if (damage_) damage_->damage_whole_frame();
  const Size f = view_.frame_size();
  backend_.fill_polygon({{0, 0}, {f.width, 0}, {f.width, f.height}, {0, f.height}}, colour);
}

}  // namespace engine
