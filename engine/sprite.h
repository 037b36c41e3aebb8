#pragma once
// Sprites from picture files or from named frames of loaded sprite sheets.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
 public:
  Sprite();
  std::string kind() const override { return "Sprite"; }

  // A sprite showing a whole picture file, found through the asset search paths. Its content size
  // is the picture's pixel size divided by the content scale factor. Anchor (0.5, 0.5).
  // A missing or unreadable picture logs one line and gives an empty sprite (content size 0).
  static std::shared_ptr<Sprite> create(const std::string& picture_file);
  // A sprite showing a frame of a loaded sprite sheet (see SpriteFrameCache). A frame that is not
  // loaded logs one line and gives an empty sprite.
  static std::shared_ptr<Sprite> create_with_sprite_frame_name(const std::string& frame_name);

  // Replaces the shown frame (the content size follows the new frame). Unknown names log one line
  // and leave the sprite as it is.
  void set_sprite_frame(const std::string& frame_name);
  // The picture file or frame name shown ("" for an empty sprite).
  const std::string& image_name() const { return image_name_; }

  void draw(Renderer& renderer, const Affine& world) const override;

 private:
  void show(const SpriteFrame& frame, const std::string& name);
  SpriteFrame frame_{};
  std::string image_name_;
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
