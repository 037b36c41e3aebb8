/*
 * Checks how touches, key events and wheel turns travel from the Director's queue through
 * EventDispatcher to the listeners attached to nodes. A test builds nodes, attaches listeners that
 * write to a shared log, queues input and runs frames, which is when queued input is acted on.
 * Comparing the whole log checks the order of the calls and also that nothing else was called. The
 * tap_node tests skip the queue: that call delivers a began and an ended at once, without a frame.
 */
#include "engine/touch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

using engine::EventDispatcher;
using engine::KeyCode;
using engine::Node;
using engine::NodePtr;
using engine::Touch;
using engine::TouchListener;
using engine::TouchListenerPtr;
using engine::Vec2;
using engine_test::EngineFixture;

class Touches : public EngineFixture {
 protected:
  // A listener on `node` that logs "name:phase" and claims touches inside the node's own rectangle.
  TouchListenerPtr listen(Node* node, const std::string& name, bool swallow = true) {
    // The caller may drop the returned pointer, as many tests do: the dispatcher keeps an attached
    // listener alive.
    auto l = TouchListener::create();
    l->set_swallow_touches(swallow);
    l->on_began = [this, name](const Touch& t, Node* target) {
      // Measured in the target's own space, so the same test works for a node under a moved
      // parent. The edges count as inside: a 50 wide node accepts x from 0 to 50.
      const Vec2 p = target->convert_to_node_space(t.location);
      const auto s = target->content_size();
      const bool inside = p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
      // A refusal is logged too, as ":asked", so the log shows who was reached and not just who
      // claimed. A listener that the search never came to leaves no entry.
      log.push_back(name + (inside ? ":began" : ":asked"));
      return inside;
    };
    l->on_moved = [this, name](const Touch&, Node*) { log.push_back(name + ":moved"); };
    l->on_ended = [this, name](const Touch&, Node*) { log.push_back(name + ":ended"); };
    l->on_cancelled = [this, name](const Touch&, Node*) { log.push_back(name + ":cancelled"); };
    EventDispatcher::instance().add_listener(l, node);
    return l;
  }
  // The position is relative to the parent, and z orders the node among its siblings. The parent
  // holds the node as well, so a test must both remove it and drop its own pointer to destroy it.
  NodePtr add(Node& parent, float x, float y, float w, float h, int z = 0) {
    auto n = box(x, y, w, h);
    parent.add_child(n, z);
    return n;
  }
  // Press and release get a frame each. Tests that need several events within one frame queue them
  // directly instead.
  void tap(Vec2 p) {
    auto& d = engine::Director::instance();
    d.queue_touch_began(p);
    frames(1);
    d.queue_touch_ended(p);
    frames(1);
  }
  std::vector<std::string> log;
  // A member so that a handler built before this listener exists can still reach it when the touch
  // arrives.
  TouchListenerPtr c_listener;
};

TEST_F(Touches, NodeDrawnOnTopIsAskedFirst) {
  auto low = add(*scene, 0, 0, 100, 100, 0);
  auto high = add(*scene, 0, 0, 100, 100, 5);
  auto later_same_z = add(*scene, 0, 0, 100, 100, 0);
  auto under_parent = add(*high, 0, 0, 100, 100, -1);
  auto over_parent = add(*high, 0, 0, 100, 100, 1);
  // The listeners are attached in an order unlike the expected one, so a search in order of
  // attachment would fail the test.
  for (auto [n, name] : {std::pair{low.get(), "low"},
                         {high.get(), "high"},
                         {later_same_z.get(), "later"},
                         {under_parent.get(), "under"},
                         {over_parent.get(), "over"}}) {
    // Without swallowing, each claim lets the search go on, so one tap reveals the full order.
    listen(n, name, false);
  }
  tap({50, 50});
  // A child with z 1 comes before its parent and one with z -1 after it, but both before the
  // parent's lower siblings. At equal z the node added later is on top, so "later" precedes "low".
  // The releases follow the same order.
  EXPECT_EQ(log, (std::vector<std::string>{"over:began", "high:began", "under:began", "later:began",
                                           "low:began", "over:ended", "high:ended", "under:ended",
                                           "later:ended", "low:ended"}));
}

