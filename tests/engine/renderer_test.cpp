/*
 * Draws small scenes through the engine into a frame, reads the pixels back and compares colours
 * at chosen points. Most tests put nodes under the fixture's scene, take a snapshot and look up
 * design coordinates with pixel_at; the mapping test and the frame-fill test read raw frame pixels
 * with at, whose y grows downwards. Sample points sit a little inside or outside an edge, so edge
 * rounding does not decide the result.
 */
#include "engine/renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/polygon_node.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "render_fixture.h"

namespace engine_test {
namespace {

using engine::Color4B;
using engine::Vec2;

constexpr Color4B kGreen{0, 255, 0, 255};

// Alpha is not compared, so colours that differ there alone count as near. The default tolerance
// absorbs blending and rounding: 127 or 131 passes for an expected 128, 132 does not.
bool near(Color4B a, Color4B b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

MATCHER_P(IsColour, c, "") {
  *result_listener << "is (" << int(arg.r) << ", " << int(arg.g) << ", " << int(arg.b) << ")";
  // The listener text above casts the channels to int because a byte-sized channel would be
  // streamed as a character.
  return near(arg, c);
}

class RendererTest : public RenderFixture {
 protected:
  // The local handle ends with this call, so the returned pointer is good only while the scene
  // still holds the sprite.
  engine::Sprite* add_sprite(const std::string& file, Vec2 at) {
    auto sprite = engine::Sprite::create(file);
    sprite->set_position(at);
    scene->add_child(sprite);
    return sprite.get();
  }
};

// A 60-pixel red picture is 30 design units wide; at (100, 100) it lands where the no-border
// mapping puts it: px = (x - origin x) * scale, py = frame height - (y - origin y) * scale.
TEST_F(RendererTest, ASpriteLandsWhereTheNoBorderMappingPutsIt) {
  struct Case {
    engine::Size frame;
    float centre_x, centre_y;  // frame pixels
    float half_px;             // 15 design units in pixels
  };
  // The scale is the larger of width / 960 and height / 540. For 1280x800 that is 1.4815, so 864
  // design units are visible across and the origin is (960 - 864) / 2 = 48. The centre is then x =
  // (100 - 48) * 1.4815 = 77.04 and y = 800 - 100 * 1.4815 = 651.85.
  const Case cases[] = {
      {{1280, 720}, 133.33f, 586.67f, 20.0f},  // scale 4/3, origin (0, 0)
      {{1280, 800}, 77.04f, 651.85f, 22.2f},   // scale 1.4815, origin (48, 0)
      {{1920, 1000}, 200.0f, 840.0f, 30.0f},   // scale 2, origin (0, 20)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
    start(c.frame);
    add_png("red.png", 60, 60, kRed);
    add_sprite("red.png", {100, 100});
    const engine::Pixels p = snapshot();
    ASSERT_EQ(p.width, static_cast<int>(c.frame.width));
    ASSERT_EQ(p.height, static_cast<int>(c.frame.height));
    const int x = static_cast<int>(c.centre_x), y = static_cast<int>(c.centre_y);
    // Two pixels of slack on either side of the edge cover the truncation to int. In the first
    // case the edge is at 153.33; the samples fall at 133 + 18 = 151 and 133 + 22 = 155.
    const int in = static_cast<int>(c.half_px) - 2, out = static_cast<int>(c.half_px) + 2;
    EXPECT_THAT(p.at(x, y), IsColour(kRed));
    // This is near the top right corner and the next check near the bottom left, so a wrong size
    // or an offset shows up on one of them.
    EXPECT_THAT(p.at(x + in, y - in), IsColour(kRed));
    EXPECT_THAT(p.at(x - in, y + in), IsColour(kRed));
    EXPECT_THAT(p.at(x + out, y), IsColour(kBlack));
    EXPECT_THAT(p.at(x, y - out), IsColour(kBlack));
    EXPECT_THAT(p.at(0, 0), IsColour(kBlack));
    stop();
  }
}

TEST_F(RendererTest, OpacityAndColourTintTheSprite) {
  add_png("white.png", 40, 40, kWhite);
  struct Case {
    uint8_t opacity;
    engine::Color3B tint;
    Color4B expected;
  };
  const Case cases[] = {
      {255, {255, 255, 255}, kWhite},
      {128, {255, 255, 255}, {128, 128, 128, 255}},
      {255, {0, 255, 0}, {0, 255, 0, 255}},
      {0, {255, 255, 255}, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "opacity " << int(c.opacity));
    // Without this the sprite of the case before would still be drawn, and the fully transparent
    // last case would show its green instead of the black background.
    scene->remove_all_children();
    auto* sprite = add_sprite("white.png", {480, 270});
    sprite->set_opacity(c.opacity);
    sprite->set_color(c.tint);
    EXPECT_THAT(pixel_at(snapshot(), {480, 270}), IsColour(c.expected));
  }
}

TEST_F(RendererTest, RotationTurnsTheSpriteClockwise) {
  // Red above blue; a quarter turn clockwise puts red on the right.
  ASSERT_TRUE(write_png(assets.file("two.png"), 40, 40, kRed, kBlue, Half::Bottom));
  auto* sprite = add_sprite("two.png", {480, 270});
  sprite->set_rotation(90);
  const engine::Pixels p = snapshot();
  // The 40-pixel picture is 20 units wide, so both samples lie 5 units from the centre line, well
  // inside their halves.
  EXPECT_THAT(pixel_at(p, {485, 270}), IsColour(kRed));
  EXPECT_THAT(pixel_at(p, {475, 270}), IsColour(kBlue));
}

TEST_F(RendererTest, ARotatedSheetFrameIsDrawnUpright) {
  // Stored a quarter turn clockwise: the upright picture's top (red) is on the stored right.
  ASSERT_TRUE(write_png(assets.file("atlas.png"), 20, 40, kRed, kBlue, Half::Left));
  assets.write("sheet.plist",
               R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>
    <key>T.png</key><dict><key>frame</key><string>{{0,0},{40,20}}</string><key>rotated</key><true/></dict>
    </dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>atlas.png</string></dict></dict></plist>)");
  ASSERT_TRUE(engine::SpriteFrameCache::instance().add_sprite_frames_with_file("sheet.plist"));
  auto sprite = engine::Sprite::create_with_sprite_frame_name("T.png");
  // The plist gives the upright size of 40x20 pixels although the stored area is 20 wide and 40
  // high; at two pixels per unit that is 20x10.
  ASSERT_EQ(sprite->content_size(), engine::Size(20, 10));
  sprite->set_position(480, 270);
  scene->add_child(sprite);
  const engine::Pixels p = snapshot();
  // Three units above and below the centre stay inside the half height of 5. A frame drawn as
  // stored would be split left and right instead.
  EXPECT_THAT(pixel_at(p, {480, 273}), IsColour(kRed));
  EXPECT_THAT(pixel_at(p, {480, 267}), IsColour(kBlue));
}

TEST_F(RendererTest, PolygonsFillConcaveShapesAndDrawTheirBorder) {
  auto polygons = engine::PolygonNode::create();
  // An L: the notch at the top right stays empty.
  polygons->draw_polygon({{100, 100}, {300, 100}, {300, 200}, {200, 200}, {200, 300}, {100, 300}},
                         {0, 1, 0, 1}, 0, {0, 0, 0, 0});
  polygons->draw_polygon({{500, 100}, {700, 100}, {700, 300}, {500, 300}}, {1, 0, 0, 1}, 6,
                         {0, 0, 1, 1});
  scene->add_child(polygons);
  const engine::Pixels p = snapshot();
  // The first two samples lie in the two arms of the L, the third in its notch.
  EXPECT_THAT(pixel_at(p, {150, 250}), IsColour(kGreen));
  EXPECT_THAT(pixel_at(p, {250, 150}), IsColour(kGreen));
  EXPECT_THAT(pixel_at(p, {250, 250}), IsColour(kBlack));
  EXPECT_THAT(pixel_at(p, {600, 200}), IsColour(kRed));
  // Half a unit inside the left edge is already border, not fill. The same holds at the top edge
  // below, while 10 units beyond it the 6-unit border has ended.
  EXPECT_THAT(pixel_at(p, {500.5f, 200}), IsColour(kBlue));
  EXPECT_THAT(pixel_at(p, {600, 299.5f}), IsColour(kBlue));
  EXPECT_THAT(pixel_at(p, {600, 310}), IsColour(kBlack));
}

TEST_F(RendererTest, FillFrameCoversEverything) {
  // A second renderer on the fixture's backend and view lets the fill run alone, without a scene.
  // It has to happen between begin_frame and end_frame, and the picture is saved after that.
  engine::Renderer renderer(*backend, *view);
  backend->begin_frame();
  renderer.fill_frame({0, 0, 255, 255});
  backend->end_frame();
  ASSERT_TRUE(backend->save_frame_png(shots.file("blue.png")));
  auto p = engine::read_png_pixels(shots.file("blue.png"));
  ASSERT_TRUE(p);
  // The four corners and the middle of the 1280x720 frame, in frame pixels, would reveal a strip
  // left unfilled along a side.
  for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {0, 719}, {1279, 719}, {640, 360}}) {
    EXPECT_THAT(p->at(x, y), IsColour(kBlue));
  }
}

}  // namespace
}  // namespace engine_test
