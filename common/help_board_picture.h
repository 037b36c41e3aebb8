#pragma once
// The small picture of a mode's board on its How to Play page: the board's own pictures (tiles,
// play area, specials, Clear and Submit) and its clock and score in their own fonts, laid out as
// the board lays them, shrunk to the room the page has, with readable captions beside it pointing
// at each part. Built by the engine each time the page shows, so it follows the art folder.
#include <memory>
#include <string>
#include <vector>

#include "common/help_pages.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/polygon_node.h"

namespace common {

class HelpBoardPictureNode : public engine::Node {
 public:
  std::string kind() const override { return "HelpBoardPicture"; }
  // The board and its captions, not yet laid out (see lay_out). Captions are `caption_size` tall.
  static std::shared_ptr<HelpBoardPictureNode> create(const HelpBoardPicture& picture,
                                                      float caption_size);

  // The scale at which the board, with its captions on both sides, fits in `room`.
  float fitting_scale(engine::Size room) const;
  // Shrinks the board to fit `room` and sets the captions round it; the content size becomes
  // what it all takes (its origin at this node's bottom-left).
  void lay_out(engine::Size room);

  // The shrunk board (its children the board's pictures, in the board's own units).
  engine::Node* board() const { return board_; }
  const std::vector<engine::Label*>& captions() const { return captions_; }
  // The board's own size before shrinking.
  engine::Size board_size() const { return board_size_; }

 private:
  struct Caption {
    engine::Label* label;
    // Where its line points, in the board's own units.
    engine::Vec2 target;
    bool left;
    // Set this many caption heights above its part.
    float raise;
  };
  void build(const HelpBoardPicture& picture, float caption_size);
  float caption_column() const;
  float caption_height() const;

  engine::Node* board_ = nullptr;
  engine::Size board_size_{};
  std::vector<engine::Label*> captions_;
  std::vector<Caption> pointers_;
  engine::PolygonNode* lines_ = nullptr;
};

}  // namespace common
