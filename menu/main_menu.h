#pragma once
// The title screen and hub: background segments, draggable title tiles, menu items and submenus.
#include <string>

#include "engine/layer.h"

class MainMenu : public engine::Layer {
 public:
  // A new scene whose only child is a new MainMenu layer (none when its creation fails).
  static engine::ScenePtr create_scene();
  std::string kind() const override { return "MainMenu"; }
  bool init() override;
};
