// Menu items and navigation: the menu state machine driven by touches and the back key.
#include <array>
#include <string>
#include <vector>

#include "common/settings_keys.h"
#include "engine/log.h"
#include "support/menu_test_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
namespace tags = menu_tags;

using Items = std::array<int, 3>;
// The three items of each set share the left edge of the screen: while one set is shown, the other
// waits just outside.
const Items kTopItems = {tags::new_game, tags::high_scores, tags::options};
const Items kModeItems = {tags::classic, tags::discover, tags::back};

class MenuNavigationTest : public MenuFixture {
 protected:
  // Where an item rests when on screen: its left edge on the visible left edge. With the origin at
  // 0 and a width of 300, x is 150. The y is taken from the node itself, so a comparison with this
  // point tests x alone.
  Vec2 shown(int tag) const {
    return {origin().x + node(tag)->content_size().width / 2, node(tag)->position().y};
  }
  // The waiting place, one full width further left: with the same 300 wide item x is -150, so its
  // right edge touches the screen's edge.
  Vec2 hidden(int tag) const {
    return {origin().x - node(tag)->content_size().width / 2, node(tag)->position().y};
  }
  // Compares positions exactly, so a slide must have ended on its target and not merely near it.
  // Call it after a wait that outlasts the slide.
  void expect_items_at(const Items& items, bool on_screen) {
    for (int tag : items) {
      SCOPED_TRACE(testing::Message() << "item " << tag);
      EXPECT_EQ(node(tag)->position(), on_screen ? shown(tag) : hidden(tag));
    }
  }
  // New Game, then time for the Back item to arrive and free the items.
  void open_mode_choice() {
    // The state table finds the items still blocked 0.9 seconds after this tap and free at 1.1, so
    // a shorter wait would make the caller's next tap do nothing.
    tap_node(tags::new_game);
    wait(1.1);
  }
  // Captures log lines for the life of the object.
  struct LogCapture {
    std::vector<std::string> lines;
    engine::LogSink previous;
    LogCapture() {
      previous = engine::set_log_sink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { engine::set_log_sink(previous); }
  };
};

enum class Do { Tap, BackKey, Wait };
// One action of a table row. The tag is read for a tap only and the seconds for a wait only; the
// helpers below fill the rest with zeros.
struct Step {
  Do what;
  int tag = 0;
  double seconds = 0;
};
Step tap_item(int tag) { return {Do::Tap, tag, 0}; }
Step back_key_press() { return {Do::BackKey, 0, 0}; }
Step pause_for(double s) { return {Do::Wait, 0, s}; }

// A row of the state table: the steps to play on a fresh menu, then the menu showing, whether the
// items are blocked, and whether the application has ended.
struct StateCase {
  const char* name;
  std::vector<Step> steps;
  int location;
  bool action_active;
  bool ended;
};

// Waits in the rows sit on both sides of a limit: 1.9 and 2.1 seconds around the quit warning's
// two, 0.9 and 1.1 around the arrival of Back. The block holds the menu items only: a submenu's OK
// and the back key work while it is set, and both clear it. From the mode choice three back
// presses end the application, as the first only returns to the top menu, the second warns and the
// third quits.
TEST_F(MenuNavigationTest, StateTable) {
  const Step new_game = tap_item(tags::new_game);
  const StateCase cases[] = {
      {"fresh menu", {}, kTopMenu, false, false},
      // Escape on the title screen only warns; a second press within two seconds quits.
      {"top menu, back key warns", {back_key_press()}, kTopMenu, false, false},
      {"top menu, back key twice ends the application",
       {back_key_press(), pause_for(1.9), back_key_press()},
       kTopMenu,
       false,
       true},
      {"top menu, a second back key after two seconds warns again",
       {back_key_press(), pause_for(2.1), back_key_press()},
       kTopMenu,
       false,
       false},
      {"top menu, and again within two seconds of the new warning ends",
       {back_key_press(), pause_for(2.1), back_key_press(), pause_for(1.0), back_key_press()},
       kTopMenu,
       false,
       true},
      {"New Game blocks the items", {new_game}, kModeChoice, true, false},
      {"mode choice free once Back has arrived",
       {new_game, pause_for(1.1)},
       kModeChoice,
       false,
       false},
      {"mode choice blocked before Back arrives",
       {new_game, pause_for(0.9), tap_item(tags::discover)},
       kModeChoice,
       true,
       false},
      {"Back returns to the top menu, blocked",
       {new_game, pause_for(1.1), tap_item(tags::back)},
       kTopMenu,
       true,
       false},
      {"Back: still blocked before High Scores arrives",
       {new_game, pause_for(1.1), tap_item(tags::back), pause_for(0.75), new_game},
       kTopMenu,
       true,
       false},
      {"Back: free once High Scores has arrived",
       {new_game, pause_for(1.1), tap_item(tags::back), pause_for(0.9)},
       kTopMenu,
       false,
       false},
      {"mode choice, back key returns without blocking",
       {new_game, pause_for(1.1), back_key_press()},
       kTopMenu,
       false,
       false},
      {"mode choice, back key three times ends",
       {new_game, pause_for(1.1), back_key_press(), back_key_press(), back_key_press()},
       kTopMenu,
       false,
       true},
      {"High Scores opens its submenu",
       {tap_item(tags::high_scores)},
       kHighScoresSubmenu,
       true,
       false},
      {"items ignored while high scores open",
       {tap_item(tags::high_scores), new_game},
       kHighScoresSubmenu,
       true,
       false},
      {"high scores OK",
       {tap_item(tags::high_scores), tap_item(tags::ok_high_scores)},
       kTopMenu,
       false,
       false},
      {"high scores back key",
       {tap_item(tags::high_scores), back_key_press()},
       kTopMenu,
       false,
       false},
      {"Options opens its submenu", {tap_item(tags::options)}, kOptionsSubmenu, true, false},
      {"items ignored while options open",
       {tap_item(tags::options), tap_item(tags::high_scores)},
       kOptionsSubmenu,
       true,
       false},
      {"options OK", {tap_item(tags::options), tap_item(tags::ok_options)}, kTopMenu, false, false},
      {"options back key", {tap_item(tags::options), back_key_press()}, kTopMenu, false, false},
      {"submenu closed by back key, then the back key twice ends",
       {tap_item(tags::options), back_key_press(), back_key_press(), back_key_press()},
       kTopMenu,
       false,
       true},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row counts on a fresh menu here, because the row before it may have ended the
    // application or left the items blocked.
    start_menu();
    for (const Step& step : c.steps) {
      switch (step.what) {
        case Do::Tap:
          tap_node(step.tag);
          break;
        case Do::BackKey:
          back_key();
          break;
        case Do::Wait:
          wait(step.seconds);
          break;
      }
    }
    EXPECT_EQ(state().tracker_menu_location, c.location);
    // True means that taps on the menu items are ignored, which a row can't tell from the location
    // alone.
    EXPECT_EQ(state().menuActionActive, c.action_active);
    EXPECT_EQ(runtime->ended(), c.ended);
  }
}

// Goes round the whole swap and back. The last wait is longer than the 0.9 seconds after which the
// table finds the items free, because all three top items must have reached their places, not only
// High Scores.
TEST_F(MenuNavigationTest, ItemsSwapPlacesBetweenTopMenuAndModeChoice) {
  start_menu();
  expect_items_at(kTopItems, true);
  expect_items_at(kModeItems, false);
  open_mode_choice();
  expect_items_at(kTopItems, false);
  expect_items_at(kModeItems, true);
  tap_node(tags::back);
  wait(1.1);
  expect_items_at(kTopItems, true);
  expect_items_at(kModeItems, false);
}

TEST_F(MenuNavigationTest, BackKeyDuringTheSwapLeavesOnlyTheTopItems) {
  start_menu();
  tap_node(tags::new_game);
  // At 0.3 seconds the swap is still running, so the back key has to turn round items that are in
  // motion.
  wait(0.3);
  back_key();
  // Long enough for anything left of the interrupted swap to play out; a late slide would show up
  // as a mode item on screen.
  wait(1.5);
  expect_items_at(kTopItems, true);
  expect_items_at(kModeItems, false);
  // The block normally ends when Back arrives. Here that arrival is cut short, so the return must
  // clear the block itself or the menu would stay dead.
  EXPECT_FALSE(state().menuActionActive);
}

// Hiding the top items must also stop a slide that is still bringing one in; otherwise Options
// would come to rest on screen among the mode items.
TEST_F(MenuNavigationTest, NewGameBeforeTheTopItemsHaveArrivedHidesThemAll) {
  start_menu({1280, 720}, false);
  // New Game has arrived; Options is still on its way in.
  wait(2.1);
  tap_node(tags::new_game);
  wait(1.5);
  expect_items_at(kTopItems, false);
  expect_items_at(kModeItems, true);
}

TEST_F(MenuNavigationTest, ItemTouchedWhileSlidingInKeepsSliding) {
  start_menu({1280, 720}, false);
  // Late enough that Options can be touched on its way in, and early enough that it has not yet
  // come to rest.
  wait(2.28);
  engine::Node* options = node(tags::options);
  // The item is moving, so its centre is read once, right before the press, and the later points
  // are measured from it.
  const Vec2 p = centre_of(options);
  press(p);
  // Moving 200 units off the item before letting go makes this a cancelled touch, so Options does
  // not open and only the slide is under test.
  move_to(p + Vec2{0, -200});
  release(p + Vec2{0, -200});
  wait(0.5);
  // The touch may change the item's scale for a while, but it must neither stop the slide nor
  // shift the place where it ends.
  EXPECT_EQ(options->position(), shown(tags::options));
  EXPECT_FLOAT_EQ(options->scale(), 1.0f);
}

TEST_F(MenuNavigationTest, TapOnTheLeftEdgeReachesTheShownItemNotTheOneWaitingOffScreen) {
  // Each hidden mode-choice item ends exactly at the left edge, level with a top item.
  struct Case {
    int shown_tag;
    int location;
  };
  const Case cases[] = {
      {tags::new_game, kModeChoice},
      {tags::high_scores, kHighScoresSubmenu},
      {tags::options, kOptionsSubmenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.shown_tag);
    start_menu();
    // At this x the shown item's left edge and the hidden item's right edge meet, so both could
    // claim the tap.
    tap(origin().x, node(c.shown_tag)->position().y);
    EXPECT_EQ(state().tracker_menu_location, c.location);
    // Classic or Discover taking the tap from off screen would have started the fade into a game.
    EXPECT_FALSE(engine::Director::instance().in_transition());
  }
}

TEST_F(MenuNavigationTest, TouchEndingOutsideTheItemChangesNothing) {
  start_menu();
  // Cleared so that the count at the end holds the sounds of this one touch.
  engine::Audio::instance().clear_history();
  engine::Node* item = node(tags::new_game);
  const Vec2 p = centre_of(item);
  press(p);
  wait(0.1);
  // A held item grows by a twentieth; the check after the release expects it back at exactly 1.
  EXPECT_FLOAT_EQ(item->scale(), 1.05f);
  // A point near the right edge, far from the items, which rest against the left one.
  const Vec2 away{origin().x + visible().width - 5, origin().y + 5};
  move_to(away);
  release(away);
  wait(0.1);
  EXPECT_FLOAT_EQ(item->scale(), 1.0f);
  EXPECT_EQ(item->position(), shown(tags::new_game));
  EXPECT_EQ(state().tracker_menu_location, kTopMenu);
  EXPECT_FALSE(state().menuActionActive);
  // The click belongs to the touch's start.
  EXPECT_EQ(played().size(), 1u);
}

TEST_F(MenuNavigationTest, TouchWhileAnActionIsUnderWayNeitherClicksNorScales) {
  start_menu();
  tap_node(tags::new_game);
  wait(0.9);
  // Without the block the checks below would test an ordinary touch, so the test stops here if the
  // items are already free.
  ASSERT_TRUE(state().menuActionActive);
  engine::Audio::instance().clear_history();
  engine::Node* discover = node(tags::discover);
  press(centre_of(discover));
  wait(0.1);
  EXPECT_TRUE(played().empty());
  // A touch that is accepted would show 1.05 by now, as in the test above.
  EXPECT_FLOAT_EQ(discover->scale(), 1.0f);
  release(centre_of(discover));
  EXPECT_EQ(state().tracker_menu_location, kModeChoice);
}

TEST_F(MenuNavigationTest, ClickFollowsTheSoundOption) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    start_menu();
    // Set after the menu is up, so the option has to be read at the touch and not once when the
    // menu is built.
    store().set_bool(common::keys::options_sound_effects, sound);
    engine::Audio::instance().clear_history();
    tap_node(tags::new_game);
    if (!sound) {
      EXPECT_TRUE(played().empty());
      continue;
    }
    ASSERT_EQ(played().size(), 1u);
    // The click plays once, at its natural pitch, in the middle and at full volume.
    const engine::Audio::Play& click = played()[0];
    EXPECT_EQ(click.file, "sounds/main_menu_button_beep.ogg");
    EXPECT_FALSE(click.loop);
    EXPECT_FLOAT_EQ(click.pitch, 1.0f);
    EXPECT_FLOAT_EQ(click.pan, 0.0f);
    EXPECT_FLOAT_EQ(click.gain, 1.0f);
  }
}

