#pragma once
// Turns the window's SDL events into platform events: the left mouse button is the one touch;
// Escape and the Android back key are the back key (on release); letters, Return, Backspace,
// Delete, Space, the Up and Down arrows and Page Up and Down are typing keys (on press); the
// vertical mouse wheel scrolls; F11 and Alt+Return switch fullscreen; minimising or
// hiding the window sends the game to the background and restoring or showing it brings it back.
#include <SDL.h>

#include <vector>

#include "engine/backend/backend.h"

namespace engine::sdl {

class SdlEventTranslator {
 public:
  void translate(const SDL_Event& e, std::vector<PlatformEvent>& out);

 private:
  void key_down(const SDL_KeyboardEvent& k, std::vector<PlatformEvent>& out);
  void mouse_down(const SDL_MouseButtonEvent& b, std::vector<PlatformEvent>& out);
  void mouse_motion(const SDL_MouseMotionEvent& m, std::vector<PlatformEvent>& out);
  void mouse_up(const SDL_MouseButtonEvent& b, std::vector<PlatformEvent>& out);
  void wheel(const SDL_MouseWheelEvent& w, std::vector<PlatformEvent>& out);
  void window_event(const SDL_WindowEvent& w, std::vector<PlatformEvent>& out);
  // Ends a touch whose release the window never saw, with `how` (ended or cancelled).
  void end_held_touch(std::vector<PlatformEvent>& out, PlatformEvent::Kind how);
  void to_background(std::vector<PlatformEvent>& out);
  void to_foreground(std::vector<PlatformEvent>& out);

  bool pressed_ = false;
  bool background_ = false;
  Vec2 last_touch_px_{};
};

}  // namespace engine::sdl
