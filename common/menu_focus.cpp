#include "common/menu_focus.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/polygon_node.h"

namespace common {

namespace {

// The menus' blue, which stands out on the dark title screen and on the cream panels alike.
constexpr engine::Color4F kRingColour{0.239f, 0.722f, 1.0f, 1.0f};
constexpr engine::Color4F kNoFill{0, 0, 0, 0};
constexpr float kRingWidth = 3;
constexpr float kRingMargin = 5;
constexpr int kRingZ = 1000;
constexpr const char* kHoldKey = "menu_focus_hold";

// Set once the player has pressed a menu key or pointed at a button since the game started.
bool input_seen = false;

bool is_activation_key(engine::KeyCode key) {
  return key == engine::KeyCode::Return || key == engine::KeyCode::Space;
}

bool under_pointer(const engine::Node* node, engine::Vec2 world) {
  if (!node || node->scale_x() == 0 || node->scale_y() == 0) return false;
  const engine::Vec2 p = node->convert_to_node_space(world);
  const engine::Size size = node->content_size();
  return p.x >= 0 && p.x < size.width && p.y >= 0 && p.y < size.height;
}

}  // namespace

void MenuFocus::forget_input() { input_seen = false; }

void MenuFocus::attach(engine::Node* host) {
  host_ = host;
  listener_ = engine::KeyListener::create();
  listener_->swallow_key_pressed = [this](engine::KeyCode key, engine::Node*) {
    return key_pressed(key);
  };
  listener_->on_pointer_moved = [this](engine::Vec2 p, engine::Node*) { pointer_moved(p); };
  engine::EventDispatcher::instance().add_listener(listener_, host);
}

void MenuFocus::set_items(std::vector<FocusItem> items, size_t first_focus) {
  held_ = false;
  if (host_) host_->unschedule(kHoldKey);
  remove_ring();
  items_ = std::move(items);
  index_ = items_.empty() ? 0 : std::min(first_focus, items_.size() - 1);
  if (input_seen) show_ring();
}

engine::Node* MenuFocus::focused() const {
  return items_.empty() ? nullptr : items_[index_].node;
}

void MenuFocus::hold_keys(float seconds) {
  if (!host_ || items_.empty()) return;
  held_ = true;
  host_->schedule_once(kHoldKey, [this](float) { held_ = false; }, seconds);
}

bool MenuFocus::key_pressed(engine::KeyCode key) {
  if (items_.empty()) return false;
  if (held_) return is_activation_key(key) || engine::is_focus_key(key);
  if (is_activation_key(key)) {
    input_seen = true;
    // The tap may close the menu and open another: the ring goes with the old one first.
    show_ring();
    tap_focused();
    return true;
  }
  if (!engine::is_focus_key(key)) return false;
  const size_t before = index_, target = target_of(key);
  // The first key only shows where the focus is.
  const bool had_ring = input_seen && ring_shown();
  input_seen = true;
  if (!had_ring) {
    show_ring();
  } else {
    focus(target);
  }
  // A key that leads nowhere in this menu is left to others (a list below may scroll with it).
  return target != before || !had_ring;
}

void MenuFocus::pointer_moved(engine::Vec2 world) {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!under_pointer(items_[i].node, world)) continue;
    input_seen = true;
    focus(i);
    return;
  }
}

size_t MenuFocus::target_of(engine::KeyCode key) const {
  const size_t n = items_.size();
  if (key == engine::KeyCode::Tab) return (index_ + 1) % n;
  if (key == engine::KeyCode::BackTab) return (index_ + n - 1) % n;
  const FocusItem& at = items_[index_];
  const bool across = key == engine::KeyCode::Left || key == engine::KeyCode::Right;
  const int step = key == engine::KeyCode::Down || key == engine::KeyCode::Right ? 1 : -1;
  // The nearest item in that direction: along the row for Left/Right, the next row holding an
  // item for Up/Down (the item closest in column there). Nothing that way: the focus stays.
  size_t best = index_;
  int best_distance = std::numeric_limits<int>::max();
  for (size_t i = 0; i < n; ++i) {
    const FocusItem& it = items_[i];
    const int along = across ? it.column - at.column : it.row - at.row;
    if (along * step <= 0) continue;
    if (across && it.row != at.row) continue;
    const int distance = across ? std::abs(along)
                                : std::abs(along) * 1000 + std::abs(it.column - at.column);
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return best;
}

void MenuFocus::focus(size_t index) {
  if (index >= items_.size()) return;
  if (index != index_) remove_ring();
  index_ = index;
  show_ring();
}

void MenuFocus::show_ring() {
  engine::Node* node = focused();
  if (!node) return;
  if (ring_shown() && ring_owner_.lock().get() == node) return;
  remove_ring();
  const engine::Size size = node->content_size();
  const float m = kRingMargin;
  const float left = items_[index_].flush_left ? kRingWidth : -m;
  auto ring = engine::PolygonNode::create(kRingWidth);
  ring->draw_polygon({{left, -m}, {size.width + m, -m}, {size.width + m, size.height + m},
                      {left, size.height + m}},
                     kNoFill, kRingWidth, kRingColour);
  // A child of the button: it slides and scales with it.
  ring->set_anchor_point({0, 0});
  ring->set_position(0, 0);
  node->add_child(ring, kRingZ);
  ring_ = ring;
  ring_owner_ = node->weak_from_this();
}

void MenuFocus::remove_ring() {
  const engine::NodePtr ring = ring_.lock();
  const engine::NodePtr owner = ring_owner_.lock();
  if (ring && owner) owner->remove_child(ring.get());
  ring_.reset();
  ring_owner_.reset();
}

bool MenuFocus::tap_focused() {
  const FocusItem item = items_[index_];
  auto& events = engine::EventDispatcher::instance();
  if (!item.listener) return events.tap_node(item.node);
  const engine::Size size = item.node->content_size();
  return events.tap_node_at(item.listener,
                            item.node->convert_to_world_space({size.width / 2, size.height / 2}));
}

}  // namespace common
