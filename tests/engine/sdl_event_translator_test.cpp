// The window's input: SDL event sequences, built in memory, and the platform events they become.
#include "engine/backend/sdl/sdl_event_translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/backends.h"
#include "render_fixture.h"

namespace engine_test {
namespace {

using engine::PlatformEvent;
using engine::Vec2;
using Kind = PlatformEvent::Kind;

// The pressed or released state follows from the event type, so the two cannot disagree. `which`
// here is the button number; the event's own `which` field, the id of the mouse, is left to
// from_finger().
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event press(int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
  return button(SDL_MOUSEBUTTONDOWN, x, y, which);
}
SDL_Event release(int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
  return button(SDL_MOUSEBUTTONUP, x, y, which);
}

// `held` is the button mask SDL reports with the motion.
SDL_Event motion(int x, int y, Uint32 held = SDL_BUTTON_LMASK) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  // The mask is independent of earlier press() calls, so a test can send 0 after a press to show
  // that the button came up without its release being seen.
  e.motion.state = held;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// A finger of a touch screen, at fractions of the frame; device -1 is SDL's finger made from the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  // A finger is known by its device and its number together: two screens may both have a finger 7.
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  // SDL gives finger positions as fractions from 0 to 1, unlike the mouse, whose positions are in
  // pixels.
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event finger_down(SDL_FingerID id, float x, float y) {
  return finger(SDL_FINGERDOWN, id, x, y);
}
SDL_Event finger_move(SDL_FingerID id, float x, float y) {
  return finger(SDL_FINGERMOTION, id, x, y);
}
SDL_Event finger_up(SDL_FingerID id, float x, float y) { return finger(SDL_FINGERUP, id, x, y); }
// What SDL makes up from a finger for programs that know only the mouse.
SDL_Event from_finger(SDL_Event mouse) {
  // `motion` and `button` are different members of the SDL_Event union, so the type decides which
  // one is written. Only these two sorts of mouse event are expected here.
  if (mouse.type == SDL_MOUSEMOTION)
    mouse.motion.which = SDL_TOUCH_MOUSEID;
  else
    mouse.button.which = SDL_TOUCH_MOUSEID;
  return mouse;
}

// SDL reports a held key as further SDL_KEYDOWN events with a nonzero `repeat`. Only the layout's
// symbol is filled in, not the scancode, so a test says nothing about where the key sits on the
// keyboard.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}
// Carries no modifiers; stroke() builds its own release so that a modifier is still held when the
// key comes up.
SDL_Event key_up(SDL_Keycode sym) { return key(SDL_KEYUP, sym); }
// The 0 marks a first press. Repeats are built with key() directly.
SDL_Event key_down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  return key(SDL_KEYDOWN, sym, 0, mod);
}
// A key pressed and let go.
std::vector<SDL_Event> stroke(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  // The order matters: the press goes first, and both halves carry the same modifiers.
  return {key_down(sym, mod), key(SDL_KEYUP, sym, 0, mod)};
}
// The empty braces stand in the place of the frame position, which a key event does not have.
PlatformEvent pressed(engine::KeyCode k) { return {Kind::KeyPressed, {}, k}; }

// Only the id is set, so these events tell what happened to the window but not its new size or
// position.
SDL_Event window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

// For events whose type is the whole message: quitting and the app's moves to and from the
// background.
SDL_Event plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Turns events into one line of text, so that a failed comparison shows both sequences in readable
// form. Only the fields that matter to a kind are written, which means the others are not
// compared. A touch at {10, 20} becomes "TouchBegan(10,20) ".
std::string describe(const std::vector<PlatformEvent>& events) {
  // Indexed by the numeric value of the kind, so the names must stand in the order of
  // PlatformEvent::Kind, and a new kind needs its name at the same index. A wrong name would not
  // fail a test by itself, because both sides of the comparison read this table.
  static const char* const names[] = {"TouchBegan",         "TouchMoved",  "TouchEnded",
                                      "KeyPressed",         "KeyReleased", "EnteredBackground",
                                      "EnteringForeground", "Quit",        "TouchCancelled",
                                      "ToggleFullscreen",   "Scrolled",    "PointerMoved",
                                      "FocusLost"};
  std::string s;
  for (const PlatformEvent& e : events) {
    s += names[static_cast<int>(e.kind)];
    if (e.kind == Kind::TouchBegan || e.kind == Kind::TouchMoved || e.kind == Kind::TouchEnded ||
        e.kind == Kind::TouchCancelled || e.kind == Kind::PointerMoved) {
      // The casts drop the fraction, so 250.2 and 250.9 both read 250. This keeps small float
      // errors above a whole pixel, from scaling finger fractions, out of the comparison.
      s += "(" + std::to_string(static_cast<int>(e.frame_px.x)) + "," +
           std::to_string(static_cast<int>(e.frame_px.y)) + ")";
    }
    if (e.kind == Kind::KeyPressed || e.kind == Kind::KeyReleased)
      s += "(" + std::string(engine::key_name(e.key)) + ")";
    // Whole lines with their sign: -3 stays -3, while half a line would read 0.
    if (e.kind == Kind::Scrolled) s += "(" + std::to_string(static_cast<int>(e.scroll_lines)) + ")";
    // The space ends each event. An empty list gives an empty string, which is what the cases
    // expecting no events compare against.
    s += " ";
  }
  return s;
}

// Each call starts with a new translator, so a touch or a background state left over from one
// sequence cannot reach the next. Within a sequence the state carries on from event to event,
// which is what most cases are about.
std::vector<PlatformEvent> translate_all(const std::vector<SDL_Event>& input) {
  // The frame size turns finger fractions into pixels: {0.25, 0.5} becomes {250, 250}. Mouse
  // positions are expected unscaled and unclamped, so a release at {1279, 719} keeps its numbers
  // although it lies outside this frame.
  engine::sdl::SdlEventTranslator translator({1000, 500});
  std::vector<PlatformEvent> out;
  // Events are appended to `out`. One SDL event may add none, one or several: minimising during a
  // drag adds three.
  for (const SDL_Event& e : input) translator.translate(e, out);
  return out;
}

// One input sequence and the full list of events it must give. An empty `expected` means that
// nothing at all may come out.
struct Case {
  const char* name;
  std::vector<SDL_Event> input;
  std::vector<PlatformEvent> expected;
};

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Adds the case's name to a failure message. The check below is an EXPECT, so the remaining
    // cases still run after a failure.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(translate_all(c.input)), describe(c.expected));
  }
}

