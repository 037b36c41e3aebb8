/*
 * Maps between frame pixels and design units with one scale that fills the frame and crops the
 * overflow. Changing the frame size or the design resolution recomputes the scale, and the visible
 * area and both point conversions are derived from it on each call.
 */
#include "engine/view.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

namespace {
SurfaceAttributes g_surface;
}

View::View(std::string title, Size frame_size_px)
    : title_(std::move(title)), frame_size_(frame_size_px) {}

std::shared_ptr<View> View::create(const std::string& title, Size frame_size_px) {
  return std::make_shared<View>(title, frame_size_px);
}

void View::set_frame_size(Size px) {
  frame_size_ = px;
  update_scale();
}

void View::set_design_resolution(float width, float height, ResolutionPolicy) {
  design_ = {width, height};
  update_scale();
}

void View::update_scale() {
  // Everything on screen moves with the scale.
  note_picture_change();
  // Without a design resolution (or a frame) one design unit is one pixel.
  if (design_.width <= 0 || design_.height <= 0 || frame_size_.width <= 0 ||
      frame_size_.height <= 0) {
    // Also keeps the divisions by scale_ below away from zero.
    scale_ = 1;
    return;
  }
  // A 300 x 200 design in a 400 x 400 frame gives max(1.33, 2) = 2, so 200 x 200 units are visible
  // from origin (50, 0).
  scale_ = std::max(frame_size_.width / design_.width, frame_size_.height / design_.height);
}

Size View::visible_size() const {
  if (design_.width <= 0 || design_.height <= 0) return frame_size_;
  return {frame_size_.width / scale_, frame_size_.height / scale_};
}

Vec2 View::visible_origin() const {
  if (design_.width <= 0 || design_.height <= 0) return {0, 0};
  const Size v = visible_size();
  return {(design_.width - v.width) / 2, (design_.height - v.height) / 2};
}

// In that example the frame's top-left pixel (0, 0) becomes (50, 200).
Vec2 View::frame_to_design(Vec2 px) const {
  const Vec2 o = visible_origin();
  return {px.x / scale_ + o.x, (frame_size_.height - px.y) / scale_ + o.y};
}

Vec2 View::design_to_frame(Vec2 design) const {
  const Vec2 o = visible_origin();
  return {(design.x - o.x) * scale_, frame_size_.height - (design.y - o.y) * scale_};
}

void View::set_surface_attributes(const SurfaceAttributes& a) { g_surface = a; }
SurfaceAttributes View::surface_attributes() { return g_surface; }

}  // namespace engine
