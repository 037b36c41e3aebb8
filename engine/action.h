#pragma once
// Timed actions that change a node over time. Built with the functions in engine::act.
#include <functional>
#include <memory>
#include <vector>

#include "engine/node.h"

namespace engine {

void advance_actions(Node& node, float dt);

// An action runs on one node. step() advances it by dt seconds and returns the part of dt it did
// not use (0 while it is still running), so a sequence hands the rest of a frame to its next
// action. An action of duration 0 takes full effect on its first step.
class Action {
 public:
  virtual ~Action() = default;
  // Called once, when the action starts on its node.
  virtual void start(Node* target) {
    target_ = target;
    stopped_ = false;
  }
  // Advances by dt; returns the unused time once finished.
  virtual float step(float dt) = 0;
  virtual bool is_done() const = 0;
  Node* target() const { return target_; }
  // Called when its node drops the action (stop_all_actions, stop_action, cleanup): an action
  // stopped from inside one of its own call-backs does nothing more. Composites stop their parts.
  virtual void stop() { stopped_ = true; }
  bool is_stopped() const { return stopped_; }
  // Actions can be tagged (stop_action_by_tag is not needed by the game; tags are for the dump).
  int tag = kNoTag;

 protected:
  Node* target_ = nullptr;
  bool stopped_ = false;

 private:
  friend class Node;
  friend void advance_actions(Node& node, float dt);
  // The frame advance it was run in (0: outside one); it is first stepped in the next one.
  uint64_t started_in_ = 0;
};

namespace act {
ActionPtr move_to(float duration, Vec2 to);
ActionPtr move_by(float duration, Vec2 delta);
ActionPtr scale_to(float duration, float scale);
ActionPtr scale_to(float duration, float sx, float sy);
ActionPtr fade_to(float duration, uint8_t opacity);
ActionPtr rotate_by(float duration, float degrees);
ActionPtr rotate_to(float duration, float degrees);
ActionPtr delay(float duration);
// Runs the actions one after the other.
ActionPtr sequence(std::vector<ActionPtr> actions);
// Runs the actions side by side; done when the longest is done.
ActionPtr spawn(std::vector<ActionPtr> actions);
// Restarts the action every time it finishes, carrying the unused time over; never done.
ActionPtr repeat_forever(ActionPtr action);
// Calls fn with the node the action runs on. The call-back may stop its node's actions, remove its
// node from its parent, and add or remove nodes, listeners and steps.
ActionPtr call(std::function<void(Node*)> fn);
}  // namespace act

}  // namespace engine
