/*
 * Checks how actions change a node as time passes, down to the frame on which each one ends. The
 * tests start actions on a node, advance the stage with frames(), and then read the node's state.
 * A frame lasts a sixtieth of a second unless a test passes its own length, and the expected
 * values follow from that. Later tests change the node tree or the running actions from inside a
 * call-back, where lifetime and order matter most.
 */
#include "engine/action.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"

namespace {

using engine::Node;
using engine::NodePtr;
using engine::Vec2;
namespace act = engine::act;

// The fixture supplies the scene, a node already on it, and frames(), which moves time forward.
class Actions : public engine_test::NodeOnStageFixture {};

// One row of the timing table. The state to check is folded into a single float by read, so that
// one loop can test moves, scales, fades and turns alike.
struct TimedCase {
  const char* name;
  std::function<void(Node&)> prepare;
  std::function<engine::ActionPtr()> make;
  std::function<float(const Node&)> read;
  float at_half, at_end;
};

TEST_F(Actions, TimedActionsReachHalfwayAndTheirEndOnTime) {
  // In the case that scales x and y, x goes from 1 to 2 and y from 1 to 0. Halfway reads 1.5 * 10
  // + 0.5 = 15.5, and the end reads 2 * 10 + 0 = 20. In the backwards turn, 725 counts as 5 past
  // two full turns, so halfway to 0 reads 2.5.
  const TimedCase cases[] = {
      {"move to", [](Node& n) { n.set_position(0, 10); },
       [] {
         // The way from (0, 10) to (100, 30) passes (50, 20) at half time, so the sums are 70 and
         // 130.
         return act::move_to(0.5f, {100, 30});
       },
       [](const Node& n) { return n.position().x + n.position().y; }, 50 + 20, 100 + 30},
      {"move by", [](Node& n) { n.set_position(10, 0); },
       [] {
         return act::move_by(0.5f, {100, 0});
       },
       [](const Node& n) { return n.position().x; }, 60, 110},
      {"scale to", [](Node& n) { n.set_scale(1); }, [] { return act::scale_to(0.5f, 3); },
       [](const Node& n) { return n.scale_x() + n.scale_y(); }, 4, 6},
      {"scale to x and y", [](Node& n) { n.set_scale(1); },
       [] { return act::scale_to(0.5f, 2, 0); },
       [](const Node& n) { return n.scale_x() * 10 + n.scale_y(); }, 15.5f, 20},
      {"fade to", [](Node& n) { n.set_opacity(255); }, [] { return act::fade_to(0.5f, 55); },
       [](const Node& n) { return float(n.opacity()); }, 155, 55},
      {"rotate by", [](Node& n) { n.set_rotation(30); }, [] { return act::rotate_by(0.5f, 360); },
       [](const Node& n) { return n.rotation(); }, 210, 390},
      // The short way round: from 350 through 360 to 10, ending exactly on the asked angle.
      {"rotate to", [](Node& n) { n.set_rotation(350); }, [] { return act::rotate_to(0.5f, 10); },
       [](const Node& n) { return n.rotation(); }, 360, 10},
      {"rotate to, backwards", [](Node& n) { n.set_rotation(725); },
       [] { return act::rotate_to(0.5f, 0); }, [](const Node& n) { return n.rotation(); }, 2.5f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same node serves all cases, so each prepare sets the property its case reads, and each
    // case must end with no action left running.
    c.prepare(*node);
    node->run_action(c.make());
    // 15 frames are 0.25 s, half of the 0.5 s each case lasts.
    frames(15);
    EXPECT_NEAR(c.read(*node), c.at_half, 0.05f);
    // This makes 29 of 30 frames, so the action must still be running. The next frame ends it, and
    // the end value must then be met without the wider tolerance used at half time.
    frames(14);
    EXPECT_EQ(node->number_of_running_actions(), 1u);
    frames(1);
    EXPECT_FLOAT_EQ(c.read(*node), c.at_end);
    EXPECT_EQ(node->number_of_running_actions(), 0u);
  }
}

TEST_F(Actions, ZeroDurationTakesEffectOnTheFirstStep) {
  node->run_action(
      act::sequence({act::move_to(0, {40, 40}), act::scale_to(0, 2), act::fade_to(0, 0)}));
  // One frame is enough for all three, since an action without duration uses up no time and passes
  // the whole frame on.
  frames(1);
  EXPECT_EQ(node->position(), (Vec2{40, 40}));
  EXPECT_EQ(node->scale(), 2);
  EXPECT_EQ(node->opacity(), 0);
  EXPECT_EQ(node->number_of_running_actions(), 0u);
}

TEST_F(Actions, SequenceHandsTheRestOfTheFrameToItsNextAction) {
  node->run_action(act::sequence({act::delay(0.25f), act::move_to(0.5f, {100, 0})}));
  frames(1, 0.5f);
  // 0.25 s of the frame went to the delay, the other 0.25 s to the move.
  EXPECT_FLOAT_EQ(node->position().x, 50);
  // The move needs only 0.25 s of this frame to finish, and the time left over must not carry it
  // past 100.
  frames(1, 0.5f);
  EXPECT_FLOAT_EQ(node->position().x, 100);
}

TEST_F(Actions, LongFrameRunsAWholeSequenceAtOnce) {
  int calls = 0;
  node->run_action(
      act::sequence({act::move_to(0.1f, {10, 0}), act::call([&](Node* n) {
                       // The call-back sees the first move finished and the second not yet begun,
                       // although both belong to the same frame.
                       ++calls;
                       EXPECT_EQ(n->position().x, 10);
                     }),
                     act::move_to(0.1f, {20, 0}), act::call([&](Node*) { ++calls; })}));
  // The two moves need 0.2 s together, well within this single frame of 1 s.
  frames(1, 1.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(node->position().x, 20);
}

TEST_F(Actions, SpawnRunsSideBySideAndEndsWithItsLongestPart) {
  int done_at_frame = -1;
  node->run_action(act::sequence(
      {act::spawn({act::move_to(0.25f, {100, 0}), act::fade_to(0.5f, 0)}), act::call([&](Node*) {
         done_at_frame = static_cast<int>(engine::Director::instance().frame_count());
       })}));
  frames(1, 0.25f);
  EXPECT_FLOAT_EQ(node->position().x, 100);
  // Half of 255 is 127.5, so a tolerance of one accepts rounding either way.
  EXPECT_NEAR(node->opacity(), 128, 1);
  EXPECT_EQ(done_at_frame, -1);
  frames(1, 0.25f);
  EXPECT_EQ(node->opacity(), 0);
  // The call-back runs in the very frame in which the longer fade ends, not in the one after it.
  EXPECT_EQ(done_at_frame, 2);
}

TEST_F(Actions, RepeatForeverCarriesTheUnusedTimeIntoTheNextRound) {
  int rounds = 0;
  node->run_action(
      act::repeat_forever(act::sequence({act::delay(0.25f), act::call([&](Node*) { ++rounds; })})));
  // A frame of 1 s holds four rounds of 0.25 s.
  frames(1, 1.0f);
  EXPECT_EQ(rounds, 4);
  // This frame completes the fifth round and leaves 0.125 s over. The next frame's 0.125 s
  // completes the sixth, which works only if the remainder was kept. These lengths are exact in
  // binary, so rounding cannot shift a round.
  frames(1, 0.375f);
  frames(1, 0.125f);
  EXPECT_EQ(rounds, 6);
  EXPECT_EQ(node->number_of_running_actions(), 1u);
}

TEST_F(Actions, RepeatedSpinKeepsItsPace) {
  node->run_action(act::repeat_forever(act::rotate_by(1, 360)));
  frames(150);
  // 150 frames are 2.5 s, or 900 degrees, which is two full turns and 180.
  EXPECT_NEAR(std::fmod(node->rotation(), 360.0f), 180, 0.1);
}

// A round that takes no time would never use up the frame, so repeating it until the time ran out
// would not end. One round a frame is the rule that prevents this.
TEST_F(Actions, RepeatForeverOfAnInstantActionRunsOnceAFrame) {
  int calls = 0;
  node->run_action(act::repeat_forever(act::call([&](Node*) { ++calls; })));
  frames(3);
  EXPECT_EQ(calls, 3);
}

TEST_F(Actions, CallBackStoppingItsOwnNodesActionsEndsTheRestOfTheSequence) {
  node->set_position(5, 5);
  // This move would take a full second to reach 500. It is stopped after about 0.1 s, so x must
  // end strictly between its two ends.
  node->run_action(act::move_to(1, {500, 5}));
  node->run_action(
      act::sequence({act::delay(0.1f), act::call([](Node* n) { n->stop_all_actions(); }),
                     act::move_to(0, {-100, -100})}));
  frames(60);
  EXPECT_EQ(node->number_of_running_actions(), 0u);
  EXPECT_GT(node->position().x, 5);
  EXPECT_LT(node->position().x, 500);
  // The last step of the sequence would have set y to -100, so an unchanged y shows that it did
  // not run.
  EXPECT_EQ(node->position().y, 5);
}

TEST_F(Actions, CallBackMayStopItsNodeAndStartANewAction) {
  node->run_action(act::repeat_forever(act::sequence({act::delay(0.1f), act::call([](Node* n) {
                                                        n->stop_all_actions();
                                                        n->run_action(act::move_to(0, {7, 7}));
                                                      })})));
  // The delay ends on frame 6; the action started by the call-back runs from the next frame.
  frames(6);
  EXPECT_EQ(node->position(), (Vec2{0, 0}));
  frames(1);
  EXPECT_EQ(node->position(), (Vec2{7, 7}));
  // The repeat was stopped from inside its own round and must not come back, so nothing runs once
  // the new move is done.
  EXPECT_EQ(node->number_of_running_actions(), 0u);
}

TEST_F(Actions, CallBackRemovingItsOwnNodeKeepsItAliveUntilItReturns) {
  std::weak_ptr<Node> watch = node;
  bool after_removal_ran = false;
  node->run_action(act::sequence({act::call([&](Node* n) {
                                    n->remove_from_parent();
                                    // Still alive: the frame holds it until this call-back returns.
                                    EXPECT_FALSE(n->is_running());
                                    n->set_position(1, 1);
                                    after_removal_ran = true;
                                  }),
                                  act::move_to(0, {99, 99})}));
  // Drops the test's own reference. The scene then holds the node until the call-back removes it,
  // and the weak pointer shows when it is gone.
  node.reset();
  frames(1);
  EXPECT_TRUE(after_removal_ran);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(scene->child_count(), 0u);
}

TEST_F(Actions, CallBackRemovingItsParentAndOtherNodes) {
  auto parent = Node::create();
  scene->add_child(parent);
  auto child = Node::create();
  auto sibling = Node::create();
  parent->add_child(child);
  parent->add_child(sibling);
  sibling->run_action(act::move_to(1, {50, 50}));
  std::weak_ptr<Node> watch_child = child, watch_sibling = sibling;
  child->run_action(act::call([](Node* n) {
    // The parent leaves the scene first, then the child leaves the detached parent, all while the
    // child's own action is being run. The sibling has a running action too, which must go with
    // it.
    n->parent()->remove_from_parent();
    n->remove_from_parent();
  }));
  child.reset();
  sibling.reset();
  parent.reset();
  frames(2);
  EXPECT_TRUE(watch_child.expired());
  EXPECT_TRUE(watch_sibling.expired());
  EXPECT_EQ(scene->children(), (std::vector<Node*>{node.get()}));
}

TEST_F(Actions, CallBackAddingNodesAndActions) {
  node->run_action(act::call([](Node* n) {
    auto fresh = Node::create();
    // The action is started before the new node has a parent, so it waits for the node to enter
    // the stage.
    fresh->run_action(act::move_to(0, {3, 3}));
    n->add_child(fresh);
    n->parent()->add_child(Node::create());
  }));
  frames(1);
  ASSERT_EQ(node->child_count(), 1u);
  // Nodes added during a frame start on the next one.
  EXPECT_EQ(node->children()[0]->position(), (Vec2{0, 0}));
  frames(1);
  EXPECT_EQ(node->children()[0]->position(), (Vec2{3, 3}));
  EXPECT_EQ(scene->child_count(), 2u);
}

TEST_F(Actions, ActionsOnANodeOffStageWaitUntilItEnters) {
  auto later = Node::create();
  later->run_action(act::move_to(0.5f, {100, 0}));
  // One second, twice the length of the move, so any time counted off stage would show.
  frames(60);
  EXPECT_EQ(later->position().x, 0);
  scene->add_child(later);
  // Half of 0.5 s counted from entering the stage, so the move is at 50 and not already finished.
  frames(15);
  EXPECT_NEAR(later->position().x, 50, 0.1);
}

TEST_F(Actions, StopOneActionLeavesTheOthers) {
  // The pointer is kept because stop_action() picks out the action by its address.
  auto move = act::move_to(1, {100, 0});
  node->run_action(move);
  node->run_action(act::fade_to(1, 0));
  node->stop_action(move.get());
  EXPECT_EQ(node->number_of_running_actions(), 1u);
  frames(60);
  EXPECT_EQ(node->position().x, 0);
  EXPECT_EQ(node->opacity(), 0);
}

TEST_F(Actions, ActionsEndWithTheirNode) {
  int calls = 0;
  auto other = Node::create();
  scene->add_child(other);
  other->run_action(act::sequence({act::delay(0.5f), act::call([&](Node*) { ++calls; })}));
  // Removed before any frame has run, and then released by the test, so the delay never gets to
  // its call-back.
  other->remove_from_parent();
  other.reset();
  frames(60);
  EXPECT_EQ(calls, 0);
}

}  // namespace
