#pragma once
// Fitting a remembered window to the screen it opens on. No SDL here, so the rule is testable
// without a display.
#include "engine/backend/backend.h"

namespace engine {

// A rectangle of the screen in screen pixels: the usable part of one display.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The placement shrunk to fit `screen` (a size larger than the screen is clamped to it) and, when
// it has a position, moved so that the whole window lies on the screen. A position whose window
// would not even touch `screen` is dropped (the window is centred instead): its display is gone.
// An empty screen area (unknown) changes nothing.
WindowPlacement fit_to_screen(WindowPlacement placement, const ScreenArea& screen);

}  // namespace engine
