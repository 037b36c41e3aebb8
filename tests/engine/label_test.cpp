/*
 * Checks how a label measures its text, breaks and aligns its lines, and when it renders its
 * texture anew. The fixture registers two fonts, and the tests create labels by font file name and
 * read content_size, which follows the setters without a frame being stepped. Tests about drawing
 * add the label to the scene, then inspect a snapshot's pixels or step the director and compare
 * counts kept by the backend.
 */
#include "engine/label.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "counting_backend.h"
#include "render_fixture.h"

namespace engine_test {
namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlign;

class LabelTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    add_font(kTextFont, "text.ttf");
    add_font(kIconFont, "icons.ttf");
  }
  // The label is a temporary, so its size is returned by value. A max_width of 0 sets no limit.
  static Size size_of(const std::string& text, float font_size, float max_width = 0) {
    return Label::create_with_ttf(text, "text.ttf", font_size, max_width)->content_size();
  }
};

TEST_F(LabelTest, SizeGrowsWithTheTextAndTheFontSize) {
  const Size a = size_of("A", 20), ab = size_of("AB", 20), words = size_of("AB CD", 20);
  EXPECT_GT(a.width, 0);
  EXPECT_LT(a.width, ab.width);
  EXPECT_LT(ab.width, words.width);
  EXPECT_EQ(a.height, ab.height);
  EXPECT_GT(a.height, 20 * 0.9f);

  const Size big = size_of("AB", 40);
  EXPECT_NEAR(big.width / ab.width, 2.0f, 0.2f);
  EXPECT_NEAR(big.height / ab.height, 2.0f, 0.2f);

  auto label = Label::create_with_ttf("AB", "text.ttf", 20);
  EXPECT_EQ(label->anchor_point(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->kind(), "Label");
  label->set_string("AB CD");
  EXPECT_EQ(label->content_size(), words);
  label->set_font_size(40);
  EXPECT_GT(label->content_size().width, words.width * 1.8f);
}

TEST_F(LabelTest, LinesBreakAtTheMaximumWidth) {
  const float one_line = size_of("the", 20).height;
  struct Case {
    const char* text;
    float max_width;
    int min_lines;
  };
  const Case cases[] = {
      {"the quick brown fox jumps over the lazy dog", 150, 3},
      {"Supercalifragilisticexpialidocious", 60, 3},  // no space: broken between letters
      {"two\nlines", 0, 2},
      {"short", 300, 1},
      {"word                                        ", 60,
       1},  // spaces past the width open no line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Size s = size_of(c.text, 20, c.max_width);
    if (c.max_width > 0) {
      EXPECT_LE(s.width, c.max_width);
    }
    // Half a line of slack: with min_lines 3 the block must be taller than 2.5 lines, so two lines
    // fail while three may be set slightly closer than one_line apart.
    EXPECT_GT(s.height, one_line * (c.min_lines - 0.5f));
    if (c.min_lines == 1) {
      EXPECT_EQ(s.height, one_line);
    }
  }
  auto label =
      Label::create_with_ttf("the quick brown fox jumps over the lazy dog", "text.ttf", 20, 150);
  label->set_max_line_width(0);
  EXPECT_EQ(label->content_size().height, one_line);
  EXPECT_GT(label->content_size().width, 150);
}

TEST_F(LabelTest, WithoutABackendOrAFontTheLabelIsEmpty) {
  {
    LogCapture log;
    auto label = Label::create_with_ttf("Hello", "missing.ttf", 20);
    EXPECT_EQ(label->content_size(), Size(0, 0));
    // Counted before the label is drawn, so the one line comes from creating and measuring it.
    EXPECT_EQ(log.lines.size(), 1u);
    scene->add_child(label);
    snapshot();
  }
  engine::Director::instance().set_backend(nullptr);
  auto label = Label::create_with_ttf("Hello", "text.ttf", 20);
  EXPECT_EQ(label->content_size(), Size(0, 0));
  EXPECT_EQ(label->string(), "Hello");
  scene->add_child(label);
  // Stepping must cope with a label in the scene while there is no backend to draw on.
  engine::Director::instance().step(1.0f / 60);
}

TEST_F(LabelTest, TheIconFontGlyphHasASizeAndInk) {
  auto label = Label::create_with_ttf("\xEF\x8A\x8B", "icons.ttf", 60);  // U+F28B
  ASSERT_GT(label->content_size().width, 10);
  label->set_position(480, 270);
  scene->add_child(label);
  const engine::Pixels p = snapshot();
  int ink = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) ink += p.at(x, y).r > 128;
  EXPECT_GT(ink, 100);
}

