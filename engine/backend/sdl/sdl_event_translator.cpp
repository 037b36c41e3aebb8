#include "engine/backend/sdl/sdl_event_translator.h"

#include <optional>

namespace engine::sdl {
namespace {

using Kind = PlatformEvent::Kind;

bool is_back_key(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

// The typing keys: letters by the symbol they show in the player's keyboard layout.
std::optional<KeyCode> typing_key(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return letter_key(static_cast<char>(sym));
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    default:
      return std::nullopt;
  }
}

Vec2 mouse_point(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

void SdlEventTranslator::translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
  switch (e.type) {
    case SDL_QUIT:
      out.push_back({Kind::Quit, {}});
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      to_background(out);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
      to_foreground(out);
      break;
    case SDL_WINDOWEVENT:
      window_event(e.window, out);
      break;
    // The mouse SDL makes up from a finger would be the same touch twice: the finger speaks.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID) mouse_down(e.button, out);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) mouse_motion(e.motion, out);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) mouse_up(e.button, out);
      break;
    // And the fingers SDL makes up from the mouse are the mouse twice.
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) finger_down(e.tfinger, out);
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) finger_motion(e.tfinger, out);
      break;
    case SDL_FINGERUP:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) finger_up(e.tfinger, out);
      break;
    case SDL_MOUSEWHEEL:
      wheel(e.wheel, out);
      break;
    case SDL_KEYDOWN:
      key_down(e.key, out);
      break;
    case SDL_KEYUP:
      if (!e.key.repeat && is_back_key(e.key.keysym.sym))
        out.push_back({Kind::KeyReleased, {}, KeyCode::Back});
      break;
    default:
      break;
  }
}

// A held key types once. With Control, Alt or the logo key held a key is a shortcut of the
// desktop, not typing; Alt+Return (like F11) switches fullscreen.
void SdlEventTranslator::key_down(const SDL_KeyboardEvent& k, std::vector<PlatformEvent>& out) {
  if (k.repeat) return;
  const SDL_Keycode sym = k.keysym.sym;
  const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
  if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
    out.push_back({Kind::ToggleFullscreen, {}});
    return;
  }
  if (k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return;
  if (sym == SDLK_TAB) {
    const bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
    out.push_back({Kind::KeyPressed, {}, shift ? KeyCode::BackTab : KeyCode::Tab});
    return;
  }
  if (const std::optional<KeyCode> key = typing_key(sym))
    out.push_back({Kind::KeyPressed, {}, *key});
}

void SdlEventTranslator::mouse_down(const SDL_MouseButtonEvent& b,
                                    std::vector<PlatformEvent>& out) {
  if (b.button != SDL_BUTTON_LEFT) return;
  // A press while a touch is held means its release never reached us: end it before the new one.
  end_held_touch(out, Kind::TouchCancelled);
  pressed_ = true;
  last_touch_px_ = mouse_point(b.x, b.y);
  out.push_back({Kind::TouchBegan, last_touch_px_});
}

void SdlEventTranslator::mouse_motion(const SDL_MouseMotionEvent& m,
                                      std::vector<PlatformEvent>& out) {
  // A mouse moving while a finger holds the touch says nothing about that finger.
  if (finger_) return;
  // With no button held the pointer only points (menus follow it with their focus).
  if (!pressed_) {
    if (!(m.state & SDL_BUTTON_LMASK)) out.push_back({Kind::PointerMoved, mouse_point(m.x, m.y)});
    return;
  }
  // The button is no longer held, so it was let go where we could not see it.
  if (!(m.state & SDL_BUTTON_LMASK)) {
    end_held_touch(out, Kind::TouchEnded);
    return;
  }
  last_touch_px_ = mouse_point(m.x, m.y);
  out.push_back({Kind::TouchMoved, last_touch_px_});
}

void SdlEventTranslator::mouse_up(const SDL_MouseButtonEvent& b, std::vector<PlatformEvent>& out) {
  if (b.button != SDL_BUTTON_LEFT || !pressed_ || finger_) return;
  pressed_ = false;
  out.push_back({Kind::TouchEnded, mouse_point(b.x, b.y)});
}

// Vertical turns only, in the direction the player turned the wheel whatever the system's
// natural-scrolling setting says.
void SdlEventTranslator::wheel(const SDL_MouseWheelEvent& w, std::vector<PlatformEvent>& out) {
  int lines = w.y;
  if (w.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
  if (lines == 0) return;
  PlatformEvent e{Kind::Scrolled, {}};
  e.scroll_lines = static_cast<float>(lines);
  out.push_back(e);
}

// One finger plays as the mouse does. A second finger while one is down is ignored for its whole
// life, so it never picks up a tile of its own nor ends the first finger's drag.
void SdlEventTranslator::finger_down(const SDL_TouchFingerEvent& f,
                                     std::vector<PlatformEvent>& out) {
  if (pressed_) return;
  pressed_ = true;
  finger_ = Finger{f.touchId, f.fingerId};
  last_touch_px_ = finger_point(f);
  out.push_back({Kind::TouchBegan, last_touch_px_});
}

void SdlEventTranslator::finger_motion(const SDL_TouchFingerEvent& f,
                                       std::vector<PlatformEvent>& out) {
  if (!is_held_finger(f)) return;
  last_touch_px_ = finger_point(f);
  out.push_back({Kind::TouchMoved, last_touch_px_});
}

void SdlEventTranslator::finger_up(const SDL_TouchFingerEvent& f,
                                   std::vector<PlatformEvent>& out) {
  if (!is_held_finger(f)) return;
  pressed_ = false;
  finger_.reset();
  out.push_back({Kind::TouchEnded, finger_point(f)});
}

bool SdlEventTranslator::is_held_finger(const SDL_TouchFingerEvent& f) const {
  return finger_ && finger_->device == f.touchId && finger_->id == f.fingerId;
}

// SDL gives fingers in fractions of the frame (the renderer has already taken out the bars).
Vec2 SdlEventTranslator::finger_point(const SDL_TouchFingerEvent& f) const {
  return {f.x * frame_px_.width, f.y * frame_px_.height};
}

void SdlEventTranslator::window_event(const SDL_WindowEvent& w, std::vector<PlatformEvent>& out) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out.push_back({Kind::Quit, {}});
      break;
    // The release may go to whichever window takes the focus.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      end_held_touch(out, Kind::TouchCancelled);
      out.push_back({Kind::FocusLost, {}});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      to_background(out);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      to_foreground(out);
      break;
    default:
      break;
  }
}

// Ends a touch whose release is lost where it was last seen, so the game never waits on it.
void SdlEventTranslator::end_held_touch(std::vector<PlatformEvent>& out, Kind how) {
  if (!pressed_) return;
  pressed_ = false;
  finger_.reset();
  out.push_back({how, last_touch_px_});
}

// Each change is reported once, however many window events announce it.
void SdlEventTranslator::to_background(std::vector<PlatformEvent>& out) {
  end_held_touch(out, Kind::TouchCancelled);
  if (background_) return;
  background_ = true;
  // Before the game stops: a game under way pauses first.
  out.push_back({Kind::FocusLost, {}});
  out.push_back({Kind::EnteredBackground, {}});
}

void SdlEventTranslator::to_foreground(std::vector<PlatformEvent>& out) {
  if (!background_) return;
  background_ = false;
  out.push_back({Kind::EnteringForeground, {}});
}

}  // namespace engine::sdl