TEST_F(MenuNavigationTest, SoundSwitchAppliesToTheVeryNextTouch) {
  start_menu();
  tap_node(tags::options);
  tap_node(tags::sound_effects_switch);
  tap_node(tags::ok_options);
  // Cleared only now, because the tap that opened Options came while the sound was still on and
  // made its own click.
  engine::Audio::instance().clear_history();
  tap_node(tags::new_game);
  EXPECT_TRUE(played().empty());
  // Shows that the tap was taken, so the silence comes from the switch and not from an ignored
  // touch.
  EXPECT_EQ(state().tracker_menu_location, kModeChoice);
}

TEST_F(MenuNavigationTest, EachModeReplacesTheMenuThroughAOneSecondFade) {
  struct Case {
    int item;
    const char* board;
  };
  for (const Case& c : {Case{tags::classic, "Classic"}, Case{tags::discover, "Discover"}}) {
    SCOPED_TRACE(c.board);
    start_menu();
    open_mode_choice();
    tap_node(c.item);
    EXPECT_TRUE(engine::Director::instance().in_transition());
    // Starting a game leaves the items blocked.
    EXPECT_TRUE(state().menuActionActive);
    // The two waits enclose the fade's length: it still runs at 0.9 seconds and is over at 1.1.
    wait(0.9);
    EXPECT_TRUE(engine::Director::instance().in_transition());
    wait(0.2);
    EXPECT_FALSE(engine::Director::instance().in_transition());
    ASSERT_FALSE(scene()->children().empty());
    EXPECT_EQ(scene()->children()[0]->kind(), c.board);
    // The menu must be gone with its scene, not left running under the board.
    EXPECT_EQ(menu(), nullptr);
  }
}

