#pragma once
// Loaded pictures and sprite-sheet frames, cached by name for the life of the process.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/geometry.h"

namespace engine {

// A picture loaded by the backend. Sizes in pixels.
struct Texture {
  uint32_t backend_id = 0;
  int width_px = 0;
  int height_px = 0;
};
using TexturePtr = std::shared_ptr<const Texture>;

// A rectangle of a texture, in pixels from the texture's top-left corner.
struct SpriteFrame {
  TexturePtr texture;
  int x = 0, y = 0, w = 0, h = 0;
};

class TextureCache {
 public:
  static TextureCache& instance();
  // Loads (once per resolved full path) a picture found through the asset search paths; nullptr
  // (and one log line) when
  // it is missing or unreadable.
  TexturePtr get(const std::string& picture_file);
  void clear();

 private:
  std::unordered_map<std::string, TexturePtr> textures_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();
  // Loads every frame of a sprite sheet (a property list beside its PNG atlas), found through the
  // asset search paths. Loading the same resolved file again does nothing; a sheet resolved to
  // another file (the search paths changed) replaces frames of the same names. Returns false (and logs one
  // line) when the sheet or its atlas is missing or malformed.
  bool add_sprite_frames_with_file(const std::string& plist_file);
  std::optional<SpriteFrame> find(const std::string& frame_name) const;
  void clear();

 private:
  std::unordered_map<std::string, SpriteFrame> frames_;
  std::unordered_map<std::string, bool> loaded_sheets_;
};

}  // namespace engine
