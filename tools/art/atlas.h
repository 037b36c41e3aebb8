#pragma once
// Packs sprite-sheet frames into one atlas and writes the property list the engine reads.
#include <string>
#include <vector>

namespace art {

struct FrameBox {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;  // pixels, from the atlas's top-left corner
};

struct AtlasLayout {
  int width = 0, height = 0;
  std::vector<FrameBox> frames;  // in the order given to pack_frames
};

inline constexpr int kAtlasPadding = 2;

// Shelf packing, tallest frames first, with kAtlasPadding pixels around every frame. The
// result depends only on the names and sizes, so the atlas is the same on every build.
AtlasLayout pack_frames(const std::vector<FrameBox>& sized_frames);

// The sheet's property list: frames in layout order, texture relative to the list's folder.
std::string sheet_plist(const AtlasLayout& layout, const std::string& texture_file);

}  // namespace art