TEST(SdlEventTranslator, LeftMouseButtonIsTheOneTouch) {
  // Whether a motion is a drag or mere pointing depends on the left button. With the right
  // button's mask and no touch begun, {3, 4} comes out as PointerMoved, while the right button's
  // own press and release give nothing.
  expect_cases({
      {"tap",
       {press(10, 20), release(10, 20)},
       {{Kind::TouchBegan, {10, 20}}, {Kind::TouchEnded, {10, 20}}}},
      {"drag keeps every pixel position",
       {press(5, 6), motion(70, 80), motion(900, 700), release(1279, 719)},
       {{Kind::TouchBegan, {5, 6}},
        {Kind::TouchMoved, {70, 80}},
        {Kind::TouchMoved, {900, 700}},
        {Kind::TouchEnded, {1279, 719}}}},
      {"motion without a press points",
       {motion(3, 4, 0), motion(5, 6, 0)},
       {{Kind::PointerMoved, {3, 4}}, {Kind::PointerMoved, {5, 6}}}},
      {"release without a press", {release(3, 4)}, {}},
      {"motion after the release",
       {press(1, 2), release(1, 2), motion(8, 9, 0)},
       {{Kind::TouchBegan, {1, 2}}, {Kind::TouchEnded, {1, 2}}, {Kind::PointerMoved, {8, 9}}}},
      {"right button",
       {press(1, 2, SDL_BUTTON_RIGHT), motion(3, 4, SDL_BUTTON_RMASK),
        release(3, 4, SDL_BUTTON_RIGHT)},
       {{Kind::PointerMoved, {3, 4}}}},
      {"middle button", {press(1, 2, SDL_BUTTON_MIDDLE), release(1, 2, SDL_BUTTON_MIDDLE)}, {}},
      {"right button during a touch leaves it alone",
       {press(1, 2), press(3, 4, SDL_BUTTON_RIGHT), release(3, 4, SDL_BUTTON_RIGHT), motion(5, 6),
        release(7, 8)},
       {{Kind::TouchBegan, {1, 2}}, {Kind::TouchMoved, {5, 6}}, {Kind::TouchEnded, {7, 8}}}},
  });
}