TEST_F(MenuNavigationTest, ItemsStayOnScreenClearOfTheTitleAndOfEachOther) {
  // Shapes from 4:3 (2048x1536) to about 2.17:1 (2340x1080), since the visible area changes with
  // the shape.
  const engine::Size frames[] = {{1280, 720}, {1280, 800}, {1920, 960}, {2048, 1536}, {2340, 1080}};
  for (const engine::Size& frame : frames) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    start_menu(frame);
    const Rect screen{origin().x, origin().y, visible().width, visible().height};
    for (const Items& items : {kTopItems, kModeItems}) {
      // The top items are measured first, while they rest on screen; only then does the swap bring
      // in the mode items. Turning the order round would measure the top items in their hidden
      // places.
      if (items == kModeItems) open_mode_choice();
      for (int tag : items) {
        SCOPED_TRACE(testing::Message() << "item " << tag);
        const Rect box = node(tag)->bounding_box();
        EXPECT_TRUE(inside(box, screen));
        // The title's tiles carry the tags from 0 up to their count, so the loop index serves as
        // the tag.
        for (int tile = 0; tile < kTitleTileCount; ++tile)
          EXPECT_FALSE(overlaps(box, node(tile)->bounding_box())) << "covers title tile " << tile;
        for (int other : items) {
          // An item's box overlaps itself, so it is left out of the comparison.
          if (other == tag) continue;
          EXPECT_FALSE(overlaps(box, node(other)->bounding_box())) << "covers item " << other;
        }
      }
    }
  }
}

}  // namespace
