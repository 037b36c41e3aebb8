/*
 * Shows review entries as a scrolling list of whole rows, in which a word's full meaning can be
 * opened under it. WordReview::create measures the font once, fixes the columns, lays out the rows
 * and then starts listening. Touches, keys and the wheel move top_, the first row shown, through
 * scroll_by, or change opened_, the one open row, through toggle. A change to either ends in
 * layout, which builds rows coming into view, removes those leaving and redraws the scroll bar.
 * Scrolling, hit-testing and drawing all take row sizes from row_height, so they agree.
 */
#include "common/word_review.h"

#include <algorithm>
#include <cmath>

namespace common {

namespace {

constexpr const char* kWordFont = "Inconsolata-Bold.ttf";
constexpr const char* kMeaningFont = "Inconsolata-Regular.ttf";
// Longest word the word column makes room for; a longer one pushes its own mark along.
constexpr std::size_t kWordColumn = 16;
// Narrower than this, the meaning is left to the tap.
constexpr int kFewestMeaningChars = 8;
// A touch that moves further than this is a drag, not a tap.
constexpr float kTapSlop = 12;
constexpr float kBarWidth = 4;

engine::LabelPtr make_label(const std::string& text, const char* font, float size,
                            engine::Color4B colour, engine::Vec2 anchor, engine::Vec2 at,
                            float wrap = 0) {
  auto label = engine::Label::create_with_ttf(text, font, size, wrap, engine::TextHAlign::Left);
  label->set_text_color(colour);
  label->set_anchor_point(anchor);
  label->set_position(at);
  return label;
}

}  // namespace

WordReviewPtr WordReview::create(std::vector<ReviewEntry> entries, engine::Rect area,
                                 const ReviewStyle& style) {
  WordReviewPtr review(new WordReview());
  review->entries_ = std::move(entries);
  review->area_ = area;
  review->style_ = style;
  // One slot per entry, null while the row has no node. layout indexes these slots, so they must
  // exist before it runs.
  review->rows_.assign(review->entries_.size(), nullptr);

  // The font is monospaced: one measure gives every column.
  const auto probe = engine::Label::create_with_ttf("MMMMMMMMMM", kWordFont, style.font_size);
  review->advance_ = probe->content_size().width / 10;
  if (!(review->advance_ > 0)) review->advance_ = style.font_size / 2;
  review->pad_ = review->advance_;
  std::size_t word_chars = 0, mark_chars = 0;
  for (const ReviewEntry& e : review->entries_) {
    if (e.kind != ReviewEntry::Kind::Word) continue;
    word_chars = std::max(word_chars, std::min(e.word.size(), kWordColumn));
    mark_chars = std::max(mark_chars, e.mark.size());
  }
  const float a = review->advance_;
  // Columns count characters from the left pad. With a longest word of 5 letters and "+160" as the
  // longest mark, marks end 5 + 1 + 4 = 10 advances in, and meanings start 2 advances later.
  review->mark_right_ = area.min_x() + review->pad_ +
                        a * static_cast<float>(word_chars + 1 + mark_chars);
  review->meaning_x_ = review->mark_right_ + 2 * a;
  // Can be negative in a narrow area; inline_meaning compares it with kFewestMeaningChars before
  // using it as a size.
  review->meaning_chars_ =
      static_cast<int>(std::floor((area.max_x() - review->pad_ - kBarWidth - review->meaning_x_) / a));
  review->layout();
  review->listen();
  return review;
}

float WordReview::line_height() const { return std::ceil(style_.font_size * 1.3f); }

// Must round the same way as line_height(), or the count would differ from what layout shows.
int WordReview::rows_that_fit(float height, const ReviewStyle& style) {
  return std::max(1, static_cast<int>(height / std::ceil(style.font_size * 1.3f)));
}

float WordReview::row_height(int index) const {
  return line_height() + (index == opened_ ? detail_height_ : 0);
}

// The first row from which the rest of the list fills the area without running short.
int WordReview::last_top() const {
  float room = area_.size.height;
  // Counts back from the end. With 10 rows of 30 in a height of 100, three fit and the result is
  // 7. If even the last row is too tall, top stays at the size and is brought back to the last
  // index.
  int top = static_cast<int>(entries_.size());
  while (top > 0 && room >= row_height(top - 1)) {
    room -= row_height(top - 1);
    --top;
  }
  return std::min(top, std::max(0, static_cast<int>(entries_.size()) - 1));
}

void WordReview::scroll_by(int rows) {
  const int top = std::clamp(top_ + rows, 0, last_top());
  if (top == top_) return;
  top_ = top;
  layout();
}

// One row less than a screenful, so the last row seen becomes the first after paging down, unless
// the end of the list comes sooner.
void WordReview::page(int pages) { scroll_by(pages * std::max(1, shown_ - 1)); }

int WordReview::first_meaning_shown() const {
  const int end = std::min(static_cast<int>(entries_.size()), top_ + std::max(shown_, 1));
  for (int i = top_; i < end; ++i)
    if (entries_[i].kind == ReviewEntry::Kind::Word && !entries_[i].meaning.empty()) return i;
  return -1;
}

void WordReview::toggle(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  const ReviewEntry& e = entries_[index];
  if (e.kind != ReviewEntry::Kind::Word || e.meaning.empty()) return;
  // The row is made again with (or without) its whole meaning.
  for (int i : {opened_, index}) {
    if (i >= 0 && rows_[i]) {
      rows_[i]->remove_from_parent(true);
      rows_[i] = nullptr;
    }
  }
  if (opened_ == index) {
    opened_ = -1;
    detail_height_ = 0;
  } else {
    opened_ = index;
    // The same width make_row gives the detail label; a different one would wrap differently and
    // reserve the wrong height.
    const float wrap = area_.max_x() - pad_ - kBarWidth - (area_.min_x() + pad_ + 2 * advance_);
    const auto measure =
        engine::Label::create_with_ttf(whole_meaning(e), kMeaningFont, style_.font_size, wrap);
    // Never taller than the area less the word's own line.
    detail_height_ =
        std::min(measure->content_size().height, area_.size.height - line_height());
    // The opened row stays in view with its meaning.
    float below = 0;
    // Sums the rows from the top one to the opened one, then drops rows from the top until the sum
    // fits. With a height of 100, lines of 20, top_ 0, index 3 and a detail of 40, the sum is 120;
    // one row goes and top_ becomes 1.
    for (int i = top_; i <= index && i < static_cast<int>(entries_.size()); ++i)
      below += row_height(i);
    while (top_ < index && below > area_.size.height) below -= row_height(top_++);
    if (index < top_) top_ = index;
  }
  layout();
}

int WordReview::entry_at(engine::Vec2 point) const {
  if (!area_.contains(point)) return -1;
  // y grows upward, so rows are walked down from the top edge. A row owns its top edge but not its
  // bottom one, so no point hits two rows, and the space under the last whole row gives -1.
  float y = area_.max_y();
  for (int i = top_; i < top_ + shown_; ++i) {
    const float h = row_height(i);
    if (point.y <= y && point.y > y - h) return i;
    y -= h;
  }
  return -1;
}

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. The ellipsis, E2 80 A6, therefore counts once.
bool starts_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

// Room is counted in characters, not bytes: the meanings hold "…" and other UTF-8. The cut keeps
// whole words so a row never ends on half of one.
std::string WordReview::cut_to_fit(std::string text, std::size_t room) {
  // With room 10, "to run away fast" has 16 characters, so keep is 9 and the cut gives "to run
  // aw". That is mid-word, so it falls back to the last space and returns "to run" with an
  // ellipsis.
  std::size_t chars = 0;
  std::size_t keep = 0;  // bytes of the first room - 1 characters, leaving one for the ellipsis
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!starts_character(text[i])) continue;
    if (chars + 1 == room) keep = i;
    ++chars;
  }
  if (chars <= room) return text;
  const bool mid_word = text[keep] != ' ';
  text.erase(keep);
  if (mid_word) {
    const std::size_t space = text.rfind(' ');
    // A first word too long for the room has no space to fall back to and is cut where it stands.
    if (space != std::string::npos && space > 0) text.erase(space);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == ',' || text.back() == ';'))
    text.pop_back();
  return text + "\xE2\x80\xA6";
}

