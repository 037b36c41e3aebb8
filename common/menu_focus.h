#pragma once
// The keyboard focus of a menu: one of its buttons is focused; the arrows, Tab and Shift+Tab move
// the focus, Return and Space tap the focused button (through its own touch listener, so a key
// does exactly what a tap does), and the pointer moving over a button focuses it. Every menu of
// the game uses this one helper, so the focus looks and moves alike everywhere.
//
// The focus ring shows only once the player has used the keyboard or moved the pointer in a menu
// (since the game started): a run that does neither draws every menu as it always was.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/keyboard.h"
#include "engine/node.h"
#include "engine/touch.h"

namespace common {

// A button of a menu. Rows run down the screen, columns across a row: Up/Down move between
// rows, Left/Right along a row, Tab and Shift+Tab through the list in its order.
struct FocusItem {
  engine::Node* node = nullptr;
  int row = 0;
  int column = 0;
  // The node whose touch listener takes the button's taps, when it is not the button itself (an
  // overlay listens for all its buttons at once).
  engine::Node* listener = nullptr;
  // The button rests against the screen's left edge: the ring's left side is drawn inside it,
  // or the edge would cut it off.
  bool flush_left = false;
};

class MenuFocus {
 public:
  // Hears keys and the pointer through a listener of its own on `host` (the menu's layer). A key
  // it uses reaches no listener below `host`.
  void attach(engine::Node* host);
  // The menu now showing, and its first focused item; no items: no menu, every key passes.
  void set_items(std::vector<FocusItem> items, size_t first_focus = 0);
  void clear() { set_items({}); }

  // True when the key was for the menu (a focus key, Return or Space while a menu shows).
  bool key_pressed(engine::KeyCode key);
  // For `seconds` of game time the menu takes its keys and does nothing with them: a menu that
  // appears by itself while the player is typing must not take a key meant for the game. A new
  // menu ends the hold.
  void hold_keys(float seconds);
  bool keys_held() const { return held_; }
  void pointer_moved(engine::Vec2 world);

  engine::Node* focused() const;
  bool ring_shown() const { return !ring_.expired(); }
  // A new game starts with no ring until a key or the pointer calls for it.
  static void forget_input();

 private:
  // Where the key would take the focus (where it is when nothing lies that way).
  size_t target_of(engine::KeyCode key) const;
  void focus(size_t index);
  void show_ring();
  void remove_ring();
  bool tap_focused();

  std::vector<FocusItem> items_;
  size_t index_ = 0;
  engine::Node* host_ = nullptr;
  bool held_ = false;
  engine::KeyListenerPtr listener_;
  // Weak: the menu's nodes may go with their scene before this helper does.
  std::weak_ptr<engine::Node> ring_;
  std::weak_ptr<engine::Node> ring_owner_;
};

}  // namespace common