// Where the short second line's ink sits inside the label's rectangle, as a fraction of its width.
TEST_F(LabelTest, AlignmentPlacesShortLinesInsideTheBlock) {
  struct Case {
    TextHAlign align;
    float min_left, max_left;  // left edge of the short line's ink, 0..1 across the block
  };
  const Case cases[] = {{TextHAlign::Left, 0.0f, 0.1f},
                        {TextHAlign::Center, 0.35f, 0.5f},
                        {TextHAlign::Right, 0.75f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    scene->remove_all_children();
    auto label = Label::create_with_ttf("WWWWWWWW\nI", "text.ttf", 40, 0, c.align);
    label->set_position(480, 270);
    scene->add_child(label);
    const engine::Pixels p = snapshot();
    const Size s = label->content_size();
    // Design y grows upwards and frame y downwards, so the top edge is 270 plus half the height
    // and becomes the smaller y in the frame.
    const engine::Vec2 top_left = view->design_to_frame({480 - s.width / 2, 270 + s.height / 2});
    const engine::Vec2 bottom_right =
        view->design_to_frame({480 + s.width / 2, 270 - s.height / 2});
    const int mid_y = static_cast<int>((top_left.y + bottom_right.y) / 2);
    int first_ink = -1;
    // Starts halfway down, below the first of the two lines, and stops after the first row with
    // ink, whose leftmost bright pixel is kept.
    for (int y = mid_y; y < static_cast<int>(bottom_right.y) && first_ink < 0; ++y) {
      for (int x = static_cast<int>(top_left.x); x < static_cast<int>(bottom_right.x); ++x) {
        if (p.at(x, y).r > 128) {
          first_ink = first_ink < 0 ? x : std::min(first_ink, x);
        }
      }
    }
    ASSERT_GE(first_ink, 0);
    // With a block from 100 to 300 and ink at 180, this gives 80 / 200 = 0.4, which only the
    // Center range accepts.
    const float at = (first_ink - top_left.x) / (bottom_right.x - top_left.x);
    EXPECT_GE(at, c.min_left);
    EXPECT_LE(at, c.max_left);
  }
}

TEST_F(LabelTest, TheTextTextureIsKeptUntilTheTextChanges) {
  CountingBackend counting(*backend);
  engine::Director::instance().set_backend(&counting);
  auto label = Label::create_with_ttf("Score", "text.ttf", 30);
  label->set_position(480, 270);
  scene->add_child(label);
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step(1.0f / 60);
  };
  frames(3);
  EXPECT_EQ(counting.texts_rendered, 1);

  struct Step {
    const char* what;
    std::function<void()> change;
    // A running total, not a count per step, so the steps depend on their order: "same colour"
    // expects 3 because "new colour" just before it made the third.
    int rendered_after;
  };
  const Step steps[] = {
      {"moved", [&] { label->set_position(300, 200); }, 1},
      {"faded", [&] { label->set_opacity(100); }, 1},
      {"same text", [&] { label->set_string("Score"); }, 1},
      {"new text", [&] { label->set_string("Score 10"); }, 2},
      {"new colour",
       [&] {
         label->set_text_color({255, 0, 0, 255});
       },
       3},
      {"same colour",
       [&] {
         label->set_text_color({255, 0, 0, 255});
       },
       3},
      {"new alignment", [&] { label->set_horizontal_alignment(TextHAlign::Right); }, 4},
      {"new width", [&] { label->set_max_line_width(40); }, 5},
      {"new size", [&] { label->set_font_size(31); }, 6},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    // Two frames, so a change that rendered on both would raise the total by two and fail.
    frames(2);
    EXPECT_EQ(counting.texts_rendered, s.rendered_after);
  }
  const int released = counting.textures_released;
  // Both the scene's reference and the local one must go before the label is destroyed and gives
  // up its texture.
  label->remove_from_parent();
  label.reset();
  EXPECT_EQ(counting.textures_released, released + 1);
  // The director was given a pointer to the local counting backend, so the fixture's own goes back
  // before that object is destroyed.
  engine::Director::instance().set_backend(backend.get());
}

// Drawn ahead (an idle frame before a screen opens), a label opens its font at the sizes it is
// measured and drawn at, and keeps no texture: the label drawn later opens none.
TEST_F(LabelTest, ALabelDrawnAheadOpensItsFontAndKeepsNoTexture) {
  auto& d = engine::Director::instance();
  const uint64_t fonts = backend->fonts_opened(), textures = backend->textures_created();
  const uint64_t drawn = d.drawn_count();
  auto ahead = Label::create_with_ttf("0123456789", "text.ttf", 30);
  d.prepare_drawing(*ahead);
  // Measured at 30 pixels, drawn at 40 (the frame is 4/3 of the design size).
  EXPECT_EQ(backend->fonts_opened(), fonts + 2);
  EXPECT_EQ(backend->textures_created(), textures);
  EXPECT_EQ(d.drawn_count(), drawn);

  // The text shares only some digits with the one drawn ahead, so reuse of the fonts hangs on file
  // and size, not on the string.
  auto label = Label::create_with_ttf("Score 120", "text.ttf", 30);
  label->set_position(480, 270);
  scene->add_child(label);
  d.step(1.0f / 60);
  EXPECT_EQ(backend->fonts_opened(), fonts + 2);
  EXPECT_EQ(backend->textures_created(), textures + 1);
}

}  // namespace
}  // namespace engine_test
