#pragma once
// Turns the window's SDL events into platform events: the left mouse button or the first finger
// down is the one touch (other fingers meanwhile are ignored);
// Escape and the Android back key are the back key (on release); letters, Return, Backspace,
// Delete, Space, the arrows, Page Up and Down and Tab (BackTab with Shift) are reported on press;
// the vertical mouse wheel scrolls; F11 and Alt+Return switch fullscreen; the pointer moving with
// no button held is reported as pointing; losing the keyboard focus is reported, and minimising or
// hiding the window also sends the game to the background (after a focus loss) while restoring or
// showing it brings it back.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/backend/backend.h"

namespace engine::sdl {

class SdlEventTranslator {
 public:
  // Fingers are reported in fractions of the frame; the frame's size turns them into pixels.
  explicit SdlEventTranslator(Size frame_px = {1, 1}) : frame_px_(frame_px) {}
  void translate(const SDL_Event& e, std::vector<PlatformEvent>& out);

 private:
  void key_down(const SDL_KeyboardEvent& k, std::vector<PlatformEvent>& out);
  void mouse_down(const SDL_MouseButtonEvent& b, std::vector<PlatformEvent>& out);
  void mouse_motion(const SDL_MouseMotionEvent& m, std::vector<PlatformEvent>& out);
  void mouse_up(const SDL_MouseButtonEvent& b, std::vector<PlatformEvent>& out);
  void wheel(const SDL_MouseWheelEvent& w, std::vector<PlatformEvent>& out);
  void finger_down(const SDL_TouchFingerEvent& f, std::vector<PlatformEvent>& out);
  void finger_motion(const SDL_TouchFingerEvent& f, std::vector<PlatformEvent>& out);
  void finger_up(const SDL_TouchFingerEvent& f, std::vector<PlatformEvent>& out);
  bool is_held_finger(const SDL_TouchFingerEvent& f) const;
  Vec2 finger_point(const SDL_TouchFingerEvent& f) const;
  void window_event(const SDL_WindowEvent& w, std::vector<PlatformEvent>& out);
  // Ends a touch whose release the window never saw, with `how` (ended or cancelled).
  void end_held_touch(std::vector<PlatformEvent>& out, PlatformEvent::Kind how);
  void to_background(std::vector<PlatformEvent>& out);
  void to_foreground(std::vector<PlatformEvent>& out);

  Size frame_px_;
  bool pressed_ = false;
  // The finger that holds the touch; none while the mouse holds it.
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID id;
  };
  std::optional<Finger> finger_;
  bool background_ = false;
  Vec2 last_touch_px_{};
};

}  // namespace engine::sdl
