#pragma once
// The Classic board: rack, play area, specials and commands.
#include <string>

#include "engine/layer.h"

class Classic : public engine::Layer {
 public:
  // A scene with the board (z 0, tag 1001) and its overlay (z 2, tag 1000).
  static engine::ScenePtr create_scene();
  std::string kind() const override { return "Classic"; }
  bool init() override;
};
