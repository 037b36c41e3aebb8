// The title screen's menus from the keyboard, through the window's real key path (SDL key events,
// the window's event translator, the runtime, the engine's key listeners): where each key puts
// the focus, what Return and Space do, the quit warning, and the pointer moving the focus.
#include <SDL.h>

#include <string>
#include <vector>

#include "common/settings_keys.h"
#include "engine/director.h"
#include "engine/polygon_node.h"
#include "engine/view.h"
#include "support/key_strokes.h"
#include "support/menu_test_fixture.h"

namespace {

namespace tags = menu::menu_tags;

class MenuKeyboard : public MenuFixture {
 protected:
  void type(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    keys_.send(*runtime, sym, mod);
    runtime->frame();
  }
  // The menu item or button drawn with the focus ring (0: none).
  int focused_tag() const {
    int found = 0;
    for (int tag : {tags::new_game, tags::high_scores, tags::options, tags::help,
                    tags::statistics, tags::daily, tags::classic,
                    tags::discover, tags::back, tags::ok_options, tags::ok_high_scores,
                    tags::sound_effects_switch, tags::disable_timer_switch,
                    tags::reduce_motion_switch, tags::category_classic, tags::category_discover}) {
      engine::Node* n = node(tag);
      if (!n) continue;
      for (engine::Node* child : n->children()) {
        if (child->kind() != "Polygon") continue;
        EXPECT_EQ(found, 0) << "two items show the focus";
        found = tag;
      }
    }
    return found;
  }
  // The mouse moving, no button held, over the centre of a child.
  void point_at(int tag) {
    const engine::Vec2 px =
        engine::Director::instance().view()->design_to_frame(centre_of(node(tag)));
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(px.x);
    e.motion.y = static_cast<int>(px.y);
    std::vector<engine::PlatformEvent> events;
    translator_.translate(e, events);
    for (const auto& event : events) runtime->handle(event);
    runtime->frame();
  }
  size_t beeps() const {
    size_t n = 0;
    for (const auto& play : engine::Audio::instance().played()) n += play.file.find("beep") != std::string::npos;
    return n;
  }
  bool shows_text(const std::string& text) const {
    bool found = false;
    visit(scene(), [&](engine::Node* n) {
      if (auto* label = dynamic_cast<engine::Label*>(n)) found |= label->string() == text;
    });
    return found;
  }
  template <class F>
  static void visit(engine::Node* n, const F& f) {
    f(n);
    for (engine::Node* child : n->children()) visit(child, f);
  }

