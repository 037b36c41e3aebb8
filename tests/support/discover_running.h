#pragma once
// The Discover board of the running scene, found afresh on every call: after play again a test
// follows the new board, and the outgoing one's state stays its own.
#include <gtest/gtest.h>

#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_state.h"
#include "engine/director.h"

inline discover::Discover* running_discover_board() {
  engine::Scene* scene = engine::Director::instance().running_scene();
  return scene ? dynamic_cast<discover::Discover*>(scene->get_child_by_tag(discover::tags::kBoard))
               : nullptr;
}

inline discover::DiscoverOverlay* running_discover_overlay() {
  engine::Scene* scene = engine::Director::instance().running_scene();
  return scene ? dynamic_cast<discover::DiscoverOverlay*>(
                     scene->get_child_by_tag(discover::DiscoverOverlay::kTag))
               : nullptr;
}

// The running board's state; a test that asks with no board running fails and reads a spare
// copy.
inline discover::DiscoverState& running_discover_state() {
  if (discover::Discover* board = running_discover_board()) return board->state();
  ADD_FAILURE() << "no Discover board in the running scene";
  static discover::DiscoverState spare;
  return spare;
}
