// A Discover window that loses the focus before its game starts (the difficulty chosen, the board
// still loading) pauses the game at its start, as losing it during play does; a player who came
// back and chose the difficulty meanwhile plays at once.
#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/sdl_event_translator.h"
#include "support/discover_board_fixture.h"
#include "support/running_overlay.h"

namespace {

namespace tags = discover::tags;

class DiscoverFocus : public DiscoverBoardFixture {
 protected:
  void window_event(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    std::vector<engine::PlatformEvent> events;
    translator_.translate(e, events);
    for (const auto& event : events) runtime->handle(event);
    runtime->frame();
  }
  bool paused() {
    return running_overlay()->menus().pause_menu_showing() &&
           running_overlay_state().menu_is_showing;
  }

  engine::sdl::SdlEventTranslator translator_;
};

TEST_F(DiscoverFocus, FocusLostBeforeTheStartPausesTheGameAtItsStart) {
  struct Case {
    const char* name;
    bool lost_while_loading;
    bool paused_at_start;
  };
  const Case cases[] = {
      {"lost while the board loads", true, true},
      {"lost on the difficulty menu, then the difficulty chosen", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    show_board();
    if (!c.lost_while_loading) window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    press(button(tags::kEasy));
    ASSERT_EQ(g().hangman_game_difficulty, "easy");
    if (c.lost_while_loading) window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_FALSE(running_round().game_has_started);
    supply_words({"bead", "bean", "bear"});
    wait(0.5);
    ASSERT_TRUE(running_round().game_has_started);
    EXPECT_EQ(paused(), c.paused_at_start);
    const int left = running_round().time_remaining;
    wait(1.0);
    EXPECT_EQ(running_round().time_remaining == left, c.paused_at_start) << "the clock waits";
  }
}

}  // namespace