// On a touch screen (a phone's browser) the first finger down is the touch; a second finger while
// it is down is ignored until it lifts, so no drag is left held and no second tile picked up. The
// mouse SDL makes up from the fingers is not a second touch.
TEST(SdlEventTranslator, FirstFingerIsTheOneTouch) {
  // When finger 7 lifts while finger 8 is still down, finger 8 does not take over: its later
  // motion and lift are dropped, and the next touch begins with finger 9. Mouse and fingers share
  // the one touch, so a finger landing during a mouse press is dropped, and so are a mouse motion
  // and release during a finger's drag. After a cancel, the late lift of the lost finger gives
  // nothing.
  expect_cases({
      {"tap, in frame pixels",
       {finger_down(7, 0.25f, 0.5f), finger_up(7, 0.25f, 0.5f)},
       {{Kind::TouchBegan, {250, 250}}, {Kind::TouchEnded, {250, 250}}}},
      {"drag",
       {finger_down(7, 0.1f, 0.2f), finger_move(7, 0.5f, 0.5f), finger_up(7, 0.9f, 0.8f)},
       {{Kind::TouchBegan, {100, 100}},
        {Kind::TouchMoved, {500, 250}},
        {Kind::TouchEnded, {900, 400}}}},
      {"a second finger during a drag",
       {finger_down(7, 0.1f, 0.2f), finger_down(8, 0.6f, 0.6f), finger_move(8, 0.7f, 0.7f),
        finger_move(7, 0.5f, 0.5f), finger_up(8, 0.7f, 0.7f), finger_up(7, 0.5f, 0.5f)},
       {{Kind::TouchBegan, {100, 100}},
        {Kind::TouchMoved, {500, 250}},
        {Kind::TouchEnded, {500, 250}}}},
      {"the second finger outlives the first and touches nothing",
       {finger_down(7, 0.1f, 0.2f), finger_down(8, 0.6f, 0.6f), finger_up(7, 0.1f, 0.2f),
        finger_move(8, 0.7f, 0.7f), finger_up(8, 0.7f, 0.7f), finger_down(9, 0.3f, 0.3f),
        finger_up(9, 0.3f, 0.3f)},
       {{Kind::TouchBegan, {100, 100}},
        {Kind::TouchEnded, {100, 100}},
        {Kind::TouchBegan, {300, 150}},
        {Kind::TouchEnded, {300, 150}}}},
      {"the same finger number on another screen",
       {finger_down(7, 0.1f, 0.2f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f, 2),
        finger_up(7, 0.1f, 0.2f)},
       {{Kind::TouchBegan, {100, 100}}, {Kind::TouchEnded, {100, 100}}}},
      {"the mouse made up from a finger",
       {finger_down(7, 0.1f, 0.2f), from_finger(press(100, 100)), from_finger(motion(500, 250)),
        finger_move(7, 0.5f, 0.5f), from_finger(release(500, 250)), finger_up(7, 0.5f, 0.5f)},
       {{Kind::TouchBegan, {100, 100}},
        {Kind::TouchMoved, {500, 250}},
        {Kind::TouchEnded, {500, 250}}}},
      {"fingers made up from the mouse",
       {press(10, 20), finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), release(10, 20),
        finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
       {{Kind::TouchBegan, {10, 20}}, {Kind::TouchEnded, {10, 20}}}},
      {"a mouse hovering during a finger's drag",
       {finger_down(7, 0.1f, 0.2f), motion(3, 4, 0), release(3, 4), finger_up(7, 0.2f, 0.2f)},
       {{Kind::TouchBegan, {100, 100}}, {Kind::TouchEnded, {200, 100}}}},
      {"a finger while the mouse button is held",
       {press(10, 20), finger_down(7, 0.5f, 0.5f), finger_up(7, 0.5f, 0.5f), release(30, 40)},
       {{Kind::TouchBegan, {10, 20}}, {Kind::TouchEnded, {30, 40}}}},
      {"a finger lost to the background",
       {finger_down(7, 0.1f, 0.2f), window(SDL_WINDOWEVENT_HIDDEN), finger_up(7, 0.1f, 0.2f),
        window(SDL_WINDOWEVENT_SHOWN), finger_down(8, 0.3f, 0.3f)},
       {{Kind::TouchBegan, {100, 100}},
        {Kind::TouchCancelled, {100, 100}},
        {Kind::FocusLost, {}},
        {Kind::EnteredBackground, {}},
        {Kind::EnteringForeground, {}},
        {Kind::TouchBegan, {300, 150}}}},
  });
}

