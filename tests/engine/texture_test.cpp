/*
 * Checks the two caches behind sprites: one for textures made from pictures, one for named frames
 * cut from sheets. Both find files through the search paths, so the tests switch those paths to
 * make one name stand for different files. Whether something was loaded again is judged by
 * comparing the returned objects, their sizes and the cache totals. Both caches are shared objects
 * that keep their contents between calls, so the order of the loads within a test matters.
 */
#include "engine/texture.h"

#include <gtest/gtest.h>

#include "log_capture.h"
#include "render_fixture.h"

namespace engine_test {
namespace {

using engine::SpriteFrameCache;
using engine::TextureCache;

// The atlas size is whatever the caller states and need not match the real picture, which the
// bad-sheet test uses.
std::string sheet_xml(const std::string& atlas, int atlas_w, int atlas_h,
                      const std::string& frames) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
         frames +
         R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{)" +
         std::to_string(atlas_w) + "," + std::to_string(atlas_h) +
         R"(}</string><key>textureFileName</key><string>)" + atlas +
         R"(</string></dict></dict></plist>)";
}

// Leaves out the offset and source size, which a sheet may omit.
std::string frame_xml(const std::string& name, int x, int y, int w, int h) {
  return "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) + "," +
         std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
         "}}</string><key>rotated</key><false/></dict>";
}

class TextureTest : public RenderFixture {};

TEST_F(TextureTest, APictureLoadsOncePerResolvedFile) {
  add_png("small/pic.png", 8, 6, kRed);
  add_png("large/pic.png", 16, 12, kRed);
  auto& files = engine::FileUtils::instance();
  auto& cache = TextureCache::instance();

  files.set_search_paths({"small"});
  auto first = cache.get("pic.png");
  ASSERT_TRUE(first);
  // The same object must come back, not just an equal one.
  EXPECT_EQ(first, cache.get("pic.png"));
  EXPECT_EQ(first->width_px, 8);
  EXPECT_EQ(first->height_px, 6);

  // Another art folder resolves the same name to another file.
  files.set_search_paths({"large"});
  auto second = cache.get("pic.png");
  ASSERT_TRUE(second);
  // The width of 16 shows that the large file was loaded. A cache keyed by the short name would
  // still return the 8 pixel picture.
  EXPECT_EQ(second->width_px, 16);

  cache.clear();
  // "second" still holds the old texture, so its address cannot be used again and a different
  // pointer proves a new load.
  EXPECT_NE(second, cache.get("pic.png"));
}

TEST_F(TextureTest, PreloadedPicturesAreTheOnesLaterLoadsGetAndFailuresStayForThemToReport) {
  add_png("art/pic.png", 8, 6, kRed);
  add_png("art/sheet/atlas.png", 4, 4, kBlue);
  add_png("other/elsewhere.png", 4, 4, kBlue);
  assets.write("art/broken.png", "not a picture");
  assets.write("art/notes.txt", "not a picture either");
  auto& files = engine::FileUtils::instance();
  auto& cache = TextureCache::instance();
  files.set_search_paths({"art"});

  // Every picture of the search folders and below, none from elsewhere.
  const std::vector<std::string> pictures = TextureCache::pictures_in_search_paths();
  // The three are broken.png, pic.png and sheet/atlas.png, in that order. The broken one is listed
  // although it cannot be decoded, while notes.txt and the picture under "other" are not.
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0], files.full_path_for("broken.png"));
  EXPECT_EQ(pictures[1], files.full_path_for("pic.png"));
  EXPECT_EQ(pictures[2], files.full_path_for("sheet/atlas.png"));

  LogCapture log;
  for (const std::string& picture : pictures) cache.preload_full_path(picture);
  // Preloading says nothing about the broken picture, so that the load which needs it can report
  // it.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_EQ(cache.size(), 2u);
  // 8 * 6 = 48 and 4 * 4 = 16 pixels at 4 bytes each make 256 bytes. The broken picture adds
  // nothing.
  EXPECT_EQ(cache.pixel_bytes(), (8u * 6 + 4 * 4) * 4);
  // Served from the cache: no second texture.
  const auto pic = cache.get("pic.png");
  ASSERT_TRUE(pic);
  // The full path and the short name must lead to the same cached texture.
  EXPECT_EQ(cache.get_full_path(pictures[2]), cache.get("sheet/atlas.png"));
  EXPECT_EQ(cache.size(), 2u);
  // The load that needs the broken picture says so.
  EXPECT_FALSE(cache.get("broken.png"));
  EXPECT_EQ(log.lines.size(), 1u);
}

