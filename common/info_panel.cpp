/*
 * Puts up a titled panel over the current screen and holds all input until it is closed. A derived
 * screen calls init_panel first, fills the content box that this works out, and receives the taps
 * and keys the panel does not use itself. The closed_ flag ties the parts together: once it is
 * set, the button, touches and keys stop acting, though the node stays in place until a scheduled
 * step removes it.
 */
#include "common/info_panel.h"

#include "common/game_colours.h"
#include "engine/action.h"
#include "engine/director.h"

namespace common {

namespace {
constexpr engine::Color4F kVeil{0.239f, 0.722f, 1.0f, 0.6f};
constexpr engine::Color4F kHeading{0.086f, 0.208f, 0.286f, 1.0f};

}  // namespace

engine::PolygonNode* InfoPanel::add_box(InfoPanel::Box box, engine::Color4F fill, int z) {
  auto polygon = engine::PolygonNode::create(2);
  polygon->draw_polygon({{box.x, box.y + box.height},
                         {box.x + box.width, box.y + box.height},
                         {box.x + box.width, box.y},
                         {box.x, box.y}},
                        fill, 0, fill);
  add_child(polygon, z);
  return polygon.get();
}

engine::Label* InfoPanel::add_text(const std::string& text, const std::string& font, float size,
                                   engine::Color4B colour, engine::Vec2 at, engine::Vec2 anchor,
                                   float max_width, engine::TextHAlign align) {
  // Null when the label cannot be made, so callers check before keeping it. Text lies above the
  // boxes and below the OK button.
  auto label = engine::Label::create_with_ttf(text, font, size, max_width, align);
  if (!label) return nullptr;
  label->set_text_color(colour);
  label->set_anchor_point(anchor);
  label->set_position(at);
  add_child(label, 4);
  return label.get();
}

bool InfoPanel::init_panel(const std::string& title) {
  auto& director = engine::Director::instance();
  visible_ = director.visible_size();
  origin_ = director.visible_origin();
  const float W = visible_.width, H = visible_.height, ox = origin_.x, oy = origin_.y;
  add_box({ox, oy, W, H}, kVeil, 0);
  add_box({ox + 0.05f * W, oy + 0.05f * H, 0.9f * W, 0.9f * H}, game_colours::cream_panel, 1);
  // The bar sits 5 inside the panel's top edge. With H = 720 and oy = 0 it runs from 679 down to
  // 607.
  const float bar_top = oy + 0.95f * H - 5, bar_height = 0.1f * H;
  add_box({ox + 0.05f * W + 5, bar_top - bar_height, 0.9f * W - 10, bar_height}, kHeading, 2);
  add_text(title, "OpenSans-Semibold.ttf", 0.07f * H, game_colours::white,
           {ox + W / 2, bar_top - bar_height / 2 + 1}, {0.5f, 0.5f}, 0,
           engine::TextHAlign::Center);

  auto ok = engine::Sprite::create("submenu_ok.png");
  // Without the button's picture, the content box starts just above the panel's bottom edge
  // instead.
  float ok_top = oy + 0.05f * H + 5;
  if (ok) {
    ok->set_position({ox + W / 2, oy + 0.05f * H + ok->content_size().height / 2 + 5});
    add_child(ok, 5, kOkTag);
    ok_ = ok.get();
    ok_top += ok->content_size().height;
  }
  // What is left between the OK button and the title bar. With H = 720, oy = 0 and a button 60
  // tall, ok_top is 101, so the box starts at 105 and is 601 - 105 = 496 high.
  content_ = {ox + 0.05f * W + 12, ok_top + 4, 0.9f * W - 24,
              (bar_top - bar_height - 6) - (ok_top + 4)};

  if (ok_) {
    engine::ButtonLook look;
    look.pressed_scale = 0.95f;
    ok_button_ = std::make_unique<engine::Button>(ok_, look);
    ok_button_->enabled = [this] { return !closed_; };
    ok_button_->on_click = [this] { close(); };
  }
  // Every other touch is the panel's too: the screen below never sees it.
  touches_ = engine::TouchListener::create();
  touches_->set_swallow_touches(true);
  touches_->on_began = [this](const engine::Touch&, engine::Node*) { return !closed_; };
  touches_->on_moved = [](const engine::Touch&, engine::Node*) {};
  touches_->on_ended = [this](const engine::Touch& t, engine::Node*) {
    // Converted to this node's space, where the labels that on_tap compares with have their
    // positions.
    if (!closed_) on_tap(convert_to_node_space(t.location));
  };
  engine::EventDispatcher::instance().add_listener(touches_, this);

  keys_ = engine::KeyListener::create();
  // Every key is this panel's while it is up: the menus below never see it.
  keys_->swallow_key_pressed = [this](engine::KeyCode key, engine::Node*) {
    // A closed panel still swallows keys until it is removed, so none slips through to the menus
    // in between.
    if (closed_) return true;
    if (key == engine::KeyCode::Return || key == engine::KeyCode::Space) {
      close();
    } else {
      on_key(key);
    }
    return true;
  };
  keys_->on_key_released = [this](engine::KeyCode key, engine::Node*) {
    if (!closed_ && key == engine::KeyCode::Back) close();
  };
  engine::EventDispatcher::instance().add_listener(keys_, this);
  return true;
}

// The flag makes a second call do nothing, so on_closed runs at most once. The panel is hidden at
// once, but on_closed runs at the later step, just before the node is removed.
void InfoPanel::close() {
  if (closed_) return;
  closed_ = true;
  set_visible(false);
  // At the frame's step, after every listener has heard the key that closed it: the screen below
  // must not take that key as one of its own.
  schedule_once(
      "close",
      [this](float) {
        // Kept alive through the call-back, which may open something new in its place.
        auto self = shared_from_this();
        if (on_closed) on_closed();
        remove_from_parent(true);
      },
      0);
}

}  // namespace common
