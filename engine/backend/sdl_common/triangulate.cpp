/*
 * Cuts a polygon into triangles by ear clipping. The sign of the area gives the winding, and
 * multiplying each cross product by it lets one set of tests serve both directions. Corners leave
 * a ring of indices as they are cut, and a fan covers whatever remains.
 */
#include "engine/backend/sdl_common/triangulate.h"

namespace engine {
namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signed_area(const std::vector<Vec2>& p) {
  float twice = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    twice += p[j].x * p[i].y - p[i].x * p[j].y;
  return twice / 2;
}

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float orientation) {
  return cross(a, b, p) * orientation >= 0 && cross(b, c, p) * orientation >= 0 &&
         cross(c, a, p) * orientation >= 0;
}

void fan(const std::vector<int>& ring, std::vector<int>& out) {
  for (size_t i = 1; i + 1 < ring.size(); ++i)
    out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
}

bool is_ear(const std::vector<Vec2>& p, const std::vector<int>& ring, size_t i, float orientation) {
  const size_t n = ring.size();
  const Vec2 a = p[ring[(i + n - 1) % n]], b = p[ring[i]], c = p[ring[(i + 1) % n]];
  if (cross(a, b, c) * orientation <= 0) return false;
  for (size_t k = 0; k < n; ++k) {
    if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
    const Vec2 q = p[ring[k]];
    // The inside test counts the edges, so a repeated point lying exactly on a corner would
    // otherwise block the ear.
    if (q == a || q == b || q == c) continue;
    if (inside_triangle(q, a, b, c, orientation)) return false;
  }
  return true;
}

}  // namespace

std::vector<int> triangulate(const std::vector<Vec2>& points) {
  std::vector<int> out;
  if (points.size() < 3) return out;
  const float area = signed_area(points);
  // Zero area gives no winding to test against, as when all points lie on one line.
  if (area == 0) return out;
  const float orientation = area > 0 ? 1.0f : -1.0f;
  std::vector<int> ring(points.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);

  // The square (0,0), (1,0), (1,1), (0,1) loses corner 0 as triangle 3,0,1, then the fan adds
  // 1,2,3.
  while (ring.size() > 3) {
    bool cut = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      if (!is_ear(points, ring, i, orientation)) continue;
      const size_t n = ring.size();
      out.insert(out.end(), {ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
      ring.erase(ring.begin() + static_cast<long>(i));
      cut = true;
      break;
    }
    // Without an ear the ring would never shrink and the loop would not end.
    if (!cut) break;
  }
  fan(ring, out);
  return out;
}

}  // namespace engine
