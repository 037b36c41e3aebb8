// The one button behaviour: pressed look, release inside, the press hook, disabled, keyboard taps,
// a dropped touch, a touch area and a touch let through.
#include "engine/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine_fixture.h"

namespace {

using engine::Button;
using engine::ButtonLook;
using engine::Vec2;
using engine_test::EngineFixture;

class Buttons : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The box spans x from 100 to 180 and y from 100 to 140; the touch points in the tests are
    // chosen around these edges.
    node = box(100, 100, 80, 40);
    scene->add_child(node, 1);
  }
  // A button on `node` that writes "press" and "click" into the log.
  std::unique_ptr<Button> make(ButtonLook look = {1.0f, 0.9f, 0.1f, ""}) {
    // The button gets a raw node pointer and its hooks hold `this`, so it must not outlive the
    // fixture; tests keep it in a local.
    auto b = std::make_unique<Button>(node.get(), look);
    b->on_press = [this] { log.push_back("press"); };
    b->on_click = [this] { log.push_back("click"); };
    return b;
  }
  // Touches are only queued by the Director, and the frame run here delivers them. Without it
  // nothing would have happened when the test looks.
  void press(Vec2 p) {
    engine::Director::instance().queue_touch_began(p);
    frames(1);
  }
  void release(Vec2 p) {
    engine::Director::instance().queue_touch_ended(p);
    frames(1);
  }
  engine::NodePtr node;
  std::vector<std::string> log;
};

TEST_F(Buttons, AReleaseInsideClicksAndOneOutsideOnlyShowsItReleased) {
  auto button = make();
  press({120, 120});
  EXPECT_TRUE(button->pressed());
  // Ten frames at sixty a second last about 0.17 seconds, longer than the 0.1 of the look, so the
  // scale change has ended.
  frames(10);
  EXPECT_FLOAT_EQ(node->scale_x(), 0.9f);
  release({130, 130});
  EXPECT_EQ(log, (std::vector<std::string>{"press", "click"}));
  frames(10);
  EXPECT_FLOAT_EQ(node->scale_x(), 1.0f);

  log.clear();
  press({120, 120});
  release({500, 500});
  frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"press"})) << "released outside: no click";
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(node->scale_x(), 1.0f);
}

TEST_F(Buttons, ATouchOutsideOrOnTheRightAndTopEdgesIsNotClaimed) {
  auto below = box(0, 0, 960, 540);
  scene->add_child(below, 0);
  std::vector<std::string> under;
  auto l = engine::TouchListener::create();
  // Returning true claims the touch. This node lies at order 0 under the button's 1, so it hears a
  // touch only when the button has declined it.
  l->on_began = [&](const engine::Touch&, engine::Node*) {
    under.push_back("below");
    return true;
  };
  engine::EventDispatcher::instance().add_listener(l, below.get());
  // No scale change: every case meets the button at its full size.
  auto button = make({1.0f, 1.0f, 0.1f, ""});
  struct Case {
    Vec2 at;
    bool claimed;
  };
  // The left and bottom edges belong to the button, the right and top ones do not: x = 100 is
  // inside and x = 180 outside, y = 139 inside and y = 140 outside. Buttons side by side thus
  // never share a point.
  const Case cases[] = {{{100, 100}, true},
                        {{179, 139}, true},
                        {{180, 120}, false},
                        {{120, 140}, false},
                        {{99, 120}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    log.clear();
    under.clear();
    press(c.at);
    release(c.at);
    EXPECT_EQ(!log.empty(), c.claimed);
    EXPECT_EQ(under.empty(), c.claimed) << "an unclaimed touch goes on below";
  }
  // A button shrunk to nothing covers no point.
  node->set_scale(0);
  log.clear();
  press({100, 100});
  release({100, 100});
  EXPECT_TRUE(log.empty());
}

TEST_F(Buttons, ADisabledButtonClaimsNothingAndAPressEndingDisabledDoesNotClick) {
  auto button = make();
  bool on = false;
  // The button asks this function at each use instead of storing an answer, so changing `on` takes
  // effect between a press and its release.
  button->enabled = [&on] { return on; };
  press({120, 120});
  release({120, 120});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(node->number_of_running_actions(), 0u) << "no pressed look";

  on = true;
  press({120, 120});
  // The press was accepted while enabled; the release asks again, so the click is dropped but the
  // scale still goes back.
  on = false;
  release({120, 120});
  frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"press"}));
  EXPECT_FLOAT_EQ(node->scale_x(), 1.0f) << "shown released all the same";
}