TEST_F(Touches, SwallowingClaimEndsTheSearchAndRefusalsPassItOn) {
  auto board = add(*scene, 0, 0, 960, 540, 0);
  auto tile = add(*board, 100, 100, 50, 50, 1);
  auto button = add(*scene, 400, 400, 50, 50, 2);
  listen(board.get(), "board");
  listen(tile.get(), "tile");
  listen(button.get(), "button");
  // The button covers 400 to 450 and refuses. The tile covers 100 to 150, claims and swallows, so
  // the board beneath is never asked.
  tap({120, 120});
  EXPECT_EQ(log, (std::vector<std::string>{"button:asked", "tile:began", "tile:ended"}));
  log.clear();
  // Now the tile refuses as well, and the touch falls through to the board, which covers 960 by
  // 540.
  tap({300, 300});
  EXPECT_EQ(log,
            (std::vector<std::string>{"button:asked", "tile:asked", "board:began", "board:ended"}));
}

TEST_F(Touches, MovesGoToEveryClaimerWithLocationsAndDelta) {
  auto under = add(*scene, 0, 0, 500, 500, 0);
  auto over = add(*scene, 0, 0, 500, 500, 1);
  std::vector<Touch> seen;
  // Left at its default, this listener does not swallow, which is why the node underneath receives
  // the whole touch too.
  auto l = TouchListener::create();
  l->on_began = [&](const Touch& t, Node*) {
    seen.push_back(t);
    return true;
  };
  l->on_moved = [&](const Touch& t, Node*) { seen.push_back(t); };
  l->on_ended = [&](const Touch& t, Node*) { seen.push_back(t); };
  EventDispatcher::instance().add_listener(l, over.get());
  listen(under.get(), "under");
  auto& d = engine::Director::instance();
  d.queue_touch_began({10, 10});
  d.queue_touch_moved({15, 12});
  d.queue_touch_moved({25, 22});
  d.queue_touch_ended({30, 30});
  // All four events are delivered in this one frame, without the two moves being merged.
  frames(1);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].location, (Vec2{25, 22}));
  EXPECT_EQ(seen[2].previous_location, (Vec2{15, 12}));
  // The delta is measured from the previous event, not from the start: 25 - 15 and 22 - 12 give
  // 10, 10. The start location stays at 10, 10 until the release.
  EXPECT_EQ(seen[2].delta(), (Vec2{10, 10}));
  EXPECT_EQ(seen[3].start_location, (Vec2{10, 10}));
  EXPECT_EQ(log,
            (std::vector<std::string>{"under:began", "under:moved", "under:moved", "under:ended"}));
}

TEST_F(Touches, NodesOffTheRunningSceneOrHiddenGetNothing) {
  auto detached = box(0, 0, 100, 100);
  auto other_scene = engine::Scene::create();
  auto in_other = add(*other_scene, 0, 0, 100, 100);
  auto hidden = add(*scene, 0, 0, 100, 100, 3);
  hidden->set_visible(false);
  auto hidden_parent = add(*scene, 0, 0, 100, 100, 2);
  hidden_parent->set_visible(false);
  auto child_of_hidden = add(*hidden_parent, 0, 0, 100, 100);
  auto disabled = add(*scene, 0, 0, 100, 100, 1);
  listen(detached.get(), "detached");
  listen(in_other.get(), "other");
  listen(hidden.get(), "hidden");
  listen(child_of_hidden.get(), "child");
  listen(disabled.get(), "disabled")->set_enabled(false);
  // Every node here would contain this point if asked, so the empty log proves that none was even
  // asked.
  tap({50, 50});
  EXPECT_TRUE(log.empty());
}

