/*
 * Arranges frames in rows, called shelves, and describes the result as a property list.
 * pack_frames takes its width limit from shelf_width_for, places the frames tallest first and
 * returns them in the caller's order with x and y filled in; sheet_plist then prints that layout.
 * Neither touches pixels or files.
 */
#include "tools/art/atlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace art {
namespace {

// The extra 10% allows for space the shelves waste. Four 30x30 frames pad to 4 * 32 * 32 = 4096,
// root 64, limit 71, which fits two to a shelf.
int shelf_width_for(const std::vector<FrameBox>& frames) {
  long area = 0;
  int widest = 0;
  for (const FrameBox& f : frames) {
    area += static_cast<long>(f.w + kAtlasPadding) * (f.h + kAtlasPadding);
    widest = std::max(widest, f.w + 2 * kAtlasPadding);
  }
  // A roughly square atlas, never narrower than its widest frame.
  return std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.1)));
}

// Quotes are left alone because the results go into element text, not attributes.
std::string xml_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

AtlasLayout pack_frames(const std::vector<FrameBox>& sized_frames) {
  AtlasLayout layout;
  layout.frames = sized_frames;
  std::vector<size_t> order(sized_frames.size());
  std::iota(order.begin(), order.end(), 0);
  // Indices are sorted rather than frames, to keep the caller's order. Stability makes frames of
  // equal size fall in input order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const FrameBox& fa = sized_frames[a];
    const FrameBox& fb = sized_frames[b];
    return fa.h != fb.h ? fa.h > fb.h : fa.w > fb.w;
  });
  const int limit = shelf_width_for(sized_frames);
  int x = kAtlasPadding, y = kAtlasPadding, shelf_h = 0;
  for (size_t index : order) {
    FrameBox& f = layout.frames[index];
    // The first condition stops a frame at the start of a shelf from opening another, empty one.
    if (x > kAtlasPadding && x + f.w + kAtlasPadding > limit) {
      y += shelf_h + kAtlasPadding;
      x = kAtlasPadding;
      shelf_h = 0;
    }
    f.x = x;
    f.y = y;
    x += f.w + kAtlasPadding;
    shelf_h = std::max(shelf_h, f.h);
    // x already includes the right-hand padding, so the atlas shrinks to its longest shelf instead
    // of the limit.
    layout.width = std::max(layout.width, x);
  }
  layout.height = y + shelf_h + kAtlasPadding;
  return layout;
}

std::string sheet_plist(const AtlasLayout& layout, const std::string& texture_file) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  for (const FrameBox& f : layout.frames) {
    out << "    <key>" << xml_escaped(f.name) << "</key>\n    <dict>\n"
        << "      <key>frame</key>\n      <string>{{" << f.x << ',' << f.y << "},{" << f.w << ','
        << f.h << "}}</string>\n"
        << "      <key>offset</key>\n      <string>{0,0}</string>\n"
        << "      <key>rotated</key>\n      <false/>\n"
        << "      <key>sourceSize</key>\n      <string>{" << f.w << ',' << f.h << "}</string>\n"
        << "    </dict>\n";
  }
  out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key>\n    <integer>2</integer>\n"
      << "    <key>size</key>\n    <string>{" << layout.width << ',' << layout.height
      << "}</string>\n"
      << "    <key>textureFileName</key>\n    <string>" << xml_escaped(texture_file)
      << "</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
  return out.str();
}

}  // namespace art
