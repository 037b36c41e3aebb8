#pragma once
// The game overlay of the running scene, found afresh on every call: after play again a test
// follows the new scene's round, and the outgoing one's figures stay its own.
#include <gtest/gtest.h>

#include "common/game_overlay.h"
#include "common/round_stats.h"
#include "engine/director.h"

inline common::GameOverlay* running_overlay() {
  engine::Scene* scene = engine::Director::instance().running_scene();
  if (!scene) return nullptr;
  for (engine::Node* child : scene->children())
    if (auto* overlay = dynamic_cast<common::GameOverlay*>(child)) return overlay;
  return nullptr;
}

// The running game's round figures; a test that asks with no game running fails and reads a
// spare copy.
inline common::RoundStats& running_round() {
  if (common::GameOverlay* overlay = running_overlay()) return overlay->round();
  ADD_FAILURE() << "no game overlay in the running scene";
  static common::RoundStats spare;
  return spare;
}

// The running overlay's own variables (menus, requests, layout).
inline common::OverlayState& running_overlay_state() {
  if (common::GameOverlay* overlay = running_overlay()) return overlay->overlay_state();
  ADD_FAILURE() << "no game overlay in the running scene";
  static common::OverlayState spare;
  return spare;
}