TEST_F(Touches, ChangesMadeInsideAHandlerAreSafe) {
  auto a = add(*scene, 0, 0, 100, 100, 3);
  auto b = add(*scene, 0, 0, 100, 100, 2);
  auto c = add(*scene, 0, 0, 100, 100, 1);
  auto l = TouchListener::create();
  l->on_began = [&](const Touch&, Node*) {
    log.push_back("a:began");
    // A new listener waits for the next touch; b is destroyed; c's listener goes.
    listen(a.get(), "a2", false);
    // The scene and this test's pointer are the owners, so b is destroyed while its listener is
    // still waiting its turn in the running search.
    b->remove_from_parent();
    b.reset();
    EventDispatcher::instance().remove_listener(c_listener.get());
    // Refusing keeps the search going. If b, c or the new a2 were still reached by this touch,
    // they would show up in the log.
    return false;
  };
  EventDispatcher::instance().add_listener(l, a.get());
  listen(b.get(), "b", false);
  c_listener = listen(c.get(), "c", false);
  tap({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"a:began"}));
  log.clear();
  EventDispatcher::instance().remove_listener(l.get());
  tap({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"a2:began", "a2:ended"}));
}

TEST_F(Touches, HandlerRemovingItsOwnNodeMidTouch) {
  auto tile = add(*scene, 0, 0, 100, 100);
  std::weak_ptr<Node> watch = tile;
  auto l = TouchListener::create();
  l->on_began = [](const Touch&, Node*) { return true; };
  l->on_moved = [](const Touch&, Node* n) {
    // The scene holds the last reference outside the dispatcher, since the test drops its own. The
    // call on the next line therefore needs the dispatcher to keep the node alive until the
    // handler returns.
    n->remove_from_parent();
    n->set_position(1, 1);
  };
  l->on_ended = [&](const Touch&, Node*) { log.push_back("ended"); };
  EventDispatcher::instance().add_listener(l, tile.get());
  tile.reset();
  auto& d = engine::Director::instance();
  d.queue_touch_began({5, 5});
  d.queue_touch_moved({6, 6});
  d.queue_touch_ended({7, 7});
  frames(1);
  // The node is released once the frame is over, and the queued release finds no one to go to,
  // although the touch had been claimed.
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(log.empty());
}

TEST_F(Touches, DestroyedNodeTakesItsListenersAlong) {
  auto n = add(*scene, 0, 0, 10, 10);
  Node* raw = n.get();
  listen(raw, "n");
  EventDispatcher::instance().add_listener(engine::KeyListener::create(), raw);
  EXPECT_EQ(EventDispatcher::instance().listener_count_for_target(raw), 2u);
  n->remove_from_parent();
  n.reset();
  // raw dangles by now. It serves only to look up the count and must not be dereferenced.
  EXPECT_EQ(EventDispatcher::instance().listener_count_for_target(raw), 0u);
}

TEST_F(Touches, CloneCopiesCallBacksAndSwallowAndAttachesSeparately) {
  auto a = add(*scene, 0, 0, 100, 100, 1);
  auto b = add(*scene, 200, 0, 100, 100, 2);
  auto first = listen(a.get(), "x", false);
  auto copy = first->clone();
  EXPECT_FALSE(copy->swallow_touches());
  // One listener, one node: attaching it again is refused; the clone attaches fine.
  EventDispatcher::instance().add_listener(first, b.get());
  EventDispatcher::instance().add_listener(copy, b.get());
  EXPECT_EQ(EventDispatcher::instance().listener_count_for_target(b.get()), 1u);
  tap({250, 50});
  // b is on top, so the clone logs the began. It does not swallow, so the original on a is asked
  // and refuses, as 250 lies outside 0 to 100. The copied callback measures the target it is
  // handed, which is why it works for b.
  EXPECT_EQ(log, (std::vector<std::string>{"x:began", "x:asked", "x:ended"}));
}

TEST_F(Touches, NewTouchCancelsTheOneInFlight) {
  auto n = add(*scene, 0, 0, 100, 100);
  listen(n.get(), "n");
  auto& d = engine::Director::instance();
  d.queue_touch_began({5, 5});
  d.queue_touch_began({6, 6});
  d.queue_touch_ended({6, 6});
  frames(1);
  // The second press arrives with no release before it. The first touch is closed with a cancel
  // before the new one begins, so a listener never holds two at once.
  EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:cancelled", "n:began", "n:ended"}));
}

