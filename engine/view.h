#pragma once
// The view: frame size in pixels, design resolution and the no-border fill policy.
#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

enum class ResolutionPolicy { NoBorder };

// Drawing-surface attributes asked for before the view exists.
struct SurfaceAttributes {
  int red_bits = 8, green_bits = 8, blue_bits = 8, alpha_bits = 8;
  int depth_bits = 24, stencil_bits = 8;
  int multisampling_samples = 0;
};

class View {
 public:
  View(std::string title, Size frame_size_px);
  static std::shared_ptr<View> create(const std::string& title, Size frame_size_px);

  const std::string& title() const { return title_; }
  Size frame_size() const { return frame_size_; }
  void set_frame_size(Size px);

  // No-border: scale = max(frame w / design w, frame h / design h); the picture fills the frame and
  // what overflows is cropped, evenly on both sides.
  void set_design_resolution(float width, float height, ResolutionPolicy policy);
  Size design_resolution() const { return design_; }
  float scale() const { return scale_; }
  // The part of the design resolution that is on screen: frame / scale, and its bottom-left corner
  // (design - visible) / 2.
  Size visible_size() const;
  Vec2 visible_origin() const;

  // Converts a frame pixel position (origin top-left, y down) into design units (origin
  // bottom-left, y up), and back.
  Vec2 frame_to_design(Vec2 px) const;
  Vec2 design_to_frame(Vec2 design) const;

  static void set_surface_attributes(const SurfaceAttributes& a);
  static SurfaceAttributes surface_attributes();

 private:
  void update_scale();
  std::string title_;
  Size frame_size_;
  Size design_{};
  float scale_ = 1;
};
using ViewPtr = std::shared_ptr<View>;

}  // namespace engine