std::string WordReview::inline_meaning(const ReviewEntry& e) const {
  if (e.meaning.empty() || meaning_chars_ < kFewestMeaningChars) return {};
  std::string text = e.base.empty() || e.base == e.word ? e.meaning : e.base + ": " + e.meaning;
  return cut_to_fit(std::move(text), static_cast<std::size_t>(meaning_chars_));
}

std::string WordReview::whole_meaning(const ReviewEntry& e) const {
  const std::string base = e.base.empty() ? e.word : e.base;
  return base + (e.part.empty() ? "" : " (" + e.part + ")") + ": " + e.meaning;
}

engine::NodePtr WordReview::make_row(int index) {
  const ReviewEntry& e = entries_[index];
  auto row = engine::Node::create();
  const float h = line_height();
  // layout places a row at x 0 with y at its top edge, so x here is in the area's coordinates and
  // y counts down from 0.
  const float x = area_.min_x() + pad_;
  const float mid = -h / 2;
  if (e.kind == ReviewEntry::Kind::Heading) {
    row->add_child(make_label(e.word, kWordFont, style_.font_size, style_.heading_colour,
                              {0, 0.5f}, {x, mid}),
                   0, kWordTag);
    return row;
  }
  row->add_child(
      make_label(e.word, kWordFont, style_.font_size, style_.word_colour, {0, 0.5f}, {x, mid}), 0,
      kWordTag);
  if (!e.mark.empty()) {
    // A word longer than its column pushes its mark along rather than under it.
    const float right =
        std::max(mark_right_, x + advance_ * static_cast<float>(e.word.size() + 1 + e.mark.size()));
    row->add_child(make_label(e.mark, kWordFont, style_.font_size, style_.word_colour,
                              {1, 0.5f}, {right, mid}),
                   0, kMarkTag);
  }
  // A word past its column may push its mark to where meanings start, so its meaning is left to
  // the opened row.
  const std::string meaning = e.word.size() > kWordColumn ? std::string() : inline_meaning(e);
  if (!meaning.empty() && index != opened_) {
    row->add_child(make_label(meaning, kMeaningFont, style_.font_size, style_.meaning_colour,
                              {0, 0.5f}, {meaning_x_, mid}),
                   0, kMeaningTag);
  }
  if (index == opened_) {
    const float indent = x + 2 * advance_;
    const float wrap = area_.max_x() - pad_ - kBarWidth - indent;
    auto detail = make_label(whole_meaning(e), kMeaningFont, style_.font_size,
                             style_.meaning_colour, {0, 1}, {indent, -h}, wrap);
    row->add_child(detail, 0, kDetailTag);
  }
  return row;
}

