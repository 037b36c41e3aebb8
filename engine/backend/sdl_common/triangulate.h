#pragma once
// Splits a simple polygon (convex or not, either winding) into triangles for drawing.
#include <vector>

#include "engine/geometry.h"

namespace engine {

// Index triples into `points`. Fewer than three points give none; a polygon that is not simple
// (edges crossing) is still covered, by a fan over what ear clipping could not cut.
std::vector<int> triangulate(const std::vector<Vec2>& points);

}  // namespace engine
