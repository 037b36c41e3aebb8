// The review list: whole rows inside its area on every screen shape, scrolling by wheel, drag,
// arrows and pages, a tap opening a word's whole meaning, and labels only for the rows on screen.
#include "common/word_review.h"

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "support/game_fixture.h"

namespace {

using common::ReviewEntry;
using common::WordReview;

ReviewEntry word(const std::string& w, const std::string& mark, const std::string& meaning = "",
                 const std::string& base = "", const std::string& part = "noun") {
  ReviewEntry e;
  e.word = w;
  e.mark = mark;
  e.meaning = meaning;
  e.base = meaning.empty() ? "" : (base.empty() ? w : base);
  e.part = meaning.empty() ? "" : part;
  return e;
}

// A played list: a heading, then `n` words with points and meanings, one long.
std::vector<ReviewEntry> played(int n) {
  std::vector<ReviewEntry> entries{ReviewEntry::heading("Words you played")};
  for (int i = 0; i < n; ++i) {
    entries.push_back(word("word" + std::to_string(i), "+" + std::to_string(160 + i),
                           "a unit of language that native speakers can identify"));
  }
  entries[1] = word("filmed", "+250", "make a film or photograph of something; record in film",
                    "film", "verb");
  entries[2] = word("qzxv", "+160");  // no meaning
  return entries;
}

class WordReviewTest : public GameFixture {
 protected:
  // A review over the middle of the visible area, as the menus' panel holds it.
  WordReview* open(std::vector<ReviewEntry> entries, engine::Size frame = {1280, 720}) {
    start(frame);
    auto& director = engine::Director::instance();
    const engine::Vec2 o = director.visible_origin();
    const engine::Size v = director.visible_size();
    area = engine::Rect(o.x + 0.1f * v.width, o.y + 0.25f * v.height, 0.8f * v.width,
                        0.45f * v.height);
    auto scene = engine::Scene::create();
    auto review = WordReview::create(std::move(entries), area, common::ReviewStyle{});
    scene->add_child(review);
    show(scene);
    return review.get();
  }

  engine::Label* row_label(WordReview* review, int index, int tag) const {
    engine::Node* row = review->get_child_by_tag(WordReview::kRowTag + index);
    return row ? dynamic_cast<engine::Label*>(row->get_child_by_tag(tag)) : nullptr;
  }

  // Every label of the review lies inside its area, and none is smaller than the menus' text.
  void expect_text_inside(WordReview* review) {
    int labels = 0;
    for (engine::Node* row : review->children()) {
      for (engine::Node* child : row->children()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (!label) continue;
        ++labels;
        SCOPED_TRACE(label->string());
        const engine::Size s = label->content_size();
        const engine::Vec2 a = label->convert_to_world_space({0, 0});
        const engine::Vec2 b = label->convert_to_world_space({s.width, s.height});
        EXPECT_GE(a.x, area.min_x() - 0.5f);
        EXPECT_LE(b.x, area.max_x() + 0.5f);
        EXPECT_GE(a.y, area.min_y() - 0.5f);
        EXPECT_LE(b.y, area.max_y() + 0.5f);
        EXPECT_GE(label->font_size(), 25);
      }
    }
    EXPECT_GT(labels, 0);
  }

  engine::Vec2 row_centre(WordReview* review, int index) {
    engine::Label* label = row_label(review, index, WordReview::kWordTag);
    const engine::Size s = label->content_size();
    return label->convert_to_world_space({s.width / 2, s.height / 2});
  }

  engine::Rect area;
};

TEST_F(WordReviewTest, ShowsWholeRowsWithTheWordItsPointsAndItsMeaning) {
  WordReview* review = open(played(40));
  EXPECT_EQ(review->first_row(), 0);
  EXPECT_GT(review->shown_rows(), 3);
  EXPECT_LT(review->shown_rows(), 41);
  EXPECT_EQ(row_label(review, 0, WordReview::kWordTag)->string(), "Words you played");
  EXPECT_EQ(row_label(review, 1, WordReview::kWordTag)->string(), "filmed");
  EXPECT_EQ(row_label(review, 1, WordReview::kMarkTag)->string(), "+250");
  // The lemma it was found under leads its meaning.
  EXPECT_EQ(row_label(review, 1, WordReview::kMeaningTag)->string().rfind("film: make a film", 0),
            0u);
  // A word without a meaning shows alone.
  EXPECT_EQ(row_label(review, 2, WordReview::kMeaningTag), nullptr);
  // Rows past the area have no labels at all.
  EXPECT_EQ(review->get_child_by_tag(WordReview::kRowTag + review->shown_rows()), nullptr);
  expect_text_inside(review);
}

TEST_F(WordReviewTest, ScrollsByWheelDragArrowsAndPagesWithinTheList) {
  WordReview* review = open(played(40));
  const int shown = review->shown_rows();
  auto& director = engine::Director::instance();
  struct Step {
    const char* what;
    std::function<void()> act;
    int first_row;
  };
  const Step steps[] = {
      {"down arrow", [&] { runtime->key(engine::KeyCode::Down); }, 1},
      {"up arrow", [&] { runtime->key(engine::KeyCode::Up); }, 0},
      {"up at the start stays", [&] { runtime->key(engine::KeyCode::Up); }, 0},
      {"page down keeps one row", [&] { runtime->key(engine::KeyCode::PageDown); }, shown - 1},
      {"page up", [&] { runtime->key(engine::KeyCode::PageUp); }, 0},
      {"wheel towards the player", [&] { director.queue_scrolled(-3); }, 3},
      {"wheel away", [&] { director.queue_scrolled(1); }, 2},
      {"far down stops at the last screen", [&] { director.queue_scrolled(-500); },
       41 - shown},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    wait(0.1);
    EXPECT_EQ(review->first_row(), s.first_row);
    expect_text_inside(review);
  }
  // The last row is on screen, and nothing beyond.
  EXPECT_EQ(review->first_row() + review->shown_rows(), 41);

  // A drag upwards by four rows' height brings four later rows up; back down returns.
  const int before = review->first_row();
  runtime->drag({area.mid_x(), area.min_y() + 10}, {area.mid_x(), area.min_y() + 10}, 0.1);
  director.queue_scrolled(100);
  wait(0.1);
  ASSERT_EQ(review->first_row(), 0);
  const float rows = 4 * std::ceil(25 * 1.3f);
  runtime->drag({area.mid_x(), area.min_y() + 5}, {area.mid_x(), area.min_y() + 5 + rows + 2},
                0.3);
  wait(0.1);
  EXPECT_EQ(review->first_row(), 4);
  runtime->drag({area.mid_x(), area.max_y() - 5}, {area.mid_x(), area.max_y() - 5 - rows - 2},
                0.3);
  wait(0.1);
  EXPECT_EQ(review->first_row(), 0);
  // A drag opens no meaning.
  EXPECT_EQ(review->opened(), -1);
  (void)before;
}

TEST_F(WordReviewTest, ATapOpensAWordsWholeMeaningAndASecondClosesIt) {
  WordReview* review = open(played(40));
  const engine::Vec2 filmed = row_centre(review, 1);
  tap(filmed.x, filmed.y);
  wait(0.1);
  ASSERT_EQ(review->opened(), 1);
  engine::Label* detail = row_label(review, 1, WordReview::kDetailTag);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->string(), "film (verb): make a film or photograph of something; record in film");
  // The inline line gives way to the whole meaning, and every row still fits.
  EXPECT_EQ(row_label(review, 1, WordReview::kMeaningTag), nullptr);
  expect_text_inside(review);

