#pragma once
// The end-of-round list of words: what was played (with points) or found and passed, what was
// missed, each with its meaning. A node of its own, fed a plain list, so it knows nothing of the
// boards. It shows as many whole rows as its area holds and scrolls by rows (mouse wheel, drag,
// Up and Down, Page Up and Page Down), so no text ever leaves the area; a tap on a word opens its
// whole meaning under it, a second tap closes it. Only the rows on screen have labels, so a list
// of thousands opens as fast as a short one.
#include <memory>
#include <string>
#include <vector>

#include "common/review_entry.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/polygon_node.h"
#include "engine/touch.h"

namespace common {

struct ReviewStyle {
  // Rows and meanings; never below the menus' smallest text.
  float font_size = 25;
  engine::Color4B word_colour{0, 0, 0, 255};
  engine::Color4B heading_colour{25, 77, 112, 255};
  engine::Color4B meaning_colour{60, 60, 60, 255};
};

class WordReview : public engine::Node {
 public:
  // Tags: row nodes are kRowTag + entry index; in a row, the word, mark, meaning and (opened) the
  // whole meaning carry these.
  static constexpr int kRowTag = 5000;
  static constexpr int kWordTag = 1;
  static constexpr int kMarkTag = 2;
  static constexpr int kMeaningTag = 3;
  static constexpr int kDetailTag = 4;
  static constexpr int kScrollBarTag = 4999;

  // Whole rows an area of this height shows.
  static int rows_that_fit(float height, const ReviewStyle& style);

  // Shows `entries` inside `area` (design units, world space: the review is added at the origin).
  static std::shared_ptr<WordReview> create(std::vector<ReviewEntry> entries, engine::Rect area,
                                            const ReviewStyle& style);

  std::string kind() const override { return "WordReview"; }

  // Moves the first shown row by `rows` (positive: further down the list), held to the list.
  void scroll_by(int rows);
  // Moves by whole screens of rows, one row kept in view.
  void page(int pages);
  // Opens the whole meaning of entry `index` (a word with a meaning), or closes it when open.
  void toggle(int index);

  const std::vector<ReviewEntry>& entries() const { return entries_; }
  const engine::Rect& area() const { return area_; }
  int first_row() const { return top_; }
  int shown_rows() const { return shown_; }
  // The first entry on screen that has a meaning to open (Return and Space open it), or -1.
  int first_meaning_shown() const;
  // The entry whose meaning is open, or -1.
  int opened() const { return opened_; }
  // The entry shown at `point` (world space), or -1.
  int entry_at(engine::Vec2 point) const;

 private:
  WordReview() = default;

  float line_height() const;
  float row_height(int index) const;
  int last_top() const;
  void layout();
  engine::NodePtr make_row(int index);
  std::string inline_meaning(const ReviewEntry& e) const;
  // text, cut after its last whole word so that with an ellipsis it takes at most room characters.
  static std::string cut_to_fit(std::string text, std::size_t room);
  std::string whole_meaning(const ReviewEntry& e) const;
  void draw_scroll_bar();
  void listen();

  std::vector<ReviewEntry> entries_;
  engine::Rect area_;
  ReviewStyle style_;
  // Width of one character of the monospaced font at the row size.
  float advance_ = 0;
  float pad_ = 0;
  float mark_right_ = 0;
  float meaning_x_ = 0;
  int meaning_chars_ = 0;
  // Height of the open meaning's text.
  float detail_height_ = 0;

  int top_ = 0;
  int shown_ = 0;
  int opened_ = -1;
  std::vector<engine::Node*> rows_;  // by entry index; null when not on screen

  engine::TouchListenerPtr touch_;
  engine::KeyListenerPtr keys_;
  float drag_left_ = 0;
  bool dragged_ = false;
};

using WordReviewPtr = std::shared_ptr<WordReview>;

}  // namespace common
