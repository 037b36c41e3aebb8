#pragma once
// Reads a PNG file back into plain pixels (saved frames in tests and bug reports).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

struct Pixels {
  int width = 0;
  int height = 0;
  // Rows from the top, 4 bytes (r, g, b, a) per pixel.
  std::vector<uint8_t> rgba;
  Color4B at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

// nullopt when the file is missing or not a picture.
std::optional<Pixels> read_png_pixels(const std::string& path);

}  // namespace engine
