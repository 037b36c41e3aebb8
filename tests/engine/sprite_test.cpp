/*
 * Checks how a sprite gets its size and image name, from a picture of its own or from a frame of a
 * loaded sheet. The tests write pictures and sheets into the fixture's asset folder, create a
 * sprite by name and compare its size with the pixel size divided by the director's content scale
 * factor. Failures are part of the contract: a sprite is still returned, and one line is logged.
 * The last test leaves the written assets and uses the real art.
 */
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include "engine/texture.h"
#include "render_fixture.h"

namespace engine_test {
namespace {

using engine::Size;
using engine::Sprite;

class SpriteTest : public RenderFixture {
 protected:
  // A sheet with a plain frame, a second one and a frame stored turned a quarter clockwise.
  void add_sheet(const std::string& folder) {
    // The picture has the 64 by 32 pixels the list states. R.png is 24 by 12 upright but stored
    // turned, so it covers 12 by 24 from x = 50 and ends at 62. Upright it would reach 74, outside
    // the atlas.
    add_png(folder + "/tiles.png", 64, 32, kWhite);
    assets.write(folder + "/tiles.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>A.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{20,10}</string></dict>
    <key>B.png</key><dict><key>frame</key><string>{{20,0},{30,16}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{30,16}</string></dict>
    <key>R.png</key><dict><key>frame</key><string>{{50,0},{24,12}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><true/><key>sourceSize</key><string>{24,12}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{64,32}</string><key>textureFileName</key><string>tiles.png</string></dict>
</dict></plist>)");
  }
};

TEST_F(SpriteTest, ContentSizeIsPixelsOverTheContentScaleFactor) {
  struct Case {
    int w, h;
    float factor;
    Size expected;
  };
  // The 7 by 3 picture at factor 2 gives 3.5 by 1.5, which shows that sizes are not rounded to
  // whole units.
  const Case cases[] = {{60, 40, 2, {30, 20}}, {60, 40, 1, {60, 40}}, {7, 3, 2, {3.5f, 1.5f}}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.factor);
    // The factor is set before the sprite is created, because the size checked below depends on
    // it.
    engine::Director::instance().set_content_scale_factor(c.factor);
    // Each case gets its own file name, so a picture cached for an earlier case cannot be handed
    // out again.
    const std::string name = "pic" + std::to_string(n++) + ".png";
    add_png(name, c.w, c.h, kRed);
    auto sprite = Sprite::create(name);
    EXPECT_EQ(sprite->content_size(), c.expected);
    EXPECT_EQ(sprite->anchor_point(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->image_name(), name);
    EXPECT_EQ(sprite->kind(), "Sprite");
  }
}

TEST_F(SpriteTest, WithoutABackendTheSizeStillComesFromThePicture) {
  add_png("pic.png", 48, 26, kRed);
  engine::Director::instance().set_backend(nullptr);
  auto sprite = Sprite::create("pic.png");
  // 48 by 26 pixels at factor 2 give 24 by 13, so the size must be known without a texture having
  // been made.
  EXPECT_EQ(sprite->content_size(), Size(24, 13));
}

TEST_F(SpriteTest, MissingOrBrokenPicturesGiveAnEmptySpriteAndOneLogLine) {
  assets.write("broken.png", "this is not a picture");
  add_png("good.png", 10, 10, kRed);
  for (const char* name : {"missing.png", "broken.png"}) {
    SCOPED_TRACE(name);
    // Built anew for each name, so the count of one line holds for each picture separately.
    LogCapture log;
    auto sprite = Sprite::create(name);
    EXPECT_EQ(sprite->content_size(), Size(0, 0));
    EXPECT_EQ(sprite->image_name(), "");
    EXPECT_EQ(log.lines.size(), 1u);
    // The empty sprite is put into the scene so that the snapshot after the loop has to draw it.
    scene->add_child(sprite);
  }
  // Drawing a scene with empty sprites is harmless.
  snapshot();
}

TEST_F(SpriteTest, FramesComeFromTheSheetAndReplaceEachOther) {
  add_sheet("sheet");
  ASSERT_TRUE(
      engine::SpriteFrameCache::instance().add_sprite_frames_with_file("sheet/tiles.plist"));
  auto sprite = Sprite::create_with_sprite_frame_name("A.png");
  // The frame is 20 by 10 pixels, halved by the factor of 2. B.png below goes from 30 by 16 to 15
  // by 8 in the same way.
  EXPECT_EQ(sprite->content_size(), Size(10, 5));
  EXPECT_EQ(sprite->image_name(), "A.png");

  sprite->set_sprite_frame("B.png");
  EXPECT_EQ(sprite->content_size(), Size(15, 8));
  EXPECT_EQ(sprite->image_name(), "B.png");

  // A rotated frame shows at its upright size.
  sprite->set_sprite_frame("R.png");
  // 24 by 12 halved is 12 by 6. Taking the size from the area covered in the atlas would give 6 by
  // 12.
  EXPECT_EQ(sprite->content_size(), Size(12, 6));

  LogCapture log;
  // An unknown name must leave the sprite as it was, so the checks below still find R.png and its
  // size.
  sprite->set_sprite_frame("nope.png");
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(sprite->image_name(), "R.png");
  EXPECT_EQ(sprite->content_size(), Size(12, 6));
}

// Here there is no earlier frame to keep, so the unknown name gives size zero and an empty image
// name.
TEST_F(SpriteTest, AFrameThatIsNotLoadedGivesAnEmptySprite) {
  LogCapture log;
  auto sprite = Sprite::create_with_sprite_frame_name("Z.png");
  EXPECT_EQ(sprite->content_size(), Size(0, 0));
  EXPECT_EQ(sprite->image_name(), "");
  EXPECT_EQ(log.lines.size(), 1u);
}

// The art tool's real sheets: every frame's sprite is its atlas rectangle over the factor.
TEST_F(SpriteTest, RealLetterTileFramesAreHalfTheirPixels) {
  // Replaces the fixture's temporary assets by the real ones. The folder comes from a macro that
  // must be defined when the test is built.
  engine::FileUtils::instance().set_asset_root(QUIB_TEST_ASSET_DIR);
  engine::FileUtils::instance().set_search_paths({"1920x1080"});
  auto& frames = engine::SpriteFrameCache::instance();
  ASSERT_TRUE(frames.add_sprite_frames_with_file("letter_tiles/letter_tiles.plist"));
  auto frame = frames.find("A.png");
  ASSERT_TRUE(frame);
  auto sprite = Sprite::create_with_sprite_frame_name("A.png");
  // The expected size is taken from the loaded frame and not written as numbers, so the art can
  // change without breaking the test.
  EXPECT_EQ(sprite->content_size(), Size(frame->w / 2.0f, frame->h / 2.0f));
  // Without this, a frame of width zero would satisfy the comparison above.
  EXPECT_GT(frame->w, 0);
}

}  // namespace
}  // namespace engine_test