// A release that never reaches the window must not leave the touch held: the next press would
// be lost and its release would end the old touch somewhere else. A touch lost to focus, the
// background or a new press is cancelled (nothing acts on it); one whose button is seen up during a
// motion was lifted unseen and ends where it was last seen.
TEST(SdlEventTranslator, TouchWhoseReleaseIsLostIsCancelledOrEndedWhereItWasLastSeen) {
  // The cancel comes before FocusLost, and FocusLost before EnteredBackground. With the button
  // seen up at {30, 40}, the touch ends at {10, 20}, its last held position, and that motion is
  // used up by the ending: pointing starts with the next one, at {50, 60}. In the second press
  // case, the old touch is cancelled at its own place before the new one begins.
  expect_cases({
      {"focus lost",
       {press(10, 20), motion(30, 40), window(SDL_WINDOWEVENT_FOCUS_LOST), release(50, 60)},
       {{Kind::TouchBegan, {10, 20}},
        {Kind::TouchMoved, {30, 40}},
        {Kind::TouchCancelled, {30, 40}},
        {Kind::FocusLost, {}}}},
      {"focus lost without a touch", {window(SDL_WINDOWEVENT_FOCUS_LOST)}, {{Kind::FocusLost, {}}}},
      {"minimised during a drag",
       {press(10, 20), motion(30, 40), window(SDL_WINDOWEVENT_MINIMIZED)},
       {{Kind::TouchBegan, {10, 20}},
        {Kind::TouchMoved, {30, 40}},
        {Kind::TouchCancelled, {30, 40}},
        {Kind::FocusLost, {}},
        {Kind::EnteredBackground, {}}}},
      {"motion with the button no longer held",
       {press(10, 20), motion(30, 40, 0), motion(50, 60, 0)},
       {{Kind::TouchBegan, {10, 20}}, {Kind::TouchEnded, {10, 20}}, {Kind::PointerMoved, {50, 60}}}},
      {"a second press",
       {press(10, 20), press(70, 80), release(70, 80)},
       {{Kind::TouchBegan, {10, 20}},
        {Kind::TouchCancelled, {10, 20}},
        {Kind::TouchBegan, {70, 80}},
        {Kind::TouchEnded, {70, 80}}}},
  });
}

