// Scheduled steps: catch-up of short intervals, delays, repeats and unscheduling.
#include <gtest/gtest.h>

#include <vector>

#include "engine/action.h"
#include "engine_fixture.h"

namespace {

using engine::Node;
using engine::NodePtr;
using engine_test::kFrame;

// The fixture's node is already on stage, so its steps run from the next frames() call. Sixty
// default frames make one second; a second argument to frames() sets another frame time.
class Steps : public engine_test::NodeOnStageFixture {};

struct CatchUpCase {
  float interval;
  int min_per_frame, max_per_frame;
  int per_second;
};

TEST_F(Steps, ShortIntervalsCatchUpToRealTime) {
  // A frame lasts 16.67 ms, so a 0.01 s step is due 1.67 times a frame and must alternate between
  // one and two calls. A 0.05 s step is due every third frame.
  const CatchUpCase cases[] = {
      {0.01f, 1, 2, 100},      // the game clock
      {0.001f, 16, 17, 1000},  // the score roll-up
      {0.05f, 0, 1, 20},       // tile drop-in
      {0.2f, 0, 1, 5},         // word-supply upkeep
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    int fired = 0;
    float dt_seen = 0;
    node->schedule(
        "clock", [&](float dt) { ++fired, dt_seen = dt; }, c.interval);
    int total = 0;
    for (int frame = 0; frame < 60; ++frame) {
      fired = 0;
      frames(1);
      EXPECT_GE(fired, c.min_per_frame);
      EXPECT_LE(fired, c.max_per_frame);
      total += fired;
    }
    // The exact total shows that leftover time carries over to the next frame: one call per frame
    // would give 60 instead of 100 for the first case.
    EXPECT_EQ(total, c.per_second);
    // A catch-up call receives the interval, not the frame time.
    EXPECT_FLOAT_EQ(dt_seen, c.interval);
    node->unschedule("clock");
  }
}

TEST_F(Steps, CatchUpHoldsOverAMinuteOfFrames) {
  int fired = 0;
  node->schedule(
      "clock", [&](float) { ++fired; }, 0.01f);
  frames(3600);
  // 3600 frames are 60 s, or 6000 steps; one step either way is allowed for float rounding.
  EXPECT_NEAR(fired, 6000, 1);
}

TEST_F(Steps, IntervalZeroFiresOnceAFrameWithTheFrameTime) {
  std::vector<float> seen;
  node->schedule("update", [&](float dt) { seen.push_back(dt); });
  frames(2);
  // A long frame still gives one call, which gets the whole 0.5 s.
  frames(1, 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{kFrame, kFrame, 0.5f}));
}

TEST_F(Steps, RepeatCountAndDelay) {
  std::vector<uint64_t> fired_on;
  auto& director = engine::Director::instance();
  // First after 0.5 s, then every 0.25 s, three times in all.
  node->schedule(
      "x", [&](float) { fired_on.push_back(director.frame_count()); }, 0.25f, 2, 0.5f);
  frames(120);
  // 0.5 s is frame 30 and 0.25 s is 15 frames. The repeat count of 2 comes on top of the first
  // call; running on to frame 120 would expose a fourth call at 75.
  EXPECT_EQ(fired_on, (std::vector<uint64_t>{30, 45, 60}));
  EXPECT_FALSE(node->is_scheduled("x"));
}

TEST_F(Steps, OnceAfterADelay) {
  std::vector<uint64_t> fired_on;
  auto& director = engine::Director::instance();
  node->schedule_once(
      "reset colour", [&](float) { fired_on.push_back(director.frame_count()); }, 1.0f);
  node->schedule_once(
      "soon", [&](float) { fired_on.push_back(1000 + director.frame_count()); }, 0);
  frames(120);
  // The added 1000 marks which call-back fired: the zero delay fires on frame 1, the one-second
  // delay on frame 60.
  EXPECT_EQ(fired_on, (std::vector<uint64_t>{1001, 60}));
  EXPECT_FALSE(node->is_scheduled("reset colour"));
}

TEST_F(Steps, UnschedulingInsideTheStepStopsTheRestOfTheFrame) {
  int fired = 0;
  node->schedule(
      "roll",
      [&](float) {
        // About 16 calls are due in the first frame, so the count stays at 5 only if unscheduling
        // also breaks off the catch-up under way.
        if (++fired == 5) node->unschedule("roll");
      },
      0.001f);
  frames(3);
  EXPECT_EQ(fired, 5);
  EXPECT_FALSE(node->is_scheduled("roll"));
}

TEST_F(Steps, UnscheduleAllAndRemovalFromInsideAStep) {
  int a = 0, b = 0, c = 0;
  auto other = Node::create();
  scene->add_child(other);
  node->schedule(
      "a",
      [&](float) {
        ++a;
        node->unschedule_all();
        // The call-back still uses a capture after its own schedule was dropped, so the scheduler
        // has to keep a running call-back alive until it returns.
        other->remove_from_parent();
      },
      0.001f);
  node->schedule(
      "b", [&](float) { ++b; }, 0.001f);
  other->schedule("c", [&](float) { ++c; });
  frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // The other node comes later in the scene and left it during this frame, so even its first step
  // must not run.
  EXPECT_EQ(c, 0);
}

