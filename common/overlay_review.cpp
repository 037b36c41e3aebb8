// The review of a round's words: the list asked of the board, in the colours of the menu it stands
// in. Nothing the list does may take the menu down with it.
#include "common/overlay_review.h"

#include <exception>
#include <utility>

#include "common/game_colours.h"
#include "common/game_overlay.h"
#include "common/word_review.h"
#include "engine/log.h"

namespace common {

namespace {

constexpr int kReviewZ = 101;

}  // namespace

void OverlayReview::show(const engine::Rect& area, bool game_over, float font_size) {
  ReviewStyle style;
  style.font_size = font_size;
  if (game_over) {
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
        game_over, static_cast<std::size_t>(WordReview::rows_that_fit(area.size.height, style))};
    try {
      entries = review_source_(request);
    } catch (const std::exception& e) {
      engine::logf("word review: the list could not be made (%s)", e.what());
      entries.clear();
    }
  }
  auto review = WordReview::create(std::move(entries), area, style);
  review_ = review.get();
  overlay_.add_child(review, kReviewZ, kWordReviewTag);
}

bool OverlayReview::close() {
  if (!review_) return false;
  review_->remove_from_parent(true);
  review_ = nullptr;
  return true;
}

}  // namespace common
