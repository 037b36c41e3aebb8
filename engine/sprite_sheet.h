#pragma once
// Reader of the sprite-sheet property lists that the art tool writes beside each PNG atlas.
//
// The list is an XML property list:
//   <plist version="1.0"><dict>
//     <key>frames</key><dict>
//       <key>A.png</key><dict>
//         <key>frame</key><string>{{x,y},{w,h}}</string>   (pixels in the atlas, y from the top)
//         <key>offset</key><string>{0,0}</string>
//         <key>rotated</key><false/>
//         <key>sourceSize</key><string>{w,h}</string>
//       </dict> ...
//     </dict>
//     <key>metadata</key><dict>
//       <key>format</key><integer>2</integer>
//       <key>size</key><string>{W,H}</string>
//       <key>textureFileName</key><string>letter_tiles.png</string>
//     </dict>
//   </dict></plist>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One named rectangle of the atlas, in pixels from the atlas's top-left corner.
struct SheetFrame {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  bool rotated = false;
};

struct SpriteSheet {
  // The atlas picture, relative to the folder of the property list.
  std::string texture_file;
  // In the order of the file.
  std::vector<SheetFrame> frames;
};

// Parses a sprite-sheet property list; nullopt (and *error set) when it is not one.
// Rejected: malformed XML, a missing "frames", "metadata", "frame" or "textureFileName" key,
// a format other than 2, rectangles that do not read as {{x,y},{w,h}} with x, y >= 0 and w, h > 0,
// frames outside the atlas size when "size" is given, empty or repeated frame names, and texture
// names that are absolute or climb out of the sheet's folder.
std::optional<SpriteSheet> parse_sprite_sheet(std::string_view plist_xml,
                                              std::string* error = nullptr);

// True when the frame, as stored (a rotated frame covers h x w pixels), lies inside an atlas of
// atlas_w x atlas_h pixels.
bool frame_fits_atlas(const SheetFrame& frame, int atlas_w, int atlas_h);

}  // namespace engine