  KeyStrokes keys_;
  engine::sdl::SdlEventTranslator translator_;
};

// A key name for the table; SDLK_TAB with Shift is written as a separate key.
constexpr SDL_Keycode kBackTab = -1;

TEST_F(MenuKeyboard, EachKeyMovesTheFocusOrTapsTheFocusedItem) {
  struct Case {
    const char* name;
    std::vector<SDL_Keycode> keys;
    int focused;   // afterwards
    int location;  // the menu showing afterwards
  };
  const std::vector<Case> cases = {
      {"no key, no ring", {}, 0, kTopMenu},
      {"the first arrow only shows the focus", {SDLK_DOWN}, tags::new_game, kTopMenu},
      {"down", {SDLK_DOWN, SDLK_DOWN}, tags::high_scores, kTopMenu},
      {"down to the last", {SDLK_TAB, SDLK_DOWN, SDLK_DOWN}, tags::options, kTopMenu},
      {"down from the last to the corner, right along it",
       {SDLK_TAB, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT}, tags::statistics, kTopMenu},
      {"up at the first stays", {SDLK_UP, SDLK_UP}, tags::new_game, kTopMenu},
      {"left and right have nothing beside", {SDLK_UP, SDLK_RIGHT, SDLK_LEFT}, tags::new_game,
       kTopMenu},
      {"tab goes round, the corner after the items",
       {SDLK_TAB, SDLK_TAB, SDLK_TAB, SDLK_TAB, SDLK_TAB, SDLK_TAB, SDLK_TAB}, tags::new_game,
       kTopMenu},
      {"shift+tab goes back round", {SDLK_TAB, kBackTab}, tags::daily, kTopMenu},
      {"return on New Game", {SDLK_RETURN}, tags::classic, kModeChoice},
      {"space on High Scores", {SDLK_DOWN, SDLK_DOWN, SDLK_SPACE}, tags::ok_high_scores,
       kHighScoresSubmenu},
      {"high scores: up to the categories", {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_UP},
       tags::category_discover, kHighScoresSubmenu},
      {"high scores: OK comes back to High Scores",
       {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_RETURN}, tags::high_scores, kTopMenu},
      {"options: OK first", {SDLK_UP, SDLK_UP, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN},
       tags::ok_options, kOptionsSubmenu},
      {"options: up to reduce motion", {SDLK_TAB, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_UP},
       tags::reduce_motion_switch, kOptionsSubmenu},
      {"options: up to sound effects, right to the timer",
       {SDLK_TAB, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_UP, SDLK_UP, SDLK_RIGHT},
       tags::disable_timer_switch, kOptionsSubmenu},
      {"options: down from a switch to OK",
       {SDLK_TAB, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_UP, SDLK_DOWN},
       tags::ok_options, kOptionsSubmenu},
      {"options: OK comes back to Options", {SDLK_TAB, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_SPACE},
       tags::options, kTopMenu},
      {"escape closes a submenu, the focus back on its item",
       {SDLK_TAB, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE}, tags::options, kTopMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_menu();
    for (SDL_Keycode key : c.keys) {
      if (key == kBackTab)
        type(SDLK_TAB, KMOD_LSHIFT);
      else
        type(key);
    }
    EXPECT_EQ(focused_tag(), c.focused);
    EXPECT_EQ(state().tracker_menu_location, c.location);
  }
}

// Return and Space are taps: the beep, the switch and the guard of a menu action under way.
TEST_F(MenuKeyboard, ReturnAndSpaceDoWhatATapDoes) {
  start_menu();
  auto& audio = engine::Audio::instance();
  store().set_bool(common::keys::options_sound_effects, true);
  audio.clear_history();
  type(SDLK_RETURN);
  EXPECT_EQ(beeps(), 1u);
  // The mode choice slides in: a second Return at once is ignored, as a second tap would be.
  type(SDLK_RETURN);
  EXPECT_EQ(beeps(), 1u);
  wait(1.2);
  EXPECT_EQ(state().tracker_menu_location, kModeChoice);
  EXPECT_FALSE(engine::Director::instance().in_transition());

  // Back, then into the options: Space flips the focused switch and keeps it.
  type(SDLK_DOWN);
  type(SDLK_DOWN);
  type(SDLK_RETURN);
  EXPECT_EQ(state().tracker_menu_location, kTopMenu);
  EXPECT_EQ(focused_tag(), tags::new_game);
  wait(1.2);
  type(SDLK_DOWN);
  type(SDLK_DOWN);
  type(SDLK_SPACE);
  ASSERT_EQ(state().tracker_menu_location, kOptionsSubmenu);
  const bool timer_before = store().get_bool(common::keys::options_disable_timer, false);
  type(SDLK_UP);
  type(SDLK_UP);
  type(SDLK_RIGHT);
  type(SDLK_SPACE);
  EXPECT_NE(store().get_bool(common::keys::options_disable_timer, false), timer_before);
  EXPECT_EQ(focused_tag(), tags::disable_timer_switch);
}

// Before the items have slid in, and during the fade into a game, keys do nothing.
TEST_F(MenuKeyboard, KeysDoNothingBeforeTheItemsArriveOrDuringAFade) {
  start_menu({1280, 720}, false);
  wait(0.5);
  type(SDLK_RETURN);
  type(SDLK_SPACE);
  wait(2.0);
  EXPECT_EQ(state().tracker_menu_location, kTopMenu);

  type(SDLK_RETURN);
  wait(1.2);
  type(SDLK_RETURN);
  ASSERT_TRUE(engine::Director::instance().in_transition());
  for (SDL_Keycode key : {SDLK_DOWN, SDLK_RETURN, SDLK_SPACE, SDLK_TAB}) type(key);
  wait(1.2);
  EXPECT_FALSE(engine::Director::instance().in_transition());
  ASSERT_EQ(scene()->children().size(), 2u);
  EXPECT_EQ(scene()->children()[0]->kind(), "Classic");
}

// Escape on the title screen warns first; only a second press within two seconds quits.
TEST_F(MenuKeyboard, EscapeOnTheTitleScreenAsksBeforeQuitting) {
  start_menu();
  type(SDLK_ESCAPE);
  EXPECT_FALSE(runtime->ended());
  EXPECT_TRUE(shows_text("Press Escape again to quit"));
  wait(2.1);
  type(SDLK_ESCAPE);
  EXPECT_FALSE(runtime->ended());
  wait(1.5);
  type(SDLK_ESCAPE);
  EXPECT_TRUE(runtime->ended());
}

// The pointer moving over an item focuses it; elsewhere the focus stays. A tap is still a tap.
TEST_F(MenuKeyboard, ThePointerMovesTheFocus) {
  start_menu();
  EXPECT_EQ(focused_tag(), 0);
  point_at(tags::options);
  EXPECT_EQ(focused_tag(), tags::options);
  point_at(tags::high_scores);
  EXPECT_EQ(focused_tag(), tags::high_scores);
  type(SDLK_UP);
  EXPECT_EQ(focused_tag(), tags::new_game);
  // Over the logo, nothing changes.
  point_at(tags::drop_zone);
  EXPECT_EQ(focused_tag(), tags::new_game);
  EXPECT_EQ(state().tracker_menu_location, kTopMenu);
}

// The warning is for the next key only: any other key, or a trip into a submenu and back, ends it,
// and Escape warns again before it quits.
TEST_F(MenuKeyboard, AnotherKeyOrAMenuChangeEndsTheQuitWarning) {
  struct Case {
    const char* name;
    std::vector<SDL_Keycode> between;
  };
  const Case cases[] = {
      {"into New Game and back", {SDLK_RETURN, SDLK_ESCAPE}},
      {"a focus key", {SDLK_DOWN}},
      {"a letter", {SDLK_q}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.reset();
    start_menu();
    type(SDLK_ESCAPE);
    for (SDL_Keycode key : c.between) {
      type(key);
      wait(0.3);
    }
    ASSERT_EQ(state().tracker_menu_location, kTopMenu);
    type(SDLK_ESCAPE);
    EXPECT_FALSE(runtime->ended()) << "the warning came again first";
    type(SDLK_ESCAPE);
    EXPECT_TRUE(runtime->ended());
  }
}

// The focus frame of the title's items, which rest against the screen's left edge, stays inside
// the screen on every shape.
TEST_F(MenuKeyboard, TheFocusFrameStaysOnScreen) {
  for (engine::Size frame : {engine::Size{1280, 720}, engine::Size{2048, 1536},
                             engine::Size{1280, 800}, engine::Size{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
    runtime.reset();
    start_menu(frame);
    for (SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}) {
      type(key);
      wait(1.2);
      const int tag = focused_tag();
      ASSERT_NE(tag, 0);
      const engine::Vec2 o = engine::Director::instance().visible_origin();
      const engine::Size v = engine::Director::instance().visible_size();
      for (engine::Node* child : node(tag)->children()) {
        auto* ring = dynamic_cast<engine::PolygonNode*>(child);
        if (!ring) continue;
        for (const auto& polygon : ring->polygons()) {
          for (engine::Vec2 p : polygon.points) {
            const engine::Vec2 at = ring->convert_to_world_space(p);
            // The frame's line is drawn on its edge: half its width lies outside.
            EXPECT_GE(at.x - 1.5f, o.x) << "item " << tag;
            EXPECT_LE(at.x + 1.5f, o.x + v.width) << "item " << tag;
          }
        }
      }
    }
  }
}

}  // namespace
