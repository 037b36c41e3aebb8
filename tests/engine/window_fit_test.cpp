// A remembered window fitted to the screen it opens on.
#include "engine/backend/window_fit.h"

#include <gtest/gtest.h>

namespace {

using engine::ScreenArea;
using engine::WindowPlacement;

TEST(WindowFit, ARememberedWindowAlwaysLandsWhollyOnTheScreen) {
  // A 1920x1080 screen whose top 40 pixels are a panel.
  const ScreenArea screen{0, 40, 1920, 1040};
  struct Case {
    const char* name;
    WindowPlacement in, out;
  };
  // The size is cut to the screen first, then the position is moved in. At x = 1500 a 1000 wide
  // window would end at 2500, so it goes to 1920 - 1000 = 920. At x = -999 one column still shows
  // and the window is moved to 0; at -1000 nothing shows, so the position is dropped and zeroed.
  // The last flag passes through unchanged.
  const Case cases[] = {
      {"fits as it is", {1000, 563, true, 100, 80, false}, {1000, 563, true, 100, 80, false}},
      {"no position stays unplaced",
       {1000, 563, false, 0, 0, true},
       {1000, 563, false, 0, 0, true}},
      {"larger than the screen is clamped",
       {3840, 2160, true, 0, 40, false},
       {1920, 1040, true, 0, 40, false}},
      {"taller only", {800, 5000, false, 0, 0, false}, {800, 1040, false, 0, 0, false}},
      {"hanging off the right is moved in",
       {1000, 563, true, 1500, 100, false},
       {1000, 563, true, 920, 100, false}},
      {"under the panel is moved down",
       {1000, 563, true, 10, 0, false},
       {1000, 563, true, 10, 40, false}},
      {"on a display that is gone loses its place",
       {1000, 563, true, 5000, 200, false},
       {1000, 563, false, 0, 0, false}},
      {"left of every display",
       {1000, 563, true, -1000, 200, true},
       {1000, 563, false, 0, 0, true}},
      {"just touching is moved in",
       {1000, 563, true, -999, 200, false},
       {1000, 563, true, 0, 200, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::fit_to_screen(c.in, screen), c.out);
  }
}

// Clamping to an area without a size would shrink the window to nothing, so even the negative x
// has to come back as it was.
TEST(WindowFit, AScreenOfUnknownSizeChangesNothing) {
  const WindowPlacement p{5000, 4000, true, -7, 9, false};
  EXPECT_EQ(engine::fit_to_screen(p, ScreenArea{}), p);
}

}  // namespace