  tap(filmed.x, filmed.y);
  wait(0.1);
  EXPECT_EQ(review->opened(), -1);
  EXPECT_EQ(row_label(review, 1, WordReview::kDetailTag), nullptr);

  // A word without a meaning and a heading open nothing.
  for (int index : {2, 0}) {
    const engine::Vec2 p = row_centre(review, index);
    tap(p.x, p.y);
    wait(0.1);
    EXPECT_EQ(review->opened(), -1) << index;
  }
  // A tap outside the list is not the list's.
  tap(area.min_x() - 20, area.mid_y());
  wait(0.1);
  EXPECT_EQ(review->opened(), -1);
}

TEST_F(WordReviewTest, TextStaysInsideOnEveryScreenShape) {
  const engine::Size frames[] = {{1280, 720},  {2048, 1536}, {1280, 800},
                                 {1920, 1000}, {2340, 1080}, {3840, 2160}};
  for (engine::Size frame : frames) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    auto entries = played(30);
    // The longest word a rack can make, with points, and a long meaning.
    entries[3] = word("abcdefghijklmnop", "+2560",
                      "any of numerous small rodents typically resembling diminutive rats having "
                      "pointed snouts and small ears on elongated...");
    entries[4] = word("mice", "passed",
                      "any of numerous small rodents typically resembling diminutive rats having "
                      "pointed snouts and small ears on elongated...",
                      "mouse");
    WordReview* review = open(entries, frame);
    expect_text_inside(review);
    review->toggle(4);
    ASSERT_EQ(review->opened(), 4);
    ASSERT_NE(row_label(review, 4, WordReview::kDetailTag), nullptr);
    expect_text_inside(review);
    review->toggle(3);
    expect_text_inside(review);
    review->page(10);
    expect_text_inside(review);
    TearDown();
  }
}

TEST_F(WordReviewTest, AThousandsLongListHasLabelsOnlyForTheRowsOnScreen) {
  WordReview* review = open(played(2000));
  EXPECT_LE(review->child_count(), static_cast<size_t>(review->shown_rows()) + 1);
  review->page(100);
  EXPECT_LE(review->child_count(), static_cast<size_t>(review->shown_rows()) + 1);
  EXPECT_NE(review->get_child_by_tag(WordReview::kRowTag + review->first_row()), nullptr);
}

}  // namespace

// A meaning too long for its row is cut after a whole word and never inside a character: the
// meanings carry "…" of their own, three bytes long.
TEST_F(WordReviewTest, ALongMeaningIsCutAfterAWholeWordAndNeverInsideACharacter) {
  std::vector<ReviewEntry> entries{ReviewEntry::heading("Words you played")};
  std::string meaning = "a long \xE2\x80\xA6 meaning";
  for (int i = 0; i < 12; ++i) meaning += " \xE2\x80\xA6 marvellous";
  for (int shift = 0; shift < 3; ++shift) {
    entries.push_back(word("word" + std::to_string(shift), "+160",
                           std::string(shift, 'x') + meaning));
  }
  WordReview* review = open(entries);
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    engine::Label* label = row_label(review, row, WordReview::kMeaningTag);
    ASSERT_NE(label, nullptr);
    const std::string text = label->string();
    const std::string ellipsis = "\xE2\x80\xA6";
    ASSERT_GT(text.size(), ellipsis.size());
    EXPECT_EQ(text.substr(text.size() - ellipsis.size()), ellipsis);
    const std::string kept = text.substr(0, text.size() - ellipsis.size());
    // What is kept is a whole prefix of the meaning, ending on a whole word.
    const std::string whole = std::string(row - 1, 'x') + meaning;
    EXPECT_EQ(whole.rfind(kept, 0), 0u) << kept;
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(kept.back(), ' ');
    EXPECT_TRUE(whole.size() == kept.size() || whole[kept.size()] == ' ') << kept;
  }
  expect_text_inside(review);
}
