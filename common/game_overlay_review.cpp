// The review of a round's words in the pause and game-over menus: it takes the place of the
// menu's labels inside the panel, between the title card and the buttons, and leaves everything
// else of the menu (the panel, its buttons, the records already written) as it was.
#include <algorithm>
#include <exception>

#include "common/game_colours.h"
#include "common/game_overlay.h"
#include "common/word_review.h"
#include "engine/log.h"

namespace common {

namespace {

constexpr int kReviewZ = 101;
constexpr float kInset = 10;
constexpr float kButtonInset = 5;

}  // namespace

bool GameOverlay::review_allowed() const {
  // The start menu (and Discover's difficulty choice) have no words yet.
  return v_.menu_is_showing && (round_->game_over || round_->game_has_started) &&
         !v_.return_to_menu_requested && !v_.restart_requested;
}

void GameOverlay::set_menu_labels_visible(bool visible) {
  for (engine::Label* label : pause_menu_labels)
    if (label) label->set_visible(visible);
  for (engine::Label* label : game_over_labels)
    if (label) label->set_visible(visible);
}

void GameOverlay::show_review() {
  if (review_showing() || !review_allowed()) return;
  const bool over = round_->game_over;
  // Inside the panel, below the title card at its menu place and above the buttons.
  const float left = v_.panel_block[3].x + kInset, right = v_.panel_block[2].x - kInset;
  float top = v_.panel_block[0].y - kInset;
  if (const engine::Node* card = get_child_by_tag(kTitleCardTag))
    top = std::min(top, title_menu_position.y - card->content_size().height - kInset / 2);
  const float bottom =
      v_.panel_block[3].y + button_words->content_size().height + 2 * kButtonInset + kInset / 2;
  const engine::Rect area(left, bottom, right - left, std::max(0.0f, top - bottom));

  ReviewStyle style;
  // The menus' smallest text, on every screen shape.
  style.font_size = v_.font_small;
  if (over) {
    style.word_colour = game_colours::white;
    style.heading_colour = game_colours::record_highlight;
    style.meaning_colour = {222, 230, 236, 255};
  } else {
    style.word_colour = game_colours::black;
    style.heading_colour = game_colours::pause_title;
    style.meaning_colour = {64, 64, 64, 255};
  }

  std::vector<ReviewEntry> entries;
  if (review_source_) {
    const ReviewRequest request{
        over, static_cast<std::size_t>(WordReview::rows_that_fit(area.size.height, style))};
    // Nothing the list does may take the menu down with it.
    try {
      entries = review_source_(request);
    } catch (const std::exception& e) {
      engine::logf("word review: the list could not be made (%s)", e.what());
      entries.clear();
    }
  }
  auto review = WordReview::create(std::move(entries), area, style);
  review_ = review.get();
  add_child(review, kReviewZ, kWordReviewTag);
  set_menu_labels_visible(false);
}

void GameOverlay::hide_review() { close_review(true); }

void GameOverlay::close_review(bool show_labels) {
  if (!review_) return;
  review_->remove_from_parent(true);
  review_ = nullptr;
  if (show_labels) set_menu_labels_visible(true);
}

}  // namespace common