TEST_F(Touches, KeyReleasesReachEveryKeyListenerOnTheRunningScene) {
  auto menu = add(*scene, 0, 0, 10, 10, 0);
  auto overlay = add(*scene, 0, 0, 10, 10, 2);
  overlay->set_visible(false);
  auto off_stage = box(0, 0, 10, 10);
  for (auto [n, name] :
       {std::pair{menu.get(), "menu"}, {overlay.get(), "overlay"}, {off_stage.get(), "off"}}) {
    auto k = engine::KeyListener::create();
    // The name is copied into the lambda under an initializer because a structured binding cannot
    // be captured directly before C++20.
    k->on_key_released = [this, name = std::string(name)](KeyCode key, Node*) {
      log.push_back(name + (key == KeyCode::Back ? ":back" : ":other"));
    };
    EventDispatcher::instance().add_listener(k, n);
  }
  engine::Director::instance().queue_key_released(KeyCode::Back);
  frames(1);
  // Unlike touches, keys also reach a hidden node. Being on the running scene is what counts, and
  // the higher z still comes first.
  EXPECT_EQ(log, (std::vector<std::string>{"overlay:back", "menu:back"}));
}

TEST_F(Touches, KeyPressesAndReleasesReachTheirOwnHandlers) {
  auto n = add(*scene, 0, 0, 10, 10);
  auto k = engine::KeyListener::create();
  k->on_key_pressed = [this](KeyCode key, Node*) {
    log.push_back("pressed " + std::string(engine::key_name(key)));
  };
  k->on_key_released = [this](KeyCode key, Node*) {
    log.push_back("released " + std::string(engine::key_name(key)));
  };
  EventDispatcher::instance().add_listener(k, n.get());
  auto& d = engine::Director::instance();
  d.queue_key_pressed(KeyCode::Q);
  frames(1);
  d.queue_key_released(KeyCode::Back);
  frames(1);
  // The engine's name for KeyCode::Back is "Escape".
  EXPECT_EQ(log, (std::vector<std::string>{"pressed Q", "released Escape"}));
}

TEST_F(Touches, WheelTurnsReachTheKeyListenersOfTheRunningSceneOnly) {
  auto shown = add(*scene, 0, 0, 10, 10, 0);
  auto off_stage = box(0, 0, 10, 10);
  for (auto [n, name] : {std::pair{shown.get(), "shown"}, {off_stage.get(), "off"}}) {
    auto k = engine::KeyListener::create();
    k->on_scrolled = [this, name = std::string(name)](float lines, Node*) {
      log.push_back(name + ":" + std::to_string(static_cast<int>(lines)));
    };
    EventDispatcher::instance().add_listener(k, n);
  }
  // A listener without a wheel handler is passed over.
  EventDispatcher::instance().add_listener(engine::KeyListener::create(), shown.get());
  auto& d = engine::Director::instance();
  d.queue_scrolled(2);
  d.queue_scrolled(-1);
  frames(1);
  // Two turns in one frame stay separate calls and are not summed to 1.
  EXPECT_EQ(log, (std::vector<std::string>{"shown:2", "shown:-1"}));
}

// A typed key has its frame to itself: what it sets moving moves before the next input acts.
TEST_F(Touches, EachKeyPressTakesAFrameOfItsOwn) {
  auto n = add(*scene, 0, 0, 100, 100);
  listen(n.get(), "n");
  auto k = engine::KeyListener::create();
  k->on_key_pressed = [this](KeyCode key, Node*) {
    log.push_back(std::string(engine::key_name(key)));
  };
  k->on_key_released = [this](KeyCode, Node*) { log.push_back("back"); };
  EventDispatcher::instance().add_listener(k, n.get());
  auto& d = engine::Director::instance();
  d.queue_touch_began({5, 5});
  d.queue_key_pressed(KeyCode::A);
  d.queue_key_pressed(KeyCode::B);
  d.queue_touch_ended({5, 5});
  d.queue_key_released(KeyCode::Back);
  d.queue_key_pressed(KeyCode::C);
  // Each inner list is one frame. A press waits for the next frame if anything came before it, and
  // ends its own frame. A key release has no such rule, so it shares the fourth frame with the
  // touch's end. The empty last list shows that nothing is left over.
  const std::vector<std::vector<std::string>> per_frame = {{"n:began"},         {"A"}, {"B"},
                                                           {"n:ended", "back"}, {"C"}, {}};
  for (const auto& expected : per_frame) {
    log.clear();
    frames(1);
    EXPECT_EQ(log, expected);
  }
}