// Backspace is a typing key: on the title screen it must not quit the game.
TEST(SdlEventTranslator, OnlyEscapeIsTheBackKeyOnRelease) {
  // Back is reported as a release, whereas typing keys are reported as presses, so each escape
  // stroke gives one event and its press none.
  const PlatformEvent back{Kind::KeyReleased, {}, engine::KeyCode::Back};
  // The held escape sends four events, a press, two repeats and a release, and gives a single
  // back. The last case guards the other side: typing keys coming up must stay silent, or a key
  // would count twice.
  expect_cases({
      {"escape", stroke(SDLK_ESCAPE), {back}},
      {"backspace types", stroke(SDLK_BACKSPACE), {pressed(engine::KeyCode::Backspace)}},
      {"android back", {key_up(SDLK_AC_BACK)}, {back}},
      {"held escape repeats nothing",
       {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1),
        key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key_up(SDLK_ESCAPE)},
       {back}},
      {"press alone", {key(SDL_KEYDOWN, SDLK_ESCAPE)}, {}},
      {"releases of typing keys",
       {key_up(SDLK_a), key_up(SDLK_RETURN), key_up(SDLK_SPACE), key_up(SDLK_DELETE),
        key_up(SDLK_BACKSPACE)},
       {}},
  });
}

// Typing keys are reported once, when they go down, by the symbol of the player's layout.
TEST(SdlEventTranslator, TypingKeysArePressedOnce) {
  using engine::KeyCode;
  // Joins the strokes of several keys into one sequence, each key released before the next goes
  // down.
  auto strokes = [](std::initializer_list<SDL_Keycode> syms) {
    std::vector<SDL_Event> all;
    for (SDL_Keycode sym : syms)
      for (const SDL_Event& e : stroke(sym)) all.push_back(e);
    return all;
  };
  std::vector<SDL_Event> alphabet;
  std::vector<PlatformEvent> letters;
  // SDL's letter symbols are their ASCII codes, 97 for a to 122 for z. The loop can therefore
  // count through them, and the cast to char below gives the letter itself. The 52 key events must
  // give 26 presses in the same order.
  for (SDL_Keycode sym = SDLK_a; sym <= SDLK_z; ++sym) {
    for (const SDL_Event& e : stroke(sym)) alphabet.push_back(e);
    // The result is dereferenced unchecked, so letter_key() must know each lowercase letter from a
    // to z.
    letters.push_back(pressed(*engine::letter_key(static_cast<char>(sym))));
  }
  // Shift and caps lock leave a letter as it is, but control, alt or the GUI key suppresses it,
  // even for space and backspace. Tab is the exception for shift, which turns it into a key code
  // of its own. Return and keypad enter share one code.
  expect_cases({
      {"every letter", alphabet, letters},
      {"commands",
       strokes({SDLK_RETURN, SDLK_KP_ENTER, SDLK_BACKSPACE, SDLK_DELETE, SDLK_SPACE}),
       {pressed(KeyCode::Return), pressed(KeyCode::Return), pressed(KeyCode::Backspace),
        pressed(KeyCode::Delete), pressed(KeyCode::Space)}},
      {"list keys",
       strokes({SDLK_UP, SDLK_DOWN, SDLK_PAGEUP, SDLK_PAGEDOWN}),
       {pressed(KeyCode::Up), pressed(KeyCode::Down), pressed(KeyCode::PageUp),
        pressed(KeyCode::PageDown)}},
      {"shift still types", stroke(SDLK_q, KMOD_LSHIFT), {pressed(KeyCode::Q)}},
      {"caps lock still types", stroke(SDLK_q, KMOD_CAPS), {pressed(KeyCode::Q)}},
      {"a held key types once",
       {key_down(SDLK_e), key(SDL_KEYDOWN, SDLK_e, 1), key(SDL_KEYDOWN, SDLK_e, 1), key_up(SDLK_e)},
       {pressed(KeyCode::E)}},
      {"shortcuts do not type",
       {key_down(SDLK_a, KMOD_LCTRL), key_down(SDLK_s, KMOD_RALT), key_down(SDLK_d, KMOD_LGUI),
        key_down(SDLK_SPACE, KMOD_LCTRL), key_down(SDLK_BACKSPACE, KMOD_LALT)},
       {}},
      {"menu keys",
       strokes({SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_TAB}),
       {pressed(KeyCode::Up), pressed(KeyCode::Down), pressed(KeyCode::Left),
        pressed(KeyCode::Right), pressed(KeyCode::Tab)}},
      {"shift and tab go back", stroke(SDLK_TAB, KMOD_LSHIFT), {pressed(KeyCode::BackTab)}},
      {"control and tab is the desktop's", stroke(SDLK_TAB, KMOD_LCTRL), {}},
      {"keys of no use", strokes({SDLK_F1, SDLK_1, SDLK_LSHIFT, SDLK_HOME}), {}},
  });
}

