#pragma once
// A button: a node that takes one touch at a time and answers a release inside it. While the
// touch is on it the button shows pressed (another scale, another picture, or nothing), a hook
// runs as the press begins (the click sound), and a disabled button claims no touch, which then
// goes on to what lies below. The keyboard presses it through the same listener
// (EventDispatcher::tap_node), so a key does exactly what a tap does. Every button group of the
// game uses this one behaviour and keeps only what its buttons do.
#include <functional>
#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/touch.h"

namespace engine {

class Node;

struct ButtonLook {
  // The node's scale at rest and while pressed; equal, and the scale is never touched.
  float rest_scale = 1.0f;
  float pressed_scale = 1.0f;
  // How long the scale takes to change, either way.
  float press_seconds = 0.1f;
  // A sprite frame shown while pressed in place of the node's own ("" for none; sprites only).
  std::string pressed_frame;
};

class Button {
 public:
  // Makes `node` a button, with a swallowing listener of its own attached to it. The button must
  // not outlive the node's layer; it takes its listener away when it goes.
  Button(Node* node, ButtonLook look);
  ~Button();
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;

  Node* node() const { return node_; }
  const ButtonLook& look() const { return look_; }
  // A new look; a button at rest takes its new rest scale at once.
  void set_look(ButtonLook look);
  bool pressed() const { return pressed_; }

  // Asked as a touch begins and as it ends: a disabled button claims no touch, and a press that
  // ends while it is disabled is only shown released. Unset: always enabled.
  std::function<bool()> enabled;
  // As a press begins.
  std::function<void()> on_press;
  // As the pressed look is undone, whether or not the touch ends inside.
  std::function<void()> on_release;
  // A release inside the button.
  std::function<void()> on_click;

  // The pressed look undone (a touch the engine cancelled, a menu closing under the finger).
  void show_released();
  // The touch in flight presses nothing: its look undone, its release clicks nothing. A button
  // that moves or goes (a menu appearing or closing) was not what the finger came down on.
  void drop_touch();
  // The touch is claimed but also goes on to what lies below (a button over a board that takes
  // the same touches).
  void let_touches_through();
  // The rectangle in the node's own space that takes touches, in place of the node's own (a
  // small glyph with a larger reach).
  void set_touch_area(Rect area) { touch_area_ = area; has_touch_area_ = true; }

  // True when the touch lies inside the node's own rectangle (0, 0, content width, content
  // height), its right and top edges excluded; a node shrunk to nothing covers no point.
  static bool touch_inside(const Touch& touch, const Node* node);

 private:
  bool covers(const Touch& touch) const;
  bool on_began(const Touch& touch);
  void on_ended(const Touch& touch);
  void show_pressed();
  void scale_to(float scale);

  Node* node_;
  ButtonLook look_;
  std::string rest_frame_;
  bool pressed_ = false;
  // The touch in flight began on this button and was not dropped since.
  bool armed_ = false;
  bool has_touch_area_ = false;
  Rect touch_area_{};
  TouchListenerPtr listener_;
  // The scale change last run, stopped before the next one so they never fight; other actions
  // on the node (a slide) go on.
  ActionPtr press_action_;
};

}  // namespace engine
