#pragma once
// The review of a round's words in the pause and game-over menus: the list the scene's board
// makes, shown in a given part of the menu's panel. The overlay's menus own one, made with them.
#include <cstddef>
#include <functional>
#include <vector>

#include "common/review_entry.h"
#include "engine/geometry.h"
#include "engine/node.h"

namespace common {

class WordReview;

// What the review of a round's words is asked for: whether the game is over, and how many missed
// words the panel holds.
struct ReviewRequest {
  bool game_over = false;
  std::size_t missed_limit = 0;
};
// Makes the review's list; given to the overlay by the scene that made the board.
using ReviewSource = std::function<std::vector<ReviewEntry>(const ReviewRequest&)>;

class OverlayReview {
 public:
  // The review's tag, which the tests look for.
  static constexpr int kWordReviewTag = 106;

  // `overlay` is the layer the review is drawn on.
  explicit OverlayReview(engine::Node& overlay) : overlay_(overlay) {}

  // Without a source the list is empty.
  void set_review_source(ReviewSource source) { review_source_ = std::move(source); }
  // Shows the list in `area`, in the game-over or the pause menu's colours.
  void show(const engine::Rect& area, bool game_over, float font_size);
  // Removes the list; false when none showed.
  bool close();
  bool showing() const { return review_ != nullptr; }
  WordReview* review() const { return review_; }

 private:
  engine::Node& overlay_;
  ReviewSource review_source_;
  WordReview* review_ = nullptr;
};

}  // namespace common