// Positive `y` is a turn away from the player. `direction` tells whether the system has already
// reversed the numbers.
SDL_Event wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, int x = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.x = x;
  e.wheel.y = y;
  e.wheel.direction = direction;
  return e;
}
// The line count is set by name after the kind and the empty position; describe() prints it for
// this kind alone.
PlatformEvent scrolled(float lines) {
  PlatformEvent e{Kind::Scrolled, {}};
  e.scroll_lines = lines;
  return e;
}

TEST(SdlEventTranslator, TheWheelScrollsTheWayThePlayerTurnedIt) {
  // A sideways turn has `y` 0 and must give no event at all, rather than a scroll of zero lines.
  expect_cases({
      {"away", {wheel(1)}, {scrolled(1)}},
      {"towards, three lines", {wheel(-3)}, {scrolled(-3)}},
      // natural scrolling reports the turn the other way round
      {"flipped", {wheel(2, SDL_MOUSEWHEEL_FLIPPED)}, {scrolled(-2)}},
      {"sideways only", {wheel(0, SDL_MOUSEWHEEL_NORMAL, 4)}, {}},
  });
}

TEST(SdlEventTranslator, F11AndAltReturnSwitchFullscreen) {
  const PlatformEvent toggle{Kind::ToggleFullscreen, {}};
  // The switch happens when the key goes down, so repeats and the release add nothing. Alt with
  // return gives the toggle alone, with no Return press beside it that a focused button or text
  // could act on. With control, return neither switches nor types.
  expect_cases({
      {"F11", stroke(SDLK_F11), {toggle}},
      {"held F11 switches once",
       {key_down(SDLK_F11), key(SDL_KEYDOWN, SDLK_F11, 1), key_up(SDLK_F11)},
       {toggle}},
      {"left alt and return", stroke(SDLK_RETURN, KMOD_LALT), {toggle}},
      {"right alt and keypad enter", stroke(SDLK_KP_ENTER, KMOD_RALT), {toggle}},
      {"twice", {key_down(SDLK_F11), key_down(SDLK_RETURN, KMOD_LALT)}, {toggle, toggle}},
      {"control and return does neither", stroke(SDLK_RETURN, KMOD_LCTRL), {}},
  });
}