TEST_F(Steps, StepRemovingItsOwnNodeStaysSafe) {
  // A weak pointer observes the node without keeping it alive.
  std::weak_ptr<Node> watch = node;
  int fired = 0;
  node->schedule(
      "gone", [&fired](float) { ++fired; }, 0.001f);
  node->schedule(
      "remover",
      [this](float) {
        node->remove_from_parent();
        // This drops the test's own reference while the node's step is still running.
        node.reset();
      },
      0.001f);
  frames(2);
  EXPECT_TRUE(watch.expired());
  // "gone" ran first in its frame; its node left the stage before it could fire again.
  EXPECT_GE(fired, 16);
  EXPECT_LE(fired, 17);
}

TEST_F(Steps, ReschedulingAKeyReplacesIt) {
  int old_calls = 0, new_calls = 0;
  node->schedule(
      "k",
      [&](float) {
        ++old_calls;
        node->schedule(
            "k", [&](float) { ++new_calls; }, 0.1f);
      },
      0.001f);
  frames(1);
  EXPECT_EQ(old_calls, 1);
  frames(59);
  EXPECT_EQ(old_calls, 1);
  // The new 0.1 s step begins during the first frame; the remaining 59 frames last 0.98 s, which
  // gives 9 calls, or 10 if that first frame counts.
  EXPECT_GE(new_calls, 9);
  EXPECT_LE(new_calls, 10);
}

TEST_F(Steps, StepsSetUpOffStageStartWhenTheNodeEntersAndPauseWhenItLeaves) {
  auto later = Node::create();
  int fired = 0;
  later->schedule(
      "t", [&](float) { ++fired; }, 0.01f);
  frames(30);
  EXPECT_EQ(fired, 0);
  scene->add_child(later);
  frames(30);
  EXPECT_EQ(fired, 50);
  // Passing false keeps the steps for a later return. The time spent off stage is not caught up:
  // 30 frames add 50 calls again after re-entry.
  later->remove_from_parent(false);
  frames(30);
  EXPECT_EQ(fired, 50);
  scene->add_child(later);
  frames(30);
  EXPECT_EQ(fired, 100);
}

TEST_F(Steps, ActionsOfAFrameRunBeforeItsSteps) {
  std::vector<std::string> order;
  node->schedule("step", [&](float) { order.push_back("step"); });
  node->run_action(engine::act::call([&](Node*) { order.push_back("action"); }));
  frames(1);
  // The step was set up first, so the order comes from the frame's phases and not from
  // registration.
  EXPECT_EQ(order, (std::vector<std::string>{"action", "step"}));
}

// What a call-back starts on other nodes begins on the next frame, whether those nodes are
// walked before or after the node whose call-back it is (a shuffle moving all tiles at once must
// not leave some a frame behind).
TEST_F(Steps, WhatACallBackStartsWaitsForTheNextFrameOnEveryNode) {
  struct Case {
    const char* what;
    bool from_step;
  };
  const Case cases[] = {{"started by an action call-back", false}, {"started by a step", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto before = Node::create(), after = Node::create();
    // Both have work already, so both are walked this frame: one before the starter, one after.
    for (const auto& n : {before, after}) n->run_action(engine::act::delay(10));
    // Taking the node out and adding it again places it between the other two in the scene's child
    // order, and so in the walk.
    node->remove_from_parent(false);
    scene->add_child(before);
    scene->add_child(node);
    scene->add_child(after);
    std::vector<int> ticks(2, 0);
    auto start_all = [&] {
      int i = 0;
      for (const auto& n : {before, after}) {
        n->run_action(engine::act::move_to(1, {60, 0}));
        // The index is captured by value because it changes on the next pass and is gone when the
        // step fires.
        n->schedule(
            "tick", [&ticks, i](float) { ++ticks[i]; }, 0.01f);
        ++i;
      }
    };
    if (c.from_step) {
      node->schedule_once(
          "start", [&](float) { start_all(); }, 0);
    } else {
      node->run_action(engine::act::call([&](Node*) { start_all(); }));
    }
    frames(1);
    EXPECT_EQ(before->position().x, 0);
    EXPECT_EQ(after->position().x, 0);
    EXPECT_EQ(ticks, (std::vector<int>{0, 0}));
    frames(1);
    // 60 units in one second is one unit a frame, so both nodes have had exactly one frame of
    // movement.
    EXPECT_FLOAT_EQ(before->position().x, 1);
    EXPECT_FLOAT_EQ(after->position().x, 1);
    EXPECT_EQ(ticks[0], ticks[1]);
    // The steps hold a reference to ticks, so both nodes leave before that vector goes out of
    // scope.
    before->remove_from_parent();
    after->remove_from_parent();
  }
}

}  // namespace
