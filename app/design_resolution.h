#pragma once
// The design resolution and art folder for the shape of the device's frame.
#include <string>

#include "engine/geometry.h"

namespace app {

struct DesignResolution {
  float content_scale_factor;
  engine::Size design;
  std::string art_folder;
};

// Exactly 4:3 frames (short side over long side, in single precision, equal to 0.75) get
// 1024 x 768 and "2048x1536"; every other shape 960 x 540 and "1920x1080".
DesignResolution design_resolution_for(engine::Size frame_px);

}  // namespace app
