/*
 * Shows a picture or a sheet frame as a node. Both factories end in show(), which stores the frame
 * and derives the content size that draw() fills.
 */
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

std::shared_ptr<Sprite> Sprite::create(const std::string& picture_file) {
  auto sprite = std::make_shared<Sprite>();
  // TextureCache logs a missing picture; the sprite stays empty.
  if (TexturePtr texture = TextureCache::instance().get(picture_file)) {
    // The whole picture is treated as one unrotated frame.
    sprite->show(SpriteFrame{texture, 0, 0, texture->width_px, texture->height_px, false},
                 picture_file);
  }
  return sprite;
}

std::shared_ptr<Sprite> Sprite::create_with_sprite_frame_name(const std::string& frame_name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->set_sprite_frame(frame_name);
  return sprite;
}

void Sprite::set_sprite_frame(const std::string& frame_name) {
  auto frame = SpriteFrameCache::instance().find(frame_name);
  if (!frame) {
    logf("sprite frame not loaded: %s", frame_name.c_str());
    // The early return keeps the old picture, or leaves a newly created sprite empty.
    return;
  }
  show(*frame, frame_name);
}

void Sprite::show(const SpriteFrame& frame, const std::string& name) {
  // Compared before frame_ is overwritten; a new name for the same picture is not a change.
  if (frame.texture != frame_.texture || frame.x != frame_.x || frame.y != frame_.y ||
      frame.w != frame_.w || frame.h != frame_.h || frame.rotated != frame_.rotated)
    note_picture_change();
  frame_ = frame;
  image_name_ = name;
  const float f = Director::instance().content_scale_factor();
  // Avoids dividing by zero. At factor 2 a 128x64 frame measures 64x32.
  const float scale = f > 0 ? f : 1;
  set_content_size({frame.w / scale, frame.h / scale});
}

void Sprite::draw(Renderer& renderer, const Affine& world) const {
  if (!frame_.texture || frame_.texture->backend_id == 0) return;
  const Color4B tint{color_.r, color_.g, color_.b, opacity_};
  const Rect dest{0, 0, content_size_.width, content_size_.height};
  if (frame_.rotated) {
    // A rotated frame lies on its side in the atlas, hence height before width: a 40x60 frame is
    // read from a 60x40 area, while `dest` stays upright.
    renderer.draw_rotated_texture(frame_.texture->backend_id, frame_.x, frame_.y, frame_.h,
                                  frame_.w, dest, world, tint);
  } else {
    renderer.draw_texture(frame_.texture->backend_id, frame_.x, frame_.y, frame_.w, frame_.h, dest,
                          world, tint);
  }
}

}  // namespace engine