// A texture belongs to the backend that made it, so after a change of backend the cached one must
// not be handed out.
TEST_F(TextureTest, ANewBackendLoadsThePictureAgain) {
  add_png("pic.png", 8, 6, kRed);
  auto before = TextureCache::instance().get("pic.png");
  ASSERT_TRUE(before);
  auto other = engine::create_headless_backend({64, 64});
  engine::Director::instance().set_backend(other.get());
  auto after = TextureCache::instance().get("pic.png");
  ASSERT_TRUE(after);
  // The serial ties the new texture to the second backend.
  EXPECT_EQ(after->backend_serial, other->serial());
  EXPECT_NE(after->backend_id, before->backend_id);
  // "other" is destroyed when the test ends, so the director gets the fixture's backend back
  // before it would hold a dangling pointer.
  engine::Director::instance().set_backend(backend.get());
}

TEST_F(TextureTest, SheetsLoadOnceAndALaterFolderReplacesFramesOfTheSameName) {
  add_png("a/atlas.png", 40, 20, kRed);
  add_png("b/atlas.png", 80, 40, kRed);
  // Both folders hold a sheet called s.plist with a frame X.png, 10 wide in one and 30 in the
  // other. Only the first has Y.png.
  assets.write("a/s.plist",
               sheet_xml("atlas.png", 40, 20,
                         frame_xml("X.png", 0, 0, 10, 10) + frame_xml("Y.png", 10, 0, 4, 4)));
  assets.write("b/s.plist", sheet_xml("atlas.png", 80, 40, frame_xml("X.png", 0, 0, 30, 20)));
  auto& files = engine::FileUtils::instance();
  auto& frames = SpriteFrameCache::instance();

  files.set_search_paths({"a"});
  ASSERT_TRUE(frames.add_sprite_frames_with_file("s.plist"));
  // Asking again for a sheet that is already loaded still counts as success.
  ASSERT_TRUE(frames.add_sprite_frames_with_file("s.plist"));
  ASSERT_TRUE(frames.find("X.png"));
  EXPECT_EQ(frames.find("X.png")->w, 10);
  EXPECT_EQ(frames.find("X.png")->texture->width_px, 40);

  files.set_search_paths({"b"});
  // The name is the same but now resolves to folder b, so the sheet must be read and X.png
  // replaced together with its texture.
  ASSERT_TRUE(frames.add_sprite_frames_with_file("s.plist"));
  EXPECT_EQ(frames.find("X.png")->w, 30);
  EXPECT_EQ(frames.find("X.png")->texture->width_px, 80);
  // Frames the new sheet does not have stay as they were.
  EXPECT_EQ(frames.find("Y.png")->w, 4);

  frames.clear();
  EXPECT_FALSE(frames.find("X.png"));
}

TEST_F(TextureTest, BadSheetsAddNothingAndLogOneLine) {
  add_png("atlas.png", 20, 20, kRed);
  struct Case {
    const char* what;
    std::string xml;
  };
  // The last frame ends at 10 + 30 = 40, inside the stated width of 64 but outside the real 20, so
  // the check has to use the loaded picture as well as the list.
  const Case cases[] = {
      {"not xml", "<plist><dict>"},
      {"missing atlas", sheet_xml("gone.png", 20, 20, frame_xml("P.png", 0, 0, 5, 5))},
      // The list says the atlas is larger than the real picture.
      {"frame outside the real atlas",
       sheet_xml("atlas.png", 64, 64, frame_xml("P.png", 10, 10, 30, 5))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    assets.write("bad.plist", c.xml);
    LogCapture log;
    EXPECT_FALSE(SpriteFrameCache::instance().add_sprite_frames_with_file("bad.plist"));
    EXPECT_EQ(log.lines.size(), 1u);
    // P.png is listed in two of the cases, and a refused sheet must not leave it behind.
    EXPECT_FALSE(SpriteFrameCache::instance().find("P.png"));
  }
  LogCapture log;
  // A sheet that does not exist is reported like a broken one, by false and one line.
  EXPECT_FALSE(SpriteFrameCache::instance().add_sprite_frames_with_file("absent.plist"));
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace engine_test
