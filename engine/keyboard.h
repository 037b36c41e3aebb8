#pragma once
// The keys the engine reports: the back key, and the keys a desktop player types with.
#include <optional>
#include <string_view>

namespace engine {

// Back is the platform's back key (Escape on a desktop). F11 is the window's own key: the shell
// toggles fullscreen with it and the game never hears it from a window. The arrow and page keys
// scroll lists; the arrows and Tab also move a menu's focus. All but Back are reported on press.
enum class KeyCode {
  Back,
  Other,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Return,
  Backspace,
  Delete,
  Space,
  F11,
  Up,
  Down,
  PageUp,
  PageDown,
  // Moving through a menu: also Up and Down, and Tab with Shift held (BackTab).
  Left,
  Right,
  Tab,
  BackTab,
};

// The keys that move a menu's focus (Return and Space activate it).
bool is_focus_key(KeyCode key);

// 'A'..'Z' for a letter key, else 0.
char key_letter(KeyCode key);
// The key of an uppercase or lowercase letter; nullopt for anything else.
std::optional<KeyCode> letter_key(char letter);
// The key's name as the window system prints it ("A", "Return", "Escape" for Back, "F11"), and
// back: names are matched without regard to case. nullopt for a name the engine does not report.
std::string_view key_name(KeyCode key);
std::optional<KeyCode> key_from_name(std::string_view name);

}  // namespace engine