// Going to the background is also a focus loss, reported first: a game under way pauses before
// it stops.
TEST(SdlEventTranslator, WindowStateIsReportedOncePerChange) {
  // Minimised and hidden both lead to the background, and shown, restored and maximised all lead
  // back; each direction counts only when it changes the state. In the last case the app's event
  // gives FocusLost and EnteredBackground, the minimise after it nothing, the app's return
  // EnteringForeground, and the restore nothing: four events in, three out. Gaining focus is not
  // reported.
  expect_cases({
      {"minimise", {window(SDL_WINDOWEVENT_MINIMIZED)}, {{Kind::FocusLost, {}}, {Kind::EnteredBackground, {}}}},
      {"hide", {window(SDL_WINDOWEVENT_HIDDEN)}, {{Kind::FocusLost, {}}, {Kind::EnteredBackground, {}}}},
      {"minimise twice",
       {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MINIMIZED)},
       {{Kind::FocusLost, {}}, {Kind::EnteredBackground, {}}}},
      {"minimise then hide",
       {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN)},
       {{Kind::FocusLost, {}}, {Kind::EnteredBackground, {}}}},
      {"minimise, restore",
       {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
       {{Kind::FocusLost, {}}, {Kind::EnteredBackground, {}}, {Kind::EnteringForeground, {}}}},
      {"hide, show then restore",
       {window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN),
        window(SDL_WINDOWEVENT_RESTORED)},
       {{Kind::FocusLost, {}}, {Kind::EnteredBackground, {}}, {Kind::EnteringForeground, {}}}},
      {"minimise, maximise",
       {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MAXIMIZED)},
       {{Kind::FocusLost, {}}, {Kind::EnteredBackground, {}}, {Kind::EnteringForeground, {}}}},
      {"two round trips",
       {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
        window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN)},
       {{Kind::FocusLost, {}}, {Kind::EnteredBackground, {}},
        {Kind::EnteringForeground, {}},
        {Kind::FocusLost, {}}, {Kind::EnteredBackground, {}},
        {Kind::EnteringForeground, {}}}},
      {"restore or show while in front",
       {window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_RESTORED),
        window(SDL_WINDOWEVENT_MAXIMIZED)},
       {}},
      {"focus alone is no trip",
       {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {{Kind::FocusLost, {}}}},
      {"app events share the state",
       {plain(SDL_APP_WILLENTERBACKGROUND), window(SDL_WINDOWEVENT_MINIMIZED),
        plain(SDL_APP_WILLENTERFOREGROUND), window(SDL_WINDOWEVENT_RESTORED)},
       {{Kind::FocusLost, {}}, {Kind::EnteredBackground, {}}, {Kind::EnteringForeground, {}}}},
  });
}

TEST(SdlEventTranslator, ClosingTheWindowEndsTheGame) {
  // The two cases run on separate translators, so either event must be enough by itself to give
  // Quit.
  expect_cases({
      {"window close", {window(SDL_WINDOWEVENT_CLOSE)}, {{Kind::Quit, {}}}},
      {"quit", {plain(SDL_QUIT)}, {{Kind::Quit, {}}}},
  });
}

// The window backend hands the queued SDL events to the translator.
TEST(SdlEventTranslator, WindowBackendPollsThroughIt) {
  // Must come before the backend is created, because SDL reads these variables when it starts its
  // video and rendering. They stay set for the rest of the process.
  use_offscreen_window();
  std::string error;
  auto backend = engine::create_sdl_backend("events", {64, 64}, &error);
  // The lines below use the backend and SDL's event queue, so the test stops here, with the
  // reason, if the window could not be made.
  ASSERT_TRUE(backend) << error;
  // Named variables, because SDL_PushEvent() takes the address of an event. It copies the event
  // into the queue.
  SDL_Event letter = key_down(SDLK_w), back = key_up(SDLK_ESCAPE), quit = plain(SDL_QUIT);
  // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
  // an error.
  ASSERT_EQ(SDL_PushEvent(&letter), 1);
  ASSERT_EQ(SDL_PushEvent(&back), 1);
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  std::vector<PlatformEvent> out;
  backend->poll_events(out);
  // The whole list is compared, in the order pushed. Opening a window can queue events of its own,
  // such as SDL_WINDOWEVENT_SHOWN, but while the window is in front that one translates to
  // nothing.
  EXPECT_EQ(describe(out), describe({pressed(engine::KeyCode::W),
                                     {Kind::KeyReleased, {}, engine::KeyCode::Back},
                                     {Kind::Quit, {}}}));
}

}  // namespace
}  // namespace engine_test
