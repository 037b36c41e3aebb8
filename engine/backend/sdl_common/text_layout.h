#pragma once
// TrueType text through SDL2_ttf: fonts cached by (file, pixel size), lines broken to a width,
// measured, aligned and rendered into one picture.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/sdl_common/sdl_handles.h"

namespace engine::sdl {

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  // The font at a whole pixel size (size_px rounded); nullptr when the file is not a font, logged
  // once per file.
  TTF_Font* get(const std::string& path, float size_px);
  // Fonts opened so far (none is closed before the cache).
  size_t opened() const { return fonts_.size(); }

 private:
  std::map<std::pair<std::string, int>, FontPtr> fonts_;
  std::set<std::string> failed_;
  bool ttf_ready_ = false;
};

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> line_widths;
  int line_skip = 0;
  int width = 0;
  int height = 0;
};

// Lines at each '\n' and, with a maximum width, at the last space that keeps a line inside it
// (a word wider than the width is broken between characters). The block is as wide as its widest
// line. Empty text measures 0 x 0. nullopt when the font cannot be opened.
std::optional<TextLayout> layout_text(FontCache& fonts, const TextRequest& request);

// The laid-out text in the request's colour on a transparent picture, each line placed by the
// alignment within the block; nullptr when there is nothing to draw.
SurfacePtr render_text(FontCache& fonts, const TextRequest& request);

}  // namespace engine::sdl
