#pragma once
// Advances the actions and scheduled steps of every node of the trees on stage. Engine-private.
#include <vector>

#include "engine/node.h"

namespace engine {

class FrameAdvancer {
 public:
  // One frame of dt seconds for the trees under `roots`: first every node's actions, then every
  // node's steps, each in tree order. Nodes added, and actions and steps started, during the frame
  // start on the next one (on every node alike, wherever it comes in the walk); nodes that leave
  // the stage during the frame stop being advanced at once.
  void advance(const std::vector<NodePtr>& roots, float dt);
  // Seconds until the next advance of these trees would do anything: 0 while an action runs or
  // a step fires every frame, the time to the nearest step's next firing otherwise, infinity
  // when nothing waits.
  static double seconds_until_due(const std::vector<NodePtr>& roots);

 private:
  // Strong references to the nodes being advanced, so call-backs may remove and drop any of them.
  std::vector<NodePtr> nodes_;
};

// Advances one node's actions or steps by dt (the node must be on stage).
void advance_actions(Node& node, float dt);
void advance_steps(Node& node, float dt);

}  // namespace engine
