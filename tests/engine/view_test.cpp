/*
 * Checks how a View fits a design area to a frame of another shape under the NoBorder policy, and
 * how it converts points between the two. The frame size and the design resolution together
 * determine the scale, the visible size and its origin, and a change of frame must update them. A
 * table of screen shapes drives both the size checks and the point conversions.
 */
#include "engine/view.h"

#include <gtest/gtest.h>

namespace {

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;
using engine::View;

// The frame is in pixels; design, visible and origin are in design units. The scale is the number
// of frame pixels to one design unit.
struct ShapeCase {
  Size frame;
  Size design;
  Size visible;
  Vec2 origin;
  float scale;
};

// The screen shapes the game is played on; 4:3 frames use the 1024x768 design.
const ShapeCase kShapes[] = {
    {{1280, 720}, {960, 540}, {960, 540}, {0, 0}, 1280.0f / 960},
    {{1280, 800}, {960, 540}, {864, 540}, {48, 0}, 800.0f / 540},
    {{2048, 1536}, {1024, 768}, {1024, 768}, {0, 0}, 2},
    {{1920, 1000}, {960, 540}, {960, 500}, {0, 20}, 2},
    {{1920, 960}, {960, 540}, {960, 480}, {0, 30}, 2},
    {{2340, 1080}, {960, 540}, {960, 443.077f}, {0, 48.4615f}, 2.4375f},
    {{2732, 2048}, {960, 540}, {720.352f, 540}, {119.824f, 0}, 2048.0f / 540},
};

std::string describe(const ShapeCase& c) {
  return std::to_string(static_cast<int>(c.frame.width)) + "x" +
         std::to_string(static_cast<int>(c.frame.height));
}

// The larger of the two ratios wins, so the frame is filled and the design is cropped on one axis.
// For 1280x800 the ratios are 1.333 and 1.481; with 1.481 the visible width is 1280 / 1.481 = 864,
// and (960 - 864) / 2 = 48 units are cut off on each side.
TEST(View, NoBorderVisibleAreaForEveryScreenShape) {
  for (const auto& c : kShapes) {
    SCOPED_TRACE(describe(c));
    View view("t", c.frame);
    view.set_design_resolution(c.design.width, c.design.height, ResolutionPolicy::NoBorder);
    EXPECT_FLOAT_EQ(view.scale(), c.scale);
    // The table holds rounded values such as 443.077, hence a tolerance here and a tighter
    // comparison for the scale.
    EXPECT_NEAR(view.visible_size().width, c.visible.width, 0.01);
    EXPECT_NEAR(view.visible_size().height, c.visible.height, 0.01);
    EXPECT_NEAR(view.visible_origin().x, c.origin.x, 0.01);
    EXPECT_NEAR(view.visible_origin().y, c.origin.y, 0.01);
    // The visible area is centred on the design area.
    EXPECT_NEAR(view.visible_origin().x * 2 + view.visible_size().width, c.design.width, 0.01);
    EXPECT_NEAR(view.visible_origin().y * 2 + view.visible_size().height, c.design.height, 0.01);
  }
}

TEST(View, FrameCornersMapOntoTheVisibleArea) {
  for (const auto& c : kShapes) {
    SCOPED_TRACE(describe(c));
    View view("t", c.frame);
    view.set_design_resolution(c.design.width, c.design.height, ResolutionPolicy::NoBorder);
    const Vec2 o = view.visible_origin();
    const Size v = view.visible_size();
    // Frame pixels start top-left with y down; design units start bottom-left with y up.
    const Vec2 bottom_left = view.frame_to_design({0, c.frame.height});
    const Vec2 top_right = view.frame_to_design({c.frame.width, 0});
    EXPECT_NEAR(bottom_left.x, o.x, 0.01);
    EXPECT_NEAR(bottom_left.y, o.y, 0.01);
    EXPECT_NEAR(top_right.x, o.x + v.width, 0.01);
    EXPECT_NEAR(top_right.y, o.y + v.height, 0.01);
    // The crop is equal on both sides, so the two centres coincide for any shape.
    const Vec2 centre = view.design_to_frame({c.design.width / 2, c.design.height / 2});
    EXPECT_NEAR(centre.x, c.frame.width / 2, 0.01);
    EXPECT_NEAR(centre.y, c.frame.height / 2, 0.01);
    // The coordinates differ from each other, so mixing up x and y in one direction would show.
    const Vec2 round_trip = view.frame_to_design(view.design_to_frame({123.5f, 77.25f}));
    EXPECT_NEAR(round_trip.x, 123.5f, 0.01);
    EXPECT_NEAR(round_trip.y, 77.25f, 0.01);
  }
}

TEST(View, FrameResizeRecomputesTheScale) {
  View view("t", {1280, 720});
  view.set_design_resolution(960, 540, ResolutionPolicy::NoBorder);
  // The design resolution is not set again. The ratios become 2 and 1.85, so the scale is 2, the
  // visible height 500 and the origin (540 - 500) / 2 = 20.
  view.set_frame_size({1920, 1000});
  EXPECT_FLOAT_EQ(view.scale(), 2);
  EXPECT_NEAR(view.visible_origin().y, 20, 0.01);
}

TEST(View, WithoutADesignResolutionOneUnitIsOnePixel) {
  View view("t", {800, 600});
  EXPECT_FLOAT_EQ(view.scale(), 1);
  EXPECT_EQ(view.visible_size(), (Size{800, 600}));
  EXPECT_EQ(view.visible_origin(), (Vec2{0, 0}));
}

TEST(View, SurfaceAttributesAreKept) {
  engine::SurfaceAttributes a;
  a.depth_bits = 16;
  a.multisampling_samples = 4;
  View::set_surface_attributes(a);
  EXPECT_EQ(View::surface_attributes().depth_bits, 16);
  EXPECT_EQ(View::surface_attributes().multisampling_samples, 4);
  // The attributes are static and would otherwise carry over into later tests in the same process.
  View::set_surface_attributes({});
}

}  // namespace
