#pragma once
// What a node keeps behind its Impl: children, actions and scheduled steps. Engine-private.
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"

namespace engine {

// One keyed step of a node. Timing runs in double so long runs of short intervals stay exact.
struct ScheduledStep {
  std::string key;
  std::function<void(float)> fn;
  double interval = 0;
  unsigned repeat = kRepeatForever;
  double delay = 0;
  bool waiting_for_delay = false;
  double elapsed = 0;
  unsigned fired = 0;
  // Unscheduled; left in place while the node's steps are being walked.
  bool dead = false;
  // The frame advance it was scheduled in (0: outside one); it first runs in the next one.
  uint64_t started_in = 0;
};
using StepPtr = std::shared_ptr<ScheduledStep>;

struct Node::Impl {
  // Kept sorted by (z-order, order of arrival) lazily: `sorted` is false after a change.
  std::vector<NodePtr> children;
  bool sorted = true;
  // A null slot is an action stopped while the list was being walked; compacted afterwards.
  std::vector<ActionPtr> actions;
  std::vector<StepPtr> steps;
  int walking_actions = 0;
  int walking_steps = 0;

  const std::vector<NodePtr>& sorted_children();
  bool has_work() const { return !actions.empty() || !steps.empty(); }
  void compact_actions();
  void compact_steps();
};

// Numbers each frame's advance of actions and steps; 0 outside one. Whatever a call-back starts
// during an advance waits for the next, whichever node it is on and wherever that node is walked.
uint64_t current_advance();

Node::Affine multiply(const Node::Affine& outer, const Node::Affine& inner);
Vec2 apply(const Node::Affine& m, Vec2 p);
Node::Affine inverse(const Node::Affine& m);

// Calls f(node) for the node and its descendants in drawing order: children with a negative
// z-order, then the node itself, then the other children. With skip_invisible an invisible node
// and everything below it are left out. f must not change the tree.
template <class F>
void visit_in_drawing_order(Node& node, bool skip_invisible, F&& f) {
  if (skip_invisible && !node.is_visible()) return;
  const auto& kids = node.impl().sorted_children();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->local_z_order() < 0; ++i)
    visit_in_drawing_order(*kids[i], skip_invisible, f);
  f(node);
  for (; i < kids.size(); ++i) visit_in_drawing_order(*kids[i], skip_invisible, f);
}

// The top of the tree the node hangs in (itself when it has no parent).
const Node& root_of(const Node& node);

}  // namespace engine