TEST_F(Touches, TapNodeGoesToThatNodesListenersOnly) {
  // A tile under a swallowing cover: a tap at the tile's place would go to the cover.
  auto tile = add(*scene, 40, 40, 20, 20, 0);
  auto cover = add(*scene, 0, 0, 100, 100, 5);
  listen(cover.get(), "cover");
  listen(tile.get(), "tile");
  auto second = TouchListener::create();
  second->on_began = [this](const Touch& t, Node* target) {
    // The tap lands on the node's centre, in world space.
    log.push_back("second at " + std::to_string(static_cast<int>(t.location.x)) + "," +
                  std::to_string(static_cast<int>(t.location.y)));
    return target != nullptr;
  };
  second->on_ended = [this](const Touch&, Node*) { log.push_back("second:ended"); };
  EventDispatcher::instance().add_listener(second, tile.get());
  EXPECT_TRUE(EventDispatcher::instance().tap_node(tile.get()));
  // The first listener swallows, so the second is never asked.
  EXPECT_EQ(log, (std::vector<std::string>{"tile:began", "tile:ended"}));

  log.clear();
  second->set_swallow_touches(false);
  // A listener belongs to one node at a time, so it must be detached before it is attached again.
  // This also drops the swallowing listener that kept it from being asked.
  EventDispatcher::instance().remove_listeners_for_target(tile.get());
  EventDispatcher::instance().add_listener(second, tile.get());
  EXPECT_TRUE(EventDispatcher::instance().tap_node(tile.get()));
  // The tile starts at 40 and is 20 wide, so its centre is 40 + 20 / 2 = 50 on both axes.
  EXPECT_EQ(log, (std::vector<std::string>{"second at 50,50", "second:ended"}));
}

TEST_F(Touches, TapNodeDoesNothingWhereATapCouldNotReach) {
  struct Case {
    const char* name;
    std::function<void(Node& tile, TouchListener& listener)> setup;
  };
  const Case cases[] = {
      {"hidden", [](Node& tile, TouchListener&) { tile.set_visible(false); }},
      {"hidden parent", [](Node& tile, TouchListener&) { tile.parent()->set_visible(false); }},
      {"disabled listener", [](Node&, TouchListener& l) { l.set_enabled(false); }},
      {"off the stage", [](Node& tile, TouchListener&) { tile.remove_from_parent(); }},
      {"parked off screen", [](Node& tile, TouchListener&) { tile.set_position(-1000, -1000); }},
      {"a touch in flight",
       [this](Node&, TouchListener&) {
         // The tile lies far from this point and refuses, so even a press nobody claimed blocks
         // tap_node until it is released.
         engine::Director::instance().queue_touch_began({900, 900});
         frames(1);
       }},
      {"a fade",
       [](Node&, TouchListener&) {
         // No frame runs between this call and tap_node, so a scene change that has only just been
         // requested is enough to refuse the tap.
         engine::Director::instance().replace_scene(engine::Scene::create(), 1.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh dispatcher, director and scene, or the unfinished touch or
    // fade of one case would make the next pass for the wrong reason.
    EventDispatcher::instance().reset();
    engine::Director::instance().reset();
    scene = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene);
    // The tile gets a parent other than the scene, which the hidden parent case hides.
    auto layer = add(*scene, 0, 0, 1000, 1000);
    auto tile = add(*layer, 40, 40, 20, 20);
    auto l = listen(tile.get(), "tile");
    log.clear();
    NodePtr keep = tile;
    c.setup(*tile, *l);
    // Cleared again because a setup can log by itself: the touch in flight leaves a "tile:asked".
    log.clear();
    EXPECT_FALSE(EventDispatcher::instance().tap_node(tile.get()));
    EXPECT_EQ(log, std::vector<std::string>{});
  }
}

}  // namespace
