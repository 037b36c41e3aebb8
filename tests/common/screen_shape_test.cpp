// The screen-shape classes every layer picks its scales from.
#include <gtest/gtest.h>

#include <cmath>

#include "common/screen_shape.h"

TEST(ScreenShape, ClassBoundaries) {
  struct Case {
    float ratio;
    common::ScreenShape shape;
  };
  // The ratio is height over width. Taller lies strictly between 0.5625 and 0.75, and Wider runs
  // from 0.462 up to just below 0.5625; what lies outside is Other. std::nextafter gives the
  // closest float beside a limit, so a strict comparison turned into an inclusive one shows up.
  const Case cases[] = {
      {720.0f / 1280.0f, common::ScreenShape::Exactly16By9},
      {std::nextafter(0.5625f, 1.0f), common::ScreenShape::Taller},
      {800.0f / 1280.0f, common::ScreenShape::Taller},
      {std::nextafter(0.75f, 0.0f), common::ScreenShape::Taller},
      {1536.0f / 2048.0f, common::ScreenShape::Other},
      {1.0f, common::ScreenShape::Other},
      {std::nextafter(0.5625f, 0.0f), common::ScreenShape::Wider},
      {1000.0f / 1920.0f, common::ScreenShape::Wider},
      // In single precision 462/1000 lies just above 0.462, which is compared in double.
      {462.0f / 1000.0f, common::ScreenShape::Wider},
      {0.4619f, common::ScreenShape::Other},
      {1080.0f / 2340.0f, common::ScreenShape::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio);
    EXPECT_EQ(common::screen_shape_of(c.ratio), c.shape);
  }
  // 0.625 is Taller and picks the second value; 0.3 is Other and picks the fourth.
  EXPECT_EQ(common::by_screen_shape(0.625f, 1, 2, 3, 4), 2);
  EXPECT_EQ(common::by_screen_shape(0.3f, 1, 2, 3, 4), 4);
}
