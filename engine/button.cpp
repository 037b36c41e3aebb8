/*
 * Turns touches on a node into press, release and click hooks, with a scale or frame change shown
 * in between. The listener's callbacks drive it: a claimed touch sets armed_ and pressed_, and its
 * end clears both before a click is decided. The flags are separate because show_released alone
 * undoes the look while the touch can still click, whereas drop_touch ends both.
 */
#include "engine/button.h"

#include <utility>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

Button::Button(Node* node, ButtonLook look) : node_(node), look_(std::move(look)) {
  listener_ = TouchListener::create();
  listener_->set_swallow_touches(true);
  listener_->on_began = [this](const Touch& t, Node*) { return on_began(t); };
  // Sliding off changes nothing here: the look stays pressed, and only where the touch ends
  // decides the click.
  listener_->on_moved = [](const Touch&, Node*) {};
  listener_->on_ended = [this](const Touch& t, Node*) { on_ended(t); };
  listener_->on_cancelled = [this](const Touch&, Node*) { drop_touch(); };
  EventDispatcher::instance().add_listener(listener_, node_);
}

Button::~Button() { EventDispatcher::instance().remove_listener(listener_.get()); }

void Button::set_look(ButtonLook look) {
  look_ = std::move(look);
  // A held button is left alone; show_released later moves it to the new rest scale.
  if (!pressed_ && look_.rest_scale != look_.pressed_scale) node_->set_scale(look_.rest_scale);
}

bool Button::touch_inside(const Touch& touch, const Node* node) {
  // A node shrunk to nothing has no inverse: every touch would land on its origin.
  if (node->scale_x() == 0 || node->scale_y() == 0) return false;
  // The conversion takes in the node's scale, so a node 100 wide at scale 0.5 takes touches over
  // 50 of its parent's units.
  const Vec2 p = node->convert_to_node_space(touch.location);
  const Size size = node->content_size();
  // Right and top edges excluded: a button parked just off an edge must not take a touch there
  // from the one shown beside it.
  return p.x >= 0 && p.x < size.width && p.y >= 0 && p.y < size.height;
}

bool Button::covers(const Touch& touch) const {
  if (!has_touch_area_) return touch_inside(touch, node_);
  if (node_->scale_x() == 0 || node_->scale_y() == 0) return false;
  const Vec2 p = node_->convert_to_node_space(touch.location);
  return p.x >= touch_area_.min_x() && p.x < touch_area_.max_x() && p.y >= touch_area_.min_y() &&
         p.y < touch_area_.max_y();
}

void Button::drop_touch() {
  armed_ = false;
  if (pressed_) show_released();
}

void Button::let_touches_through() { listener_->set_swallow_touches(false); }

bool Button::on_began(const Touch& touch) {
  if (enabled && !enabled()) return false;
  if (!covers(touch)) return false;
  armed_ = true;
  show_pressed();
  if (on_press) on_press();
  return true;
}

void Button::on_ended(const Touch& touch) {
  // Read and cleared before show_released, which runs on_release; enabled is asked after that
  // hook, so the hook can still prevent the click.
  const bool armed = armed_;
  armed_ = false;
  show_released();
  if (!armed || (enabled && !enabled())) return;
  if (covers(touch) && on_click) on_click();
}

void Button::show_pressed() {
  pressed_ = true;
  if (look_.pressed_scale != look_.rest_scale) scale_to(look_.pressed_scale);
  if (!look_.pressed_frame.empty()) {
    if (auto* sprite = dynamic_cast<Sprite*>(node_)) {
      rest_frame_ = sprite->image_name();
      sprite->set_sprite_frame(look_.pressed_frame);
    }
  }
}

void Button::show_released() {
  const bool was_pressed = pressed_;
  pressed_ = false;
  // Runs once per press, since a repeated call finds pressed_ already false.
  if (was_pressed && on_release) on_release();
  if (look_.pressed_scale != look_.rest_scale) scale_to(look_.rest_scale);
  if (!rest_frame_.empty()) {
    if (auto* sprite = dynamic_cast<Sprite*>(node_)) sprite->set_sprite_frame(rest_frame_);
    // Emptied so that a repeated call cannot put this frame back over one set since.
    rest_frame_.clear();
  }
}

void Button::scale_to(float scale) {
  if (press_action_ && !press_action_->is_done()) node_->stop_action(press_action_.get());
  press_action_ = act::scale_to(look_.press_seconds, scale);
  node_->run_action(press_action_);
}

}  // namespace engine
