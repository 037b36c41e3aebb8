#include "app/design_resolution.h"

namespace app {

DesignResolution design_resolution_for(engine::Size frame_px) {
  const float w = frame_px.width;
  const float h = frame_px.height;
  // Single precision on purpose: 2732 x 2048 (0.7496...) must not pass for 4:3.
  const float r = w > h ? h / w : w / h;
  if (r == 0.75f) return {2.0f, {1024, 768}, "2048x1536"};
  return {2.0f, {960, 540}, "1920x1080"};
}

}  // namespace app