TEST_F(Buttons, NoScaleChangeKeepsTheNodesOwnActionsAndAPressStopsOnlyItsOwn) {
  // With equal normal and pressed scales there is nothing to animate, so a press starts no action
  // on the node.
  auto still = make({0.8f, 0.8f, 0.1f, ""});
  node->set_scale(0.8f);
  press({110, 110});
  EXPECT_EQ(node->number_of_running_actions(), 0u);
  release({110, 110});
  EXPECT_FLOAT_EQ(node->scale_x(), 0.8f);
  still.reset();

  auto button = make({0.75f, 0.7f, 0.1f, ""});
  node->set_scale(0.75f);
  node->run_action(engine::act::move_to(1.0f, {300, 300}));
  press({110, 110});
  release({110, 110});
  // This second press comes while the scale change of the release is still running. It must
  // replace that change and leave the move alone, hence two actions and not three or one.
  press({110, 110});
  EXPECT_EQ(node->number_of_running_actions(), 2u) << "the slide and one scale change";
  release({110, 110});
  frames(10);
  EXPECT_FLOAT_EQ(node->scale_x(), 0.75f);
}

TEST_F(Buttons, ACancelledTouchOnlyRestoresTheLookAndTheKeyboardTapsThroughTheButton) {
  auto button = make();
  press({120, 120});
  engine::Director::instance().queue_touch_cancelled({120, 120});
  frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"press"}));
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(node->scale_x(), 1.0f);

  log.clear();
  // The tap presses and releases within this one call, so both hooks have run without a frame in
  // between.
  EXPECT_TRUE(engine::EventDispatcher::instance().tap_node(node.get()));
  EXPECT_EQ(log, (std::vector<std::string>{"press", "click"}));
}

TEST_F(Buttons, ADroppedTouchClicksNothingAndTheNextOneDoes) {
  auto button = make();
  press({120, 120});
  // The button forgets the touch while the finger is still down, so the release that follows finds
  // nothing to finish.
  button->drop_touch();
  EXPECT_FALSE(button->pressed());
  release({120, 120});
  frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"press"})) << "dropped: the release clicks nothing";
  EXPECT_FLOAT_EQ(node->scale_x(), 1.0f);

  log.clear();
  press({120, 120});
  release({120, 120});
  EXPECT_EQ(log, (std::vector<std::string>{"press", "click"}));
}

TEST_F(Buttons, ATouchAreaReplacesTheNodesOwnAndATouchLetThroughGoesOnBelow) {
  auto below = box(0, 0, 960, 540);
  scene->add_child(below, 0);
  int under = 0;
  auto l = engine::TouchListener::create();
  l->on_began = [&](const engine::Touch&, engine::Node*) {
    ++under;
    return true;
  };
  engine::EventDispatcher::instance().add_listener(l, below.get());
  auto button = make({1.0f, 1.0f, 0.1f, ""});
  // Twice the node's width to the right of its left edge, down to its bottom, no top.
  button->set_touch_area(engine::Rect(0, 0, 160, 1000));
  // The button still reacts to the touch but no longer keeps it from the nodes below.
  button->let_touches_through();
  struct Case {
    Vec2 at;
    bool clicked;
  };
  // The area is measured from the node's corner at (100, 100), so it covers x from 100 up to but
  // not including 260 and y from 100 upwards. (120, 500) clicks although it is far above the node
  // itself.
  const Case cases[] = {{{250, 120}, true}, {{120, 500}, true}, {{260, 120}, false},
                        {{99, 120}, false}, {{120, 99}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    log.clear();
    under = 0;
    press(c.at);
    release(c.at);
    // A click leaves two entries, press and click; a touch outside the area leaves none.
    EXPECT_EQ(log.size() == 2, c.clicked);
    EXPECT_EQ(under, 1) << "the touch reaches below either way";
  }
}

TEST_F(Buttons, GoingAwayTakesItsListener) {
  auto button = make();
  // The node stays alive through the fixture, so the listener would remain on it if the button did
  // not remove it when destroyed.
  EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(node.get()), 1u);
  button.reset();
  EXPECT_EQ(engine::EventDispatcher::instance().listener_count_for_target(node.get()), 0u);
}

}  // namespace
