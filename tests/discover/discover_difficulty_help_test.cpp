// How to Play from Discover's difficulty menu, through the window's real key and mouse paths: H,
// or a click on the menu's help line, opens the page of the focused level; OK, Return or the back
// key close it, and the menu is there as it was, on every screen shape.
#include <SDL.h>

#include <string>
#include <vector>

#include "common/help_screen.h"
#include "engine/backend/sdl/sdl_event_translator.h"
#include "engine/director.h"
#include "engine/view.h"
#include "support/discover_board_fixture.h"
#include "support/key_strokes.h"

namespace {

namespace tags = discover::tags;

class DifficultyHelp : public DiscoverBoardFixture {
 protected:
  void type(SDL_Keycode sym) {
    keys_.send(*runtime, sym);
    runtime->frame();
  }
  // A left click at a point of the design, as the window reports it in pixels.
  void click(engine::Vec2 design) {
    const engine::Vec2 px = engine::Director::instance().view()->design_to_frame(design);
    std::vector<engine::PlatformEvent> events;
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(px.x);
      e.button.y = static_cast<int>(px.y);
      translator_.translate(e, events);
      for (const engine::PlatformEvent& p : events) runtime->handle(p);
      events.clear();
      runtime->frame();
    }
  }
  common::HelpScreen* help() const {
    for (engine::Node* child : scene()->children())
      if (auto* h = dynamic_cast<common::HelpScreen*>(child); h && !h->closed()) return h;
    return nullptr;
  }
  int open_pages() const {
    int n = 0;
    for (engine::Node* child : scene()->children())
      n += dynamic_cast<common::HelpScreen*>(child) != nullptr;
    return n;
  }
  engine::Label* help_line() const { return board->difficulty_menu().label_help; }

  KeyStrokes keys_;
  engine::sdl::SdlEventTranslator translator_;
};

TEST_F(DifficultyHelp, OpensFromTheMenuAndClosesBackToItOnEveryScreen) {
  struct Case {
    engine::Size frame;
  };
  for (const Case& c : {Case{{1280, 720}}, Case{{2048, 1536}}, Case{{2340, 1080}}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.frame.width)) + "x" +
                 std::to_string(static_cast<int>(c.frame.height)));
    show_board(c.frame);
    wait(1.2);
    ASSERT_NE(help_line(), nullptr);
    EXPECT_EQ(help_line()->string(), "How to play: press H or tap here");

    // The line lies inside the panel, between the last level and Menu, clear of both.
    const auto& block = s().difficulty_block_hangman;
    const engine::Rect line = help_line()->bounding_box();
    const engine::Rect hard = button(tags::kHard)->bounding_box();
    const engine::Rect menu = button(tags::kMainMenu)->bounding_box();
    EXPECT_GT(line.origin.x, block[0].x);
    EXPECT_LT(line.origin.x + line.size.width, block[1].x);
    EXPECT_LE(line.origin.y + line.size.height, hard.origin.y);
    EXPECT_GE(line.origin.y, menu.origin.y + menu.size.height);
    EXPECT_GT(menu.origin.y, block[3].y);

    // H opens the page of the level first focused.
    type(SDLK_h);
    ASSERT_NE(help(), nullptr);
    EXPECT_EQ(help()->texts().front(), "<  DISCOVER EASY  >");
    // Another H, or Return, is the page's: no second page, no level chosen.
    type(SDLK_h);
    EXPECT_EQ(open_pages(), 1);
    type(SDLK_RETURN);
    wait(0.1);
    EXPECT_EQ(help(), nullptr);
    EXPECT_EQ(g().hangman_game_difficulty, "unset");

    // A click on the line opens it too; a click on OK closes it.
    click(help_line()->position());
    ASSERT_NE(help(), nullptr);
    ASSERT_NE(help()->ok_button(), nullptr);
    click(help()->ok_button()->convert_to_world_space(
        {help()->ok_button()->content_size().width / 2,
         help()->ok_button()->content_size().height / 2}));
    wait(0.1);
    EXPECT_EQ(help(), nullptr);

    // The page follows the focus; the back key closes it and leaves the menu, not the mode.
    type(SDLK_DOWN);
    type(SDLK_DOWN);
    type(SDLK_DOWN);
    type(SDLK_h);
    ASSERT_NE(help(), nullptr);
    EXPECT_EQ(help()->texts().front(), "<  DISCOVER HARD  >");
    type(SDLK_ESCAPE);
    wait(0.1);
    EXPECT_EQ(help(), nullptr);
    EXPECT_EQ(running_kind(), "Discover");
    EXPECT_FALSE(engine::Director::instance().in_transition());

    // Back on the menu: the focus is where it was and Return chooses it.
    type(SDLK_RETURN);
    EXPECT_EQ(g().hangman_game_difficulty, "hard");
    // The game under way: the line is gone and H opens nothing.
    EXPECT_EQ(help_line(), nullptr);
    type(SDLK_h);
    EXPECT_EQ(help(), nullptr);
  }
}

}  // namespace
