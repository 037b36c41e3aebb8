/*
 * Checks the parser that turns a sprite sheet's property list into a texture name and a list of
 * frames, and the rule that decides whether a frame lies inside its atlas. Three helpers build the
 * text from the inside out: frame entries and a metadata block go into one complete document. A
 * test spoils a single part and leaves the rest sound, so the parser's answer can be traced to
 * that part. Rejected input must also give a reason, which is matched by a fragment of the
 * message.
 */
#include "engine/sprite_sheet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rectangle and the rotated element go in as raw text, so a case can pass a broken rectangle
// or an element of the wrong type.
std::string frame_entry(const std::string& name, const std::string& rect,
                        const std::string& rotated = "<false/>") {
  return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
         "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" + rotated +
         "<key>sourceSize</key><string>{10,10}</string></dict>";
}

// The defaults describe a sound 256 by 128 atlas, and the edge cases below are worked out against
// that size. Numbers are passed as text so that a case can give a malformed one.
std::string metadata(const std::string& texture = "sheet.png",
                     const std::string& size = "{256,128}", const std::string& format = "2") {
  return "<key>metadata</key><dict><key>format</key><integer>" + format +
         "</integer><key>size</key><string>" + size +
         "</string><key>textureFileName</key><string>" + texture + "</string></dict>";
}

// The frames text may be empty or malformed. The metadata comes after the frames, so the parser
// meets the frames before it can know the atlas size.
std::string plist(const std::string& frames, const std::string& meta = metadata()) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
         "version=\"1.0\"><dict><key>frames</key><dict>" +
         frames + "</dict>" + meta + "</dict></plist>";
}

TEST(SpriteSheet, ReadsFramesInFileOrderWithTheirRectangles) {
  // B comes before A_hint, so a parser that sorted frames by name would fail here. The second
  // rectangle has spaces around its braces and numbers, which must be accepted.
  const std::string xml = plist(frame_entry("B.png", "{{2,2},{100,120}}") +
                                frame_entry("A_hint.png", " { {148 , 2} , {20,30} } ", "<true/>"));
  std::string error;
  auto sheet = engine::parse_sprite_sheet(xml, &error);
  // Stops here on failure, because the lines below read through the result.
  ASSERT_TRUE(sheet) << error;
  EXPECT_EQ(sheet->texture_file, "sheet.png");
  ASSERT_EQ(sheet->frames.size(), 2u);
  EXPECT_EQ(sheet->frames[0].name, "B.png");
  EXPECT_EQ(sheet->frames[0].x, 2);
  EXPECT_EQ(sheet->frames[0].y, 2);
  EXPECT_EQ(sheet->frames[0].w, 100);
  EXPECT_EQ(sheet->frames[0].h, 120);
  EXPECT_FALSE(sheet->frames[0].rotated);
  EXPECT_EQ(sheet->frames[1].name, "A_hint.png");
  EXPECT_EQ(sheet->frames[1].x, 148);
  // The width and height stay as written, 20 by 30, although the frame is rotated. Only the flag
  // says that it is stored turned.
  EXPECT_EQ(sheet->frames[1].w, 20);
  EXPECT_EQ(sheet->frames[1].h, 30);
  EXPECT_TRUE(sheet->frames[1].rotated);
}

