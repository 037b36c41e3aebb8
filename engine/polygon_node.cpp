/*
 * Keeps a list of polygons in node space and hands it to the renderer at each draw, so a colour or
 * opacity set later also applies to polygons added earlier.
 */
#include "engine/polygon_node.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"

namespace engine {
namespace {

// A colour of fractions, tinted by the node's colour and faded by its opacity.
Color4B shade(Color4F c, Color3B tint, uint8_t opacity) {
  // Clamping before the multiplication keeps the result within 0..t, so it fits a byte: 0.5 with t
  // = 255 gives 127.5, which lround takes to 128.
  auto channel = [](float f, uint8_t t) {
    return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * t));
  };
  return {channel(c.r, tint.r), channel(c.g, tint.g), channel(c.b, tint.b), channel(c.a, opacity)};
}

}  // namespace

PolygonNode::PolygonNode(float default_line_width) : default_line_width_(default_line_width) {}

std::shared_ptr<PolygonNode> PolygonNode::create(float default_line_width) {
  return std::make_shared<PolygonNode>(default_line_width);
}

void PolygonNode::draw_polygon(const std::vector<Vec2>& points, Color4F fill, float border_width,
                               Color4F border) {
  polygons_.push_back(Polygon{points, fill, border_width, border});
  note_picture_change();
}

void PolygonNode::clear() {
  // Clearing an already empty list changes nothing on screen, so no new picture is asked for.
  if (!polygons_.empty()) note_picture_change();
  polygons_.clear();
}

void PolygonNode::draw(Renderer& renderer, const Affine& world) const {
  for (const Polygon& p : polygons_) {
    renderer.draw_polygon(p.points, world, shade(p.fill, color_, opacity_), p.border_width,
                          shade(p.border, color_, opacity_));
  }
}

}  // namespace engine