void WordReview::layout() {
  const int count = static_cast<int>(entries_.size());
  top_ = std::clamp(top_, 0, std::max(0, count - 1));
  // Whole rows only: the first always, then as many as fit.
  float y = area_.max_y();
  int last = top_;
  // The first row is taken even if it is too tall, so a non-empty list shows something. The small
  // allowance keeps float rounding from dropping a row that fits exactly.
  while (last < count && (last == top_ || y - row_height(last) >= area_.min_y() - 0.01f)) {
    y -= row_height(last);
    ++last;
  }
  shown_ = last - top_;
  // rows_ holds plain pointers to nodes the tree keeps, so a slot is set to null as its node is
  // removed.
  for (int i = 0; i < count; ++i) {
    if (rows_[i] && (i < top_ || i >= last)) {
      rows_[i]->remove_from_parent(true);
      rows_[i] = nullptr;
    }
  }
  y = area_.max_y();
  for (int i = top_; i < last; ++i) {
    if (!rows_[i]) {
      auto row = make_row(i);
      add_child(row, 0, kRowTag + i);
      rows_[i] = row.get();
    }
    rows_[i]->set_position(0, y);
    y -= row_height(i);
  }
  draw_scroll_bar();
}

void WordReview::draw_scroll_bar() {
  if (auto* old = get_child_by_tag(kScrollBarTag)) old->remove_from_parent(true);
  const int count = static_cast<int>(entries_.size());
  if (count == 0 || shown_ >= count) return;
  const float x1 = area_.max_x() - kBarWidth, x2 = area_.max_x();
  const float h = area_.size.height;
  // The thumb's share of the height is the share of rows shown. With 40 rows, 10 shown, a height
  // of 200 and top_ 15, it is 50 long and starts 75 down: 15 of 30 steps over the 150 left.
  const float thumb = std::max(h * static_cast<float>(shown_) / static_cast<float>(count), 8.0f);
  const int steps = std::max(1, count - shown_);
  const float top = area_.max_y() - (h - thumb) * static_cast<float>(top_) / static_cast<float>(steps);
  auto bar = engine::PolygonNode::create();
  const engine::Color4F track{style_.meaning_colour.r / 255.0f, style_.meaning_colour.g / 255.0f,
                              style_.meaning_colour.b / 255.0f, 0.25f};
  const engine::Color4F fill{track.r, track.g, track.b, 0.9f};
  bar->draw_polygon({{x1, area_.max_y()}, {x2, area_.max_y()}, {x2, area_.min_y()},
                     {x1, area_.min_y()}},
                    track, 0, track);
  bar->draw_polygon({{x1, top}, {x2, top}, {x2, top - thumb}, {x1, top - thumb}}, fill, 0, fill);
  add_child(bar, 0, kScrollBarTag);
}

