/*
 * Shrinks a window to the screen first, then drops or shifts its position using the reduced size.
 */
#include "engine/backend/window_fit.h"

#include <algorithm>

namespace engine {

WindowPlacement fit_to_screen(WindowPlacement p, const ScreenArea& screen) {
  if (screen.width < 1 || screen.height < 1) return p;
  p.width = std::clamp(p.width, 1, screen.width);
  p.height = std::clamp(p.height, 1, screen.height);
  if (!p.has_position) return p;
  const bool touches = p.x < screen.x + screen.width && p.x + p.width > screen.x &&
                       p.y < screen.y + screen.height && p.y + p.height > screen.y;
  if (!touches) {
    p.has_position = false;
    p.x = p.y = 0;
    return p;
  }
  // The size clamp above keeps the upper bound from falling below the lower: width 800 at x 1500
  // on a 1920 screen at 0 moves to 1120.
  p.x = std::clamp(p.x, screen.x, screen.x + screen.width - p.width);
  p.y = std::clamp(p.y, screen.y, screen.y + screen.height - p.height);
  return p;
}

}  // namespace engine
