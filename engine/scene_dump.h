#pragma once
// The scene graph as JSON, for tests and bug reports.
#include <string>

namespace engine {

class Node;

// One object per node: kind, tag (null when none), z, x, y, anchor [ax, ay], scale [sx, sy],
// rotation, opacity (0..255), visible, size [w, h] (content size), box [x, y, w, h] (bounding box
// in the parent), image (sprites), text and color [r, g, b] (labels), children (drawing order).
std::string dump_scene_json(const Node& root, bool pretty = false);

}  // namespace engine
