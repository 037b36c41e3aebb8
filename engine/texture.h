#pragma once
// Loaded pictures and sprite-sheet frames, cached by name for the life of the process.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"

namespace engine {

struct SheetFrame;

// A picture loaded by the backend. Sizes in pixels: the picture's own, whatever size the backend
// keeps it at.
struct Texture {
  uint32_t backend_id = 0;
  int width_px = 0;
  int height_px = 0;
  // Serial of the backend that loaded it (0: read without a backend, sizes only, nothing to draw).
  uint64_t backend_serial = 0;
};
using TexturePtr = std::shared_ptr<const Texture>;

// A rectangle of a texture, in pixels from the texture's top-left corner.
// w and h are the frame's size as shown; a rotated frame is stored in the atlas turned a quarter
// turn clockwise, covering h x w pixels there.
struct SpriteFrame {
  TexturePtr texture;
  int x = 0, y = 0, w = 0, h = 0;
  bool rotated = false;
};

class TextureCache {
 public:
  static TextureCache& instance();
  // Loads (once per resolved full path) a picture found through the asset search paths; nullptr
  // (and one log line) when it is missing or unreadable.
  TexturePtr get(const std::string& picture_file);
  // The same for a picture already resolved to a full path.
  TexturePtr get_full_path(const std::string& full_path);
  // The same for a sprite sheet's atlas, whose frames are the rectangles drawn from it (a window
  // keeping it smaller scales each on its own).
  TexturePtr get_atlas(const std::string& full_path, const std::vector<SheetFrame>& frames);
  // Loads a picture before it is needed, quietly: one that cannot be loaded now is left for the
  // load that needs it, which says why.
  void preload_full_path(const std::string& full_path);
  // Draws the pictures of these full paths that are loaded once where nothing shows (see
  // Backend::warm_up), so the first frames that really draw them do not wait for the renderer.
  void warm_up(const std::vector<std::string>& full_paths) const;
  // Every picture (.png) in the folders of the asset search paths and below, by full path, sorted.
  static std::vector<std::string> pictures_in_search_paths();
  // Forgets every texture (releasing those of backends still alive).
  void clear();
  // Pictures held, and their pixels' size at four bytes a pixel: at their own size, and as the
  // backend keeps them (no larger than the window shows them).
  size_t size() const { return textures_.size(); }
  size_t pixel_bytes() const;
  size_t kept_bytes() const;

 private:
  // `frames`: a sheet's, when the picture is its atlas; nullptr: those of a sheet beside the
  // picture that names it, if any.
  TexturePtr load(const std::string& full_path, bool quiet, const std::vector<SheetFrame>* frames);
  std::unordered_map<std::string, TexturePtr> textures_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();
  // Loads every frame of a sprite sheet (a property list beside its PNG atlas), found through the
  // asset search paths. Loading the same resolved file again does nothing; a sheet resolved to
  // another file (the search paths changed) replaces frames of the same names. Returns false (and
  // logs one line) when the sheet or its atlas is missing or malformed.
  bool add_sprite_frames_with_file(const std::string& plist_file);
  std::optional<SpriteFrame> find(const std::string& frame_name) const;
  void clear();

 private:
  std::unordered_map<std::string, SpriteFrame> frames_;
  // Resolved sheet file -> serial of the backend its atlas was loaded with.
  std::unordered_map<std::string, uint64_t> loaded_sheets_;
};

}  // namespace engine
