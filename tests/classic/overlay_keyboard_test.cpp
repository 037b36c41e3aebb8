// The Classic overlay's menus from the keyboard and a window that loses the focus, through the
// window's real event path (SDL events, the window's event translator, the runtime): Return and
// Space press the focused button of the start, pause and game-over menus; losing the focus or
// being hidden during play pauses the game, and nothing else.
#include <SDL.h>

#include <vector>

#include "engine/director.h"
#include "support/classic_board_fixture.h"
#include "support/key_strokes.h"

namespace {

class OverlayKeyboard : public ClassicBoardFixture {
 protected:
  void type(SDL_Keycode sym) { keys_.type(*runtime, sym); }
  void window_event(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    std::vector<engine::PlatformEvent> events;
    translator_.translate(e, events);
    for (const auto& event : events) runtime->handle(event);
    runtime->frame();
  }
  // A Classic scene whose overlay shows its start menu.
  void show_start_menu() {
    start({1280, 720});
    show(Classic::create_scene());
    wait(1.2);
    board = dynamic_cast<Classic*>(scene()->get_child_by_tag(classic_tags::kScene));
    overlay = dynamic_cast<ClassicOverlay*>(scene()->get_child_by_tag(classic_tags::kOverlay));
    ASSERT_NE(overlay, nullptr);
  }
  // The overlay button drawn with the focus ring (0: none).
  int focused_button() const {
    int found = 0;
    for (int tag :
         {common::OverlayButtons::kButtonPlayTag, common::OverlayButtons::kButtonGiveUpTag,
          common::OverlayButtons::kButtonResumeTag, common::OverlayButtons::kButtonMenuTag,
          common::OverlayButtons::kButtonPlayAgainTag,
          common::OverlayButtons::kButtonKeepPlayingTag}) {
      for (engine::Node* child : overlay->get_child_by_tag(tag)->children())
        if (child->kind() == "Polygon") found = tag;
    }
    return found;
  }

