#pragma once
// A node that fills polygons with a colour and an optional border.
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

class PolygonNode : public Node {
 public:
  explicit PolygonNode(float default_line_width = 2);
  std::string kind() const override { return "Polygon"; }
  static std::shared_ptr<PolygonNode> create(float default_line_width = 2);

  // Adds a filled polygon (points in this node's space, in drawing order). A border width of 0
  // draws no border.
  void draw_polygon(const std::vector<Vec2>& points, Color4F fill, float border_width,
                    Color4F border);
  void clear();

  struct Polygon {
    std::vector<Vec2> points;
    Color4F fill;
    float border_width = 0;
    Color4F border;
  };
  const std::vector<Polygon>& polygons() const { return polygons_; }
  float default_line_width() const { return default_line_width_; }

  void draw(Renderer& renderer, const Affine& world) const override;

 private:
  float default_line_width_;
  std::vector<Polygon> polygons_;
};
using PolygonNodePtr = std::shared_ptr<PolygonNode>;

}  // namespace engine
