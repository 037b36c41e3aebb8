#pragma once
// Small value types shared by the whole engine: points, sizes, rectangles and colours.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// Axis-aligned rectangle; origin is the bottom-left corner (y grows upwards).
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr float min_x() const { return origin.x; }
  constexpr float max_x() const { return origin.x + size.width; }
  constexpr float min_y() const { return origin.y; }
  constexpr float max_y() const { return origin.y + size.height; }
  constexpr float mid_x() const { return origin.x + size.width / 2; }
  constexpr float mid_y() const { return origin.y + size.height / 2; }
  // Inclusive on every edge: a point on the border is inside.
  constexpr bool contains(Vec2 p) const {
    return p.x >= min_x() && p.x <= max_x() && p.y >= min_y() && p.y <= max_y();
  }
  // Rectangles that only share an edge or a corner count as intersecting.
  constexpr bool intersects(const Rect& o) const {
    return !(max_x() < o.min_x() || o.max_x() < min_x() || max_y() < o.min_y() ||
             o.max_y() < min_y());
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

// Colour with components from 0 to 1.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
}  // namespace colors

}  // namespace engine
