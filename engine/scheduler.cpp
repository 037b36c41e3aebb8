#include "engine/scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/node_internal.h"

namespace engine {

namespace {

uint64_t advances = 0;
uint64_t advancing = 0;

// Started during this advance: it waits for the next one.
bool started_now(uint64_t started_in) { return started_in != 0 && started_in == advancing; }

void collect_busy(const NodePtr& node, std::vector<NodePtr>& out) {
  if (node->impl().has_work()) out.push_back(node);
  for (const auto& child : node->impl().children) collect_busy(child, out);
}

// Fires a step once; false when it is finished (unscheduled by itself or out of repeats).
bool fire(Node& node, const StepPtr& step, float dt) {
  ++step->fired;
  // Rescheduling the key from inside makes a new step; this one (and its function) stays alive
  // through the caller's reference.
  step->fn(dt);
  if (step->dead) return false;
  if (step->repeat != kRepeatForever && step->fired > step->repeat) {
    node.unschedule(step->key);
    return false;
  }
  return node.is_running();
}

void advance_step(Node& node, const StepPtr& step, float dt) {
  step->elapsed += dt;
  if (step->waiting_for_delay) {
    if (step->elapsed < step->delay) return;
    step->elapsed -= step->delay;
    step->waiting_for_delay = false;
    if (!fire(node, step, static_cast<float>(step->delay))) return;
    if (step->interval <= 0) {
      step->elapsed = 0;
      return;
    }
  }
  if (step->interval <= 0) {
    step->elapsed = 0;
    fire(node, step, dt);
    return;
  }
  // Catch up: an interval shorter than the frame fires as often as it fits, keeping the rest.
  while (step->elapsed >= step->interval) {
    step->elapsed -= step->interval;
    if (!fire(node, step, static_cast<float>(step->interval))) return;
  }
}

// The nearest due time under `node`, lowered into `due`; stops looking once it is 0.
void nearest_due(const Node& node, double& due) {
  const auto& im = node.impl();
  for (const auto& action : im.actions) {
    if (action && !action->is_done()) {
      due = 0;
      return;
    }
  }
  for (const auto& step : im.steps) {
    if (step->dead) continue;
    double left = 0;
    if (step->waiting_for_delay) {
      left = step->delay - step->elapsed;
    } else if (step->interval > 0) {
      left = step->interval - step->elapsed;
    }
    due = std::min(due, std::max(0.0, left));
    if (due <= 0) return;
  }
  for (const auto& child : im.children) {
    nearest_due(*child, due);
    if (due <= 0) return;
  }
}

}  // namespace

double FrameAdvancer::seconds_until_due(const std::vector<NodePtr>& roots) {
  double due = std::numeric_limits<double>::infinity();
  for (const auto& root : roots) {
    if (root && due > 0) nearest_due(*root, due);
  }
  return due;
}

uint64_t current_advance() { return advancing; }

void advance_actions(Node& node, float dt) {
  auto& im = node.impl();
  ++im.walking_actions;
  const size_t n = im.actions.size();
  for (size_t i = 0; i < n && node.is_running(); ++i) {
    ActionPtr action = im.actions[i];
    if (!action || started_now(action->started_in_)) continue;
    action->step(dt);
    if (action->is_done() && im.actions[i] == action) im.actions[i] = nullptr;
  }
  if (--im.walking_actions == 0) im.compact_actions();
}

void advance_steps(Node& node, float dt) {
  auto& im = node.impl();
  ++im.walking_steps;
  const size_t n = im.steps.size();
  for (size_t i = 0; i < n && node.is_running(); ++i) {
    StepPtr step = im.steps[i];
    if (!step->dead && !started_now(step->started_in)) advance_step(node, step, dt);
  }
  if (--im.walking_steps == 0) im.compact_steps();
}

void FrameAdvancer::advance(const std::vector<NodePtr>& roots, float dt) {
  nodes_.clear();
  for (const auto& root : roots) {
    if (root) collect_busy(root, nodes_);
  }
  advancing = ++advances;
  for (const auto& node : nodes_) {
    if (node->is_running()) advance_actions(*node, dt);
  }
  for (const auto& node : nodes_) {
    if (node->is_running()) advance_steps(*node, dt);
  }
  advancing = 0;
  nodes_.clear();
}

}  // namespace engine