  KeyStrokes keys_;
  engine::sdl::SdlEventTranslator translator_;
};

// The first focus is on the right-hand button: Return plays, resumes, plays again.
TEST_F(OverlayKeyboard, ReturnPlaysResumesAndPlaysAgain) {
  show_start_menu();
  type(SDLK_RETURN);
  EXPECT_TRUE(round().game_has_started);
  EXPECT_FALSE(hud_state().menu_is_showing);
  round().time_remaining = 600000;

  type(SDLK_ESCAPE);
  ASSERT_TRUE(hud_state().menu_is_showing);
  EXPECT_EQ(focused_button(), common::OverlayButtons::kButtonResumeTag);
  type(SDLK_SPACE);
  EXPECT_FALSE(hud_state().menu_is_showing);
  EXPECT_EQ(focused_button(), 0);

  round().time_remaining = 1;
  wait(0.1);
  ASSERT_TRUE(round().game_over);
  EXPECT_EQ(focused_button(), common::OverlayButtons::kButtonPlayAgainTag);
  // The game-over menu takes keys a moment after it appeared.
  wait(1.0);
  // Twice at once: one new game; the second Return falls into the fade and does nothing.
  type(SDLK_RETURN);
  type(SDLK_RETURN);
  EXPECT_TRUE(engine::Director::instance().in_transition());
  wait(1.0);
  EXPECT_EQ(running_kind(), "Classic");
  EXPECT_FALSE(engine::Director::instance().in_transition());
}

// Left (or Shift+Tab) takes the focus to the left-hand button: the way out.
TEST_F(OverlayKeyboard, TheLeftButtonsLeaveTheGame) {
  struct Case {
    const char* name;
    bool pause;
    std::vector<SDL_Keycode> keys;
    // Typed a second later (a menu that ends a game takes no key in its first second).
    std::vector<SDL_Keycode> then;
  };
  const Case cases[] = {
      {"start menu: Menu", false, {SDLK_LEFT, SDLK_LEFT, SDLK_RETURN}, {}},
      // Give Up, then its question's Give Up; the words of the game (Return is theirs while they
      // show): Escape closes them onto the menu, and leaves.
      {"pause menu: Give Up",
       true,
       {SDLK_TAB, SDLK_SPACE, SDLK_LEFT, SDLK_SPACE},
       {SDLK_ESCAPE, SDLK_ESCAPE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_start_menu();
    if (c.pause) {
      type(SDLK_RETURN);
      type(SDLK_ESCAPE);
    }
    for (SDL_Keycode key : c.keys) type(key);
    if (!c.then.empty()) {
      EXPECT_FALSE(engine::Director::instance().in_transition());
      wait(1.0);
      for (SDL_Keycode key : c.then) type(key);
    }
    EXPECT_TRUE(engine::Director::instance().in_transition());
    wait(1.1);
    EXPECT_EQ(running_kind(), "MainMenu");
  }
}

// Keys meant for the menu never reach the board below it; with no menu, Return is the board's.
TEST_F(OverlayKeyboard, AMenusKeyIsNotTheBoards) {
  show_board({1280, 720}, With::PlayingOverlay);
  set_rack("TILEAQUIBNOFRWEX");
  type(SDLK_t);
  type(SDLK_i);
  type(SDLK_ESCAPE);
  ASSERT_TRUE(hud_state().menu_is_showing);
  // Return resumes; the word stays unsubmitted, its tiles in the play area.
  type(SDLK_RETURN);
  settle();
  EXPECT_FALSE(hud_state().menu_is_showing);
  EXPECT_EQ(word_tiles().size(), 2u);
  EXPECT_EQ(round().word_count, 0);
}

TEST_F(OverlayKeyboard, LosingTheFocusDuringPlayPausesTheGame) {
  struct Case {
    const char* name;
    std::vector<SDL_WindowEventID> away;  // what the window reports on leaving
    std::vector<SDL_WindowEventID> back;  // and on coming back
  };
  const Case cases[] = {
      {"another window takes the focus", {SDL_WINDOWEVENT_FOCUS_LOST},
       {SDL_WINDOWEVENT_FOCUS_GAINED}},
      {"minimised", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
       {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}},
      {"hidden", {SDL_WINDOWEVENT_HIDDEN}, {SDL_WINDOWEVENT_SHOWN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_board({1280, 720}, With::PlayingOverlay);
    engine::Audio::instance().clear_history();
    for (SDL_WindowEventID id : c.away) window_event(id);
    for (SDL_WindowEventID id : c.back) window_event(id);
    runtime->frame();
    // The pause menu, opened without the pause sound; the clock waits for the player.
    EXPECT_TRUE(hud_state().menu_is_showing);
    EXPECT_EQ(plays_of("sounds/pause.ogg"), 0);
    const int left = round().time_remaining;
    wait(1.0);
    EXPECT_EQ(round().time_remaining, left);
    type(SDLK_RETURN);
    wait(0.5);
    EXPECT_FALSE(hud_state().menu_is_showing);
    EXPECT_LT(round().time_remaining, left);
  }
}

// A menu already showing stays as it is; a fade goes on to its scene.
TEST_F(OverlayKeyboard, LosingTheFocusDuringAMenuOrAFadeChangesNothing) {
  show_start_menu();
  window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(round().game_has_started);
  EXPECT_EQ(focused_button(), 0);
  type(SDLK_RETURN);
  ASSERT_TRUE(round().game_has_started);
  round().time_remaining = 600000;

  type(SDLK_ESCAPE);
  ASSERT_TRUE(hud_state().menu_is_showing);
  window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(hud_state().menu_is_showing);
  type(SDLK_RETURN);
  EXPECT_FALSE(hud_state().menu_is_showing);

  overlay->begin_return_to_menu();
  runtime->frame();
  ASSERT_TRUE(engine::Director::instance().in_transition());
  window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  wait(1.1);
  EXPECT_EQ(running_kind(), "MainMenu");
}

// A key pressed just after the clock ran out was meant for the game: the game-over menu that has
// just appeared does nothing with it, the results stay on screen, and after a second the menu
// takes keys as every menu does.
TEST_F(OverlayKeyboard, TheGameOverMenuTakesNoKeyInItsFirstSecond) {
  struct Case {
    const char* name;
    SDL_Keycode key;
  };
  const Case cases[] = {{"Return, the submit key", SDLK_RETURN},
                        {"Space, the shuffle key", SDLK_SPACE},
                        {"W, a letter and the review's key", SDLK_w},
                        {"Escape, the pause key", SDLK_ESCAPE},
                        {"Tab", SDLK_TAB}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_board({1280, 720}, With::PlayingOverlay);
    engine::Scene* game = scene();
    round().time_remaining = 2;
    wait(3.0 / 60);
    ASSERT_TRUE(round().game_over);
    wait(0.05);
    type(c.key);
    type(c.key);
    wait(0.6);
    EXPECT_FALSE(engine::Director::instance().in_transition());
    ASSERT_EQ(scene(), game);
    EXPECT_FALSE(overlay->menus().word_review().showing());
    ASSERT_NE(overlay->menus().game_over_labels[0], nullptr);
    EXPECT_TRUE(overlay->menus().game_over_labels[0]->is_visible());
    EXPECT_EQ(overlay->menus().focus.focused(), overlay->get_child_by_tag(
                                                    common::OverlayButtons::kButtonPlayAgainTag));
    wait(0.4);
    type(SDLK_RETURN);
    EXPECT_TRUE(engine::Director::instance().in_transition()) << "a second on, Return plays again";
    wait(1.0);
    EXPECT_EQ(running_kind(), "Classic");
    EXPECT_NE(scene(), game);
  }
}

}  // namespace