TEST(SpriteSheet, AcceptsSheetsWithoutOptionalKeys) {
  struct Case {
    const char* what;
    std::string xml;
  };
  // The frame at the edge ends at 250 + 6 = 256 and 120 + 8 = 128, exactly the atlas size. The
  // rotated one is 100 by 200 upright, too tall for 128, but turned it takes 200 by 100 and fits.
  // Without an atlas size even a frame at 5000,5000 passes, since there is nothing to compare it
  // with.
  const Case cases[] = {
      {"no frames at all", plist("")},
      {"no rotated, offset or sourceSize",
       plist("<key>A.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>")},
      {"no atlas size (no bounds check)", plist(frame_entry("A.png", "{{5000,5000},{4,4}}"),
                                                "<key>metadata</key><dict><key>format</"
                                                "key><integer>2</integer><key>textureFileName</key>"
                                                "<string>sub/sheet.png</string></dict>")},
      {"frame touching the atlas edge", plist(frame_entry("A.png", "{{250,120},{6,8}}"))},
      {"rotated frame fitting only when turned",
       plist(frame_entry("A.png", "{{0,0},{100,200}}", "<true/>"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_TRUE(engine::parse_sprite_sheet(c.xml, &error)) << error;
  }
}

// Each case breaks one thing, and the fragment shows that it was refused for that reason and not
// for another.
TEST(SpriteSheet, RejectsMalformedInputWithAReason) {
  struct Case {
    const char* what;
    std::string xml;
    const char* error_part;
  };
  // A frame that is sound by itself, so in the cases using it the fault lies elsewhere. Given
  // twice it becomes the repeated name.
  const std::string good = frame_entry("A.png", "{{0,0},{4,4}}");
  // The unclosed case cuts the text after 120 characters, which leaves open elements.
  // "a/../../b.png" goes down one folder and up two, so it ends outside. 250 + 8 = 258 passes the
  // width of 256, and the rotated 130 by 4 frame stands 130 tall against 128. 99999999999 does not
  // fit an int and counts as a malformed rectangle.
  const Case cases[] = {
      {"empty text", "", "malformed XML"},
      {"not XML", "{{0,0},{4,4}}", "malformed XML"},
      {"unclosed element", plist(good).substr(0, 120), "malformed XML"},
      {"wrong root", "<dict><key>frames</key><dict/></dict>", "<plist>"},
      {"plist without dict", "<plist version=\"1.0\"><array/></plist>", "top-level"},
      {"missing frames", "<plist><dict>" + metadata() + "</dict></plist>", "\"frames\""},
      {"frames is not a dict",
       "<plist><dict><key>frames</key><array/>" + metadata() + "</dict></plist>", "\"frames\""},
      {"missing metadata", "<plist><dict><key>frames</key><dict>" + good + "</dict></dict></plist>",
       "\"metadata\""},
      {"missing format",
       plist(good,
             "<key>metadata</key><dict><key>textureFileName</key><string>a.png</string></dict>"),
       "format"},
      {"format 3", plist(good, metadata("sheet.png", "{256,128}", "3")), "format"},
      {"missing texture name",
       plist(good, "<key>metadata</key><dict><key>format</key><integer>2</integer></dict>"),
       "textureFileName"},
      {"empty texture name", plist(good, metadata("")), "relative path"},
      {"absolute texture path", plist(good, metadata("/etc/passwd")), "relative path"},
      {"texture climbing out", plist(good, metadata("../../secret.png")), "relative path"},
      {"texture climbing out midway", plist(good, metadata("a/../../b.png")), "relative path"},
      {"texture climbing out with backslashes", plist(good, metadata("art\\..\\..\\b.png")),
       "relative path"},
      {"bad atlas size", plist(good, metadata("sheet.png", "{256}")), "size"},
      {"negative atlas size", plist(good, metadata("sheet.png", "{-256,128}")), "size"},
      {"missing frame rectangle", plist("<key>A.png</key><dict><key>rotated</key><false/></dict>"),
       "missing \"frame\""},
      {"rectangle is a number", plist(frame_entry("A.png", "12")), "{{x,y},{w,h}}"},
      {"rectangle missing a brace", plist(frame_entry("A.png", "{{0,0},{4,4}")), "{{x,y},{w,h}}"},
      {"rectangle with trailing text", plist(frame_entry("A.png", "{{0,0},{4,4}}x")),
       "{{x,y},{w,h}}"},
      {"rectangle with floats", plist(frame_entry("A.png", "{{0.5,0},{4,4}}")), "{{x,y},{w,h}}"},
      {"rectangle overflowing int", plist(frame_entry("A.png", "{{0,0},{99999999999,4}}")),
       "{{x,y},{w,h}}"},
      {"empty rectangle text", plist(frame_entry("A.png", "")), "{{x,y},{w,h}}"},
      {"negative width", plist(frame_entry("A.png", "{{0,0},{-4,4}}")), "negative"},
      {"zero height", plist(frame_entry("A.png", "{{0,0},{4,0}}")), "negative"},
      {"negative position", plist(frame_entry("A.png", "{{-1,0},{4,4}}")), "negative"},
      {"frame outside the atlas", plist(frame_entry("A.png", "{{250,0},{8,4}}")), "outside"},
      {"rotated frame outside when turned",
       plist(frame_entry("A.png", "{{0,0},{130,4}}", "<true/>")), "outside"},
      {"rotated is text", plist(frame_entry("A.png", "{{0,0},{4,4}}", "<string>no</string>")),
       "rotated"},
      {"frame value is not a dict", plist("<key>A.png</key><string>{{0,0},{4,4}}</string>"),
       "without a dict"},
      {"key without value", plist("<key>A.png</key>"), "without a dict"},
      {"value without key", plist("<dict/>"), "without a key"},
      {"empty frame name", plist(frame_entry("", "{{0,0},{4,4}}")), "empty name"},
      {"repeated frame name", plist(good + good), "twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new string for each case, so a message from the case before cannot satisfy the match.
    std::string error;
    EXPECT_FALSE(engine::parse_sprite_sheet(c.xml, &error));
    EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
  }
}

// Calls the bounds rule directly with frames already in numbers, without going through any text.
TEST(SpriteSheet, AFrameFitsItsAtlasOnlyAsStored) {
  struct Case {
    const char* what;
    engine::SheetFrame frame;
    bool fits;
  };
  // 156 + 100 = 256 and 8 + 120 = 128 just fit, while 157 + 100 = 257 does not. The rotated 129 by
  // 4 frame is 129 tall when turned, one more than 128. In the last case 2147483000 + 1000 is 353
  // above the largest int, so adding in int would overflow.
  const Case cases[] = {
      {"inside", {"A", 2, 2, 100, 120, false}, true},
      {"touching both far edges", {"A", 156, 8, 100, 120, false}, true},
      {"one pixel too wide", {"A", 157, 8, 100, 120, false}, false},
      {"rotated: fits only when turned", {"A", 0, 0, 100, 200, true}, true},
      {"rotated: too tall when turned", {"A", 0, 0, 129, 4, true}, false},
      {"negative position", {"A", -1, 0, 4, 4, false}, false},
      {"empty", {"A", 0, 0, 0, 4, false}, false},
      // A corrupt sheet: the sum must not wrap round to a small number.
      {"coordinates near the int limit", {"A", 2147483000, 0, 1000, 4, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The atlas is 256 wide and 128 high, and the order of the two matters for the rotated cases.
    EXPECT_EQ(engine::frame_fits_atlas(c.frame, 256, 128), c.fits);
  }
}

// A failing parse has a message to give, so this is the path that would write through the pointer
// if it were not checked.
TEST(SpriteSheet, ErrorPointerIsOptional) { EXPECT_FALSE(engine::parse_sprite_sheet("<plist>")); }

}  // namespace
