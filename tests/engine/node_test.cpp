/*
 * Checks the scene tree's nodes: their geometry, child order, ownership and life on stage. Plain
 * tests build small trees by hand and compare bounding boxes or converted points with a tolerance
 * of 0.001. Tests on the engine fixture use a running scene, since entering the stage, pausing and
 * resuming only show there. Parents share ownership of their children, while a child's link back
 * to its parent must be cleared on removal or when the parent dies.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine_fixture.h"

namespace {

using engine::Node;
using engine::NodePtr;
using engine::Rect;
using engine::Vec2;
using engine_test::EngineFixture;

void expect_near(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
}

void expect_near(Rect got, Rect want) {
  EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3);
  EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3);
  EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
  EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

// The anchor is a fraction of the node's size, the rotation is in degrees, and the box is what the
// parent's space should see.
struct BoxCase {
  const char* name;
  Vec2 anchor;
  float sx, sy, rotation;
  Rect box;
};

TEST(Node, BoundingBoxIsScaledAndRotatedInTheParentSpace) {
  // A 100 x 50 node whose anchor sits at (200, 100).
  const BoxCase cases[] = {
      {"bottom-left anchor", {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
      {"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
      {"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
      {"negative scale mirrors", {0, 0}, -1, 1, 0, {100, 100, 100, 50}},
      {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
      {"quarter turn about a corner", {0, 0}, 1, 1, 90, {200, 0, 50, 100}},
      {"scaled then turned", {0.5f, 0.5f}, 2, 1, 90, {175, 0, 50, 200}},
  };
  // Turning clockwise by 90 degrees takes (x, y) to (y, -x). About the corner, the 100 x 50 node
  // then spans x 0 to 50 and y -100 to 0, and moving it by (200, 100) gives the box {200, 0, 50,
  // 100}.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto n = Node::create();
    n->set_content_size({100, 50});
    n->set_anchor_point(c.anchor);
    n->set_position(200, 100);
    n->set_scale(c.sx, c.sy);
    n->set_rotation(c.rotation);
    expect_near(n->bounding_box(), c.box);
  }
}

TEST(Node, PositiveRotationTurnsClockwise) {
  auto n = Node::create();
  n->set_content_size({100, 50});
  n->set_anchor_point({0.5f, 0.5f});
  n->set_position(200, 100);
  // Relative to the anchor at (50, 25), the point (100, 25) is (50, 0). The clockwise turn makes
  // it (0, -50), so it ends at (200, 50).
  n->set_rotation(90);
  // The right-hand middle of the node swings down below the anchor.
  expect_near(n->convert_to_world_space({100, 25}), {200, 50});
}

TEST(Node, ConvertToNodeSpaceGoesThroughEveryAncestor) {
  auto outer = Node::create();
  outer->set_content_size({400, 400});
  outer->set_anchor_point({0.5f, 0.5f});
  outer->set_position(500, 300);
  outer->set_scale(2);
  auto inner = Node::create();
  inner->set_content_size({10, 10});
  inner->set_position(100, 50);
  outer->add_child(inner);
  // inner's origin is at outer-space (100, 50): world = (500, 300) + 2 * ((100, 50) - (200, 200)).
  expect_near(inner->convert_to_world_space({0, 0}), {300, 0});
  expect_near(inner->convert_to_node_space({300, 0}), {0, 0});
  // From inner's world origin (300, 0) this point is (20, 10) away, and outer's scale of 2 halves
  // that to (10, 5).
  expect_near(inner->convert_to_node_space({320, 10}), {10, 5});
  // A node scaled to nothing has no inverse; the conversion must still give a finite point.
  inner->set_scale(0);
  // Only finiteness is required here; the test fixes no particular point for a node without an
  // inverse.
  const Vec2 p = inner->convert_to_node_space({1, 1});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Node, ChildrenAreOrderedByZThenByArrival) {
  auto parent = Node::create();
  auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
  parent->add_child(a, 1);
  parent->add_child(b, -1);
  parent->add_child(c, 1);
  parent->add_child(d, 0);
  EXPECT_EQ(parent->children(), (std::vector<Node*>{b.get(), d.get(), a.get(), c.get()}));
  // A reordered child goes after the others of its new z-order.
  c->set_local_z_order(0);
  EXPECT_EQ(parent->children(), (std::vector<Node*>{b.get(), d.get(), c.get(), a.get()}));
  // Here a moves from z-order 1 to 0 and is placed behind c, the last arrival there. The sequence
  // stays the same although the z-order changed.
  a->set_local_z_order(0);
  EXPECT_EQ(parent->children(), (std::vector<Node*>{b.get(), d.get(), c.get(), a.get()}));
}

TEST(Node, ChildByTagAndRemovalByTag) {
  auto parent = Node::create();
  auto a = Node::create(), b = Node::create();
  parent->add_child(a, 0, 7);
  parent->add_child(b, 0, 8);
  EXPECT_EQ(parent->get_child_by_tag(8), b.get());
  EXPECT_EQ(parent->get_child_by_tag(9), nullptr);
  EXPECT_EQ(parent->get_child_by_tag(engine::kNoTag), nullptr);
  parent->remove_child_by_tag(7);
  EXPECT_EQ(parent->child_count(), 1u);
  // The local pointer keeps the removed node alive, so its cleared parent link can be read.
  EXPECT_EQ(a->parent(), nullptr);
}

TEST(Node, AddingTwiceOrBelowItselfIsRefusedWithOneLogLine) {
  std::vector<std::string> lines;
  // The sink writes to a local vector by reference, so the previous sink must be back before the
  // test ends.
  auto previous = engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  auto a = Node::create(), b = Node::create(), c = Node::create();
  a->add_child(b);
  c->add_child(b);
  // The second add does not move the node: it stays with its first parent.
  EXPECT_EQ(b->parent(), a.get());
  b->add_child(a);
  EXPECT_EQ(a->parent(), nullptr);
  a->add_child(a);
  a->add_child(nullptr);
  EXPECT_EQ(a->child_count(), 1u);
  engine::set_log_sink(previous);
  // One line for each refusal: b into a second parent, a below its own child, a below itself, and
  // a null child.
  EXPECT_EQ(lines.size(), 4u);
}

TEST(Node, DestroyedParentLeavesItsChildrenWithoutAParent) {
  NodePtr child = Node::create();
  {
    // The child outlives this scope through the outer pointer, so a parent link left in place
    // would dangle.
    auto parent = Node::create();
    parent->add_child(child);
  }
  EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(EngineFixture, EnteringAndLeavingTheStageReachesTheWholeSubtree) {
  auto branch = Node::create();
  auto leaf = Node::create();
  branch->add_child(leaf);
  EXPECT_FALSE(leaf->is_running());
  scene->add_child(branch);
  EXPECT_TRUE(branch->is_running());
  EXPECT_TRUE(leaf->is_running());
  // A node added below one already on stage must start running at once, without the scene being
  // entered again.
  auto late = Node::create();
  leaf->add_child(late);
  EXPECT_TRUE(late->is_running());
  branch->remove_from_parent();
  EXPECT_FALSE(leaf->is_running());
  EXPECT_FALSE(late->is_running());
}

TEST_F(EngineFixture, RemovalWithCleanupStopsActionsAndSteps) {
  auto keep = Node::create(), drop = Node::create();
  // Both nodes get the same action, step and busy child, so the cleanup flag is the only
  // difference between them.
  for (const auto& n : {keep, drop}) {
    scene->add_child(n);
    n->run_action(engine::act::move_to(1, {100, 0}));
    n->schedule("tick", [](float) {});
    auto child = Node::create();
    n->add_child(child);
    child->run_action(engine::act::delay(1));
  }
  // Cleanup reaches down the subtree: the child's delay is gone too, although the child stays
  // attached.
  drop->remove_from_parent(true);
  keep->remove_from_parent(false);
  EXPECT_EQ(drop->number_of_running_actions(), 0u);
  EXPECT_FALSE(drop->is_scheduled("tick"));
  EXPECT_EQ(drop->children()[0]->number_of_running_actions(), 0u);
  // Without cleanup the node pauses and goes on where it was once it is back on stage.
  EXPECT_EQ(keep->number_of_running_actions(), 1u);
  EXPECT_TRUE(keep->is_scheduled("tick"));
  frames(30);
  // The frames spent off stage must not advance the paused move. It then runs to its end within
  // the 60 frames after the node returns.
  EXPECT_EQ(keep->position().x, 0);
  scene->add_child(keep);
  frames(60);
  EXPECT_FLOAT_EQ(keep->position().x, 100);
}

TEST_F(EngineFixture, ScenesAndLayersCoverTheDesignResolution) {
  auto layer = engine::create_layer<engine::Layer>();
  ASSERT_TRUE(layer);
  // The casts give both elements one pointer type, without which the braced list has no type to
  // deduce.
  for (const Node* n :
       {static_cast<const Node*>(scene.get()), static_cast<const Node*>(layer.get())}) {
    EXPECT_EQ(n->anchor_point(), (Vec2{0, 0}));
    EXPECT_EQ(n->position(), (Vec2{0, 0}));
    EXPECT_EQ(n->content_size(), (engine::Size{960, 540}));
  }
}

// Refuses its own setup, so that create_layer must return null instead of a layer that was never
// initialised.
struct FailingLayer : engine::Layer {
  bool init() override { return false; }
};

TEST(Layer, FailedCreationHookDiscardsTheLayer) {
  EXPECT_EQ(engine::create_layer<FailingLayer>(), nullptr);
}

}  // namespace
