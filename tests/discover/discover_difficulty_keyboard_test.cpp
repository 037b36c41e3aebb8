// Discover's difficulty menu from the keyboard, through the window's real key path: the focus
// starts on Easy and moves down the buttons; Return or Space chooses as a tap does, once.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "support/discover_board_fixture.h"
#include "support/key_strokes.h"

namespace {

namespace tags = discover::tags;

class DifficultyKeyboard : public DiscoverBoardFixture {
 protected:
  void type(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    keys_.send(*runtime, sym, mod);
    runtime->frame();
  }
  int focused_button() const {
    int found = 0;
    for (int tag : {tags::kEasy, tags::kMedium, tags::kHard, tags::kMainMenu})
      for (engine::Node* child : button(tag)->children())
        if (child->kind() == "Polygon") found = tag;
    return found;
  }
  KeyStrokes keys_;
};

TEST_F(DifficultyKeyboard, TheFocusRunsDownTheButtonsAndReturnChoosesOnce) {
  struct Case {
    const char* name;
    std::vector<SDL_Keycode> keys;
    int focused;
    std::string difficulty;  // chosen afterwards ("unset": none)
  };
  const std::vector<Case> cases = {
      {"no key, no ring", {}, 0, "unset"},
      {"the first key shows Easy", {SDLK_DOWN}, tags::kEasy, "unset"},
      {"down to Hard", {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}, tags::kHard, "unset"},
      {"tab from Easy to Medium", {SDLK_UP, SDLK_TAB}, tags::kMedium, "unset"},
      {"return on Easy", {SDLK_RETURN}, 0, "easy"},
      {"space on Medium", {SDLK_DOWN, SDLK_DOWN, SDLK_SPACE}, 0, "medium"},
      {"return twice chooses once", {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_RETURN}, 0,
       "hard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_board();
    wait(1.2);
    for (SDL_Keycode key : c.keys) type(key);
    EXPECT_EQ(focused_button(), c.focused);
    EXPECT_EQ(g().hangman_game_difficulty, c.difficulty);
  }
}

// Play Again keeps the level: the new game's menu has its focus on the difficulty just played.
TEST_F(DifficultyKeyboard, PlayAgainFocusesTheLevelJustPlayed) {
  show_board();
  wait(1.2);
  for (SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}) type(key);
  ASSERT_EQ(g().hangman_game_difficulty, "hard");
  // The game under way, as the board's start would have it once a hidden word is found.
  overlay->start_game("hard");
  wait(0.5);
  overlay->game_over();
  wait(1.5);
  engine::Node* again = overlay->get_child_by_tag(common::OverlayButtons::kButtonPlayAgainTag);
  ASSERT_NE(again, nullptr);
  engine::Director::instance().queue_touch_began(again->position());
  runtime->frame();
  engine::Director::instance().queue_touch_ended(again->position());
  wait(1.5);
  discover::Discover* old = board;
  board = dynamic_cast<discover::Discover*>(scene()->get_child_by_tag(tags::kBoard));
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board, old) << "no new game";
  EXPECT_EQ(board->first_level(), "hard");
  // The keyboard was used in this run: the ring shows at once.
  EXPECT_EQ(focused_button(), tags::kHard);
  type(SDLK_RETURN);
  EXPECT_EQ(board->game().hangman_game_difficulty, "hard");
}

TEST_F(DifficultyKeyboard, TheMenuButtonLeavesForTheTitleScreen) {
  show_board();
  wait(1.2);
  type(SDLK_TAB, KMOD_LSHIFT);
  type(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(focused_button(), tags::kMainMenu);
  type(SDLK_RETURN);
  EXPECT_TRUE(engine::Director::instance().in_transition());
  wait(1.1);
  EXPECT_EQ(running_kind(), "MainMenu");
}

}  // namespace