void WordReview::listen() {
  touch_ = engine::TouchListener::create();
  touch_->set_swallow_touches(true);
  touch_->on_began = [this](const engine::Touch& t, engine::Node*) {
    if (!area_.contains(t.location)) return false;
    drag_left_ = 0;
    dragged_ = false;
    return true;
  };
  touch_->on_moved = [this](const engine::Touch& t, engine::Node*) {
    const engine::Vec2 from = t.start_location;
    // Stays set until the next touch, so a finger that comes back to its start still counts as
    // dragging.
    if (std::abs(t.location.y - from.y) > kTapSlop || std::abs(t.location.x - from.x) > kTapSlop)
      dragged_ = true;
    // A finger moving up carries the list up: later rows come into view.
    drag_left_ += t.location.y - t.previous_location.y;
    // The remainder carries over, so slow drags add up. With a step of 30, three moves of 12
    // scroll one row and leave 6.
    const float step = line_height();
    while (drag_left_ >= step) {
      drag_left_ -= step;
      scroll_by(1);
    }
    while (drag_left_ <= -step) {
      drag_left_ += step;
      scroll_by(-1);
    }
  };
  touch_->on_ended = [this](const engine::Touch& t, engine::Node*) {
    if (!dragged_) toggle(entry_at(t.location));
  };
  engine::EventDispatcher::instance().add_listener(touch_, this);

  keys_ = engine::KeyListener::create();
  // Return or Space opens the meaning of the first word shown with one (or closes the one open),
  // as a tap on it would; the menu under the review never sees them.
  keys_->swallow_key_pressed = [this](engine::KeyCode key, engine::Node*) {
    if (key != engine::KeyCode::Return && key != engine::KeyCode::Space) return false;
    // With no meaning in view the index is -1, which toggle ignores, but the key is still taken.
    toggle(opened_ >= 0 ? opened_ : first_meaning_shown());
    return true;
  };
  keys_->on_key_pressed = [this](engine::KeyCode key, engine::Node*) {
    switch (key) {
      case engine::KeyCode::Up: scroll_by(-1); break;
      case engine::KeyCode::Down: scroll_by(1); break;
      case engine::KeyCode::PageUp: page(-1); break;
      case engine::KeyCode::PageDown: page(1); break;
      default: break;
    }
  };
  // The wheel turned away from the player goes back up the list.
  keys_->on_scrolled = [this](float lines, engine::Node*) {
    scroll_by(-static_cast<int>(std::lround(lines)));
  };
  engine::EventDispatcher::instance().add_listener(keys_, this);
}

}  // namespace common
