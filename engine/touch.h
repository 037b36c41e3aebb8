#pragma once
// Touch and key input: one-touch-at-a-time listeners attached to nodes.
#include <functional>
#include <memory>

#include "engine/geometry.h"
#include "engine/keyboard.h"

namespace engine {

class Node;

// One touch, in design units of the running scene (world space).
struct Touch {
  Vec2 location;
  Vec2 previous_location;
  Vec2 start_location;
  Vec2 delta() const { return location - previous_location; }
};

// A one-by-one touch listener. Dispatch follows the drawing order of the nodes the listeners are
// attached to: the listener of the node drawn on top is asked first. A listener claims a touch by
// returning true from on_began; a claiming listener that swallows ends the search, one that does
// not swallow lets the touch go on to the next. moved / ended / cancelled go to every listener that
// claimed the touch. Nodes that are not on the running scene get nothing.
class TouchListener {
 public:
  static std::shared_ptr<TouchListener> create();
  // A copy with the same call-backs and swallow flag, attached to nothing.
  std::shared_ptr<TouchListener> clone() const;

  std::function<bool(const Touch&, Node* target)> on_began;
  std::function<void(const Touch&, Node* target)> on_moved;
  std::function<void(const Touch&, Node* target)> on_ended;
  std::function<void(const Touch&, Node* target)> on_cancelled;

  void set_swallow_touches(bool swallow) { swallow_ = swallow; }
  bool swallow_touches() const { return swallow_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

 private:
  bool swallow_ = false;
  bool enabled_ = true;
};
using TouchListenerPtr = std::shared_ptr<TouchListener>;

// Every key listener whose node is on the running scene hears every key. The back key is reported
// on release, the other keys on press. The same listeners hear the pointer moving with no button
// held (world space; desktop only) and the window losing the keyboard focus.
class KeyListener {
 public:
  static std::shared_ptr<KeyListener> create();
  std::function<void(KeyCode, Node* target)> on_key_pressed;
  // Asked before on_key_pressed: true when the listener used the key, which then reaches no
  // listener of a node drawn below (a menu's Return is not also the board's).
  std::function<bool(KeyCode, Node* target)> swallow_key_pressed;
  std::function<void(KeyCode, Node* target)> on_key_released;
  // The mouse wheel, heard like a key: lines turned, positive away from the player.
  std::function<void(float lines, Node* target)> on_scrolled;
  std::function<void(Vec2 location, Node* target)> on_pointer_moved;
  std::function<void(Node* target)> on_focus_lost;
};
using KeyListenerPtr = std::shared_ptr<KeyListener>;

// Attaches listeners to nodes. Adding or removing listeners from inside a handler is safe.
class EventDispatcher {
 public:
  static EventDispatcher& instance();
  // Attaches with scene-graph priority. A listener can be attached to one node only.
  void add_listener(const TouchListenerPtr& listener, Node* node);
  void add_listener(const KeyListenerPtr& listener, Node* node);
  void remove_listener(const TouchListener* listener);
  void remove_listener(const KeyListener* listener);
  // Removes every listener attached to the node (also done when a node is destroyed).
  void remove_listeners_for_target(Node* node);
  size_t listener_count_for_target(const Node* node) const;

  // Delivery, called by the director's frame step with world (design-unit) points.
  void dispatch_touch_began(Vec2 p);
  void dispatch_touch_moved(Vec2 p);
  void dispatch_touch_ended(Vec2 p);
  void dispatch_touch_cancelled(Vec2 p);
  void dispatch_key_pressed(KeyCode key);
  void dispatch_key_released(KeyCode key);
  void dispatch_scrolled(float lines);
  void dispatch_pointer_moved(Vec2 p);
  void dispatch_focus_lost();
  // True while a touch has begun and not yet ended.
  bool touch_in_flight() const;
  // A tap at the centre of `node`, handed to the node's own listeners only, as if nothing lay
  // above it: a listener that claims the began hears the ended at once. Keyboard play uses it to
  // do exactly what a tap on that node does. Nothing happens (false) while a touch is in flight,
  // during a fade, when the node is not visible on the running scene or its centre lies off
  // screen; false too when no listener claims.
  bool tap_node(Node* node);
  // The same, at `point` (world space) rather than the node's centre: for a node whose listener
  // stands for several buttons (an overlay's), a tap on one of them.
  bool tap_node_at(Node* node, Vec2 point);
  // Forgets every listener and touch in flight (tests, end of the application).
  void reset();

  struct Impl;

 private:
  EventDispatcher();
  ~EventDispatcher();
  Impl* impl_;
};

}  // namespace engine
