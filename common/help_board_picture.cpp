/*
 * Draws a mode's board as a scaled picture in two stages. Building it places the pictures and
 * texts at the board's own measures and notes, in the same units, the spot each caption's line
 * must reach. Laying it out finds one scale for a given room, applies it to the board alone and
 * sets the captions, unshrunk, in a column on each side. The scale can be asked for without
 * changing anything, so a caller may compare several rooms first.
 */
#include "common/help_board_picture.h"

#include <algorithm>
#include <cmath>

#include "common/game_colours.h"
#include "engine/polygon_node.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace common {

using engine::Size;
using engine::Vec2;

namespace {

// The boards' own scales on a 16:9 screen: tiles, and the buttons of the command and special rows.
constexpr float kTileScale = 0.8f;
constexpr float kButtonScale = 0.85f;
constexpr float kClockFontSize = 72;
constexpr float kScoreFontSize = 40;
constexpr engine::Color4F kLine{0.086f, 0.208f, 0.286f, 1.0f};
// Between a caption and the board, where its line runs.
constexpr float kLeadOfCaption = 2.5f;

Size scaled(Size s, float k) { return {s.width * k, s.height * k}; }

// A frame of the tile sheets, or else a picture file.
engine::SpritePtr picture_sprite(const std::string& name) {
  // A frame is found only once its sheet is loaded, so build loads both tile sheets before it asks
  // for a first picture.
  if (engine::SpriteFrameCache::instance().find(name))
    return engine::Sprite::create_with_sprite_frame_name(name);
  return engine::Sprite::create(name);
}

// The line is a thin rectangle, half its width laid off on either side along the normal (-dy, dx)
// / length. From (0, 0) to (10, 0) at width 2, nx = 0 and ny = 1, so the corners lie at y = 1 and
// y = -1.
void draw_line(engine::PolygonNode& node, Vec2 a, Vec2 b, float width) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Points that coincide have no direction and would divide by zero; nothing is drawn then, not
  // even the dot.
  if (length <= 0) return;
  const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  node.draw_polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny},
                     {a.x - nx, a.y - ny}},
                    kLine, 0, kLine);
  const float d = width * 1.6f;
  node.draw_polygon({{b.x - d, b.y + d}, {b.x + d, b.y + d}, {b.x + d, b.y - d}, {b.x - d, b.y - d}},
                    kLine, 0, kLine);
}

}  // namespace

std::shared_ptr<HelpBoardPictureNode> HelpBoardPictureNode::create(
    const HelpBoardPicture& picture, float caption_size) {
  auto node = std::make_shared<HelpBoardPictureNode>();
  node->set_anchor_point({0, 0});
  node->build(picture, caption_size);
  return node;
}

void HelpBoardPictureNode::build(const HelpBoardPicture& picture, float caption_size) {
  auto& frames = engine::SpriteFrameCache::instance();
  frames.add_sprite_frames_with_file("letter_tiles/letter_tiles.plist");
  frames.add_sprite_frames_with_file("letter_tiles/letter_tiles_warning.plist");

  auto board = engine::Node::create();
  board->set_anchor_point({0, 0});
  engine::Node& b = *board;
  auto put = [&b](engine::NodePtr node, Vec2 at, float scale, int z = 1) {
    node->set_scale(scale);
    node->set_position(at);
    b.add_child(node, z);
    return node.get();
  };

  // The board's measures, from its own pictures.
  const Size tile_frame = picture_sprite("A.png")->content_size();
  // The tile and gap measures hang on T, so an empty tile frame counts as 1 wide to keep them
  // above zero. A frame 100 wide gives T = 80, gap 9.6 and a rack of 8 * 80 + 7 * 9.6 = 707.2.
  const float T = std::max(tile_frame.width, 1.0f) * kTileScale;
  const float gap = 0.12f * T, margin = 0.3f * T;
  auto clear = picture_sprite("command_clear.png");
  auto submit = picture_sprite("command_submit.png");
  auto area = picture_sprite("play_area_bg.png");
  const Size clear_size = scaled(clear->content_size(), kButtonScale);
  const Size submit_size = scaled(submit->content_size(), kButtonScale);
  const Size area_size = area->content_size();
  const float rack_width = 8 * T + 7 * gap;
  const float middle_width = clear_size.width + 3 * gap + rack_width + 3 * gap + submit_size.width;
  const float width = 2 * margin + std::max(middle_width, area_size.width);
  const float rack_left = (width - rack_width) / 2;
  auto column_x = [&](int k) { return rack_left + T / 2 + static_cast<float>(k) * (T + gap); };

  // From the bottom up: the specials, the rack's two rows with Clear and Submit beside them, the
  // word row, then the clock and the score.
  float special_height = 0;
  std::vector<std::string> row = picture.specials;
  row.push_back("special_sort.png");
  for (const std::string& name : row)
    special_height = std::max(special_height, picture_sprite(name)->content_size().height);
  special_height *= kButtonScale;
  const float y_specials = margin + special_height / 2;
  const float y_row2 = y_specials + special_height / 2 + 1.5f * gap + T / 2;
  const float y_row1 = y_row2 + T + gap;
  const float y_commands = (y_row1 + y_row2) / 2;
  const float y_area = y_row1 + T / 2 + 3 * gap + area_size.height / 2;

  auto clock = engine::Label::create_with_ttf(picture.clock, "Inconsolata-Regular.ttf",
                                              kClockFontSize);
  clock->set_text_color(game_colours::hud);
  const float clock_height = clock->content_size().height;
  const float y_clock = y_area + area_size.height / 2 + gap + clock_height / 2;
  const float height = y_clock + clock_height / 2 + margin;
  board_size_ = {width, height};
  board->set_content_size(board_size_);

  auto background = picture_sprite("background_ingame.png");
  const Size bg = background->content_size();
  // Stretched by separate factors across and up to cover the board exactly, which put cannot do
  // with its one scale. An empty picture is skipped, as it would divide by zero.
  if (bg.width > 0 && bg.height > 0) {
    background->set_scale(width / bg.width, height / bg.height);
    background->set_position({width / 2, height / 2});
    b.add_child(background, 0);
  }

  put(area, {width / 2, y_area}, 1.0f);
  // n tiles have n - 1 gaps: five at T = 80 and gap 9.6 take 5 * 89.6 - 9.6 = 438.4. An empty word
  // takes 0, not a negative gap.
  const float word_width =
      static_cast<float>(picture.word.size()) * (T + gap) - (picture.word.empty() ? 0 : gap);
  for (size_t i = 0; i < picture.word.size(); ++i)
    put(picture_sprite(picture.word[i]),
        {width / 2 - word_width / 2 + T / 2 + static_cast<float>(i) * (T + gap), y_area},
        kTileScale, 2);
  // Index 10 lands in the lower row's third column. A shorter rack leaves the rest blank, and
  // letters past the sixteenth are ignored.
  for (size_t i = 0; i < picture.rack.size() && i < 16; ++i) {
    if (picture.rack[i] == ' ') continue;
    const int k = static_cast<int>(i % 8);
    put(picture_sprite(std::string(1, picture.rack[i]) + ".png"),
        {column_x(k), i < 8 ? y_row1 : y_row2}, kTileScale, 2);
  }
  const float clear_x = rack_left - 3 * gap - clear_size.width / 2;
  const float submit_x = rack_left + rack_width + 3 * gap + submit_size.width / 2;
  put(clear, {clear_x, y_commands}, kButtonScale);
  put(submit, {submit_x, y_commands}, kButtonScale);
  // The specials and Sort fill the rack's second to fifth columns, Shuffle its seventh.
  for (size_t i = 0; i < row.size(); ++i)
    put(picture_sprite(row[i]), {column_x(static_cast<int>(i) + 1), y_specials}, kButtonScale);
  // Up to four specials keep Sort clear of this column; a fifth would put Sort at column_x(6) as
  // well.
  put(picture_sprite("special_shuffle.png"), {column_x(6), y_specials}, kButtonScale);
  const float clock_width = clock->content_size().width;
  put(clock, {width / 2, y_clock}, 1.0f, 3);
  auto score = engine::Label::create_with_ttf("00000", "Inconsolata-Bold.ttf", kScoreFontSize);
  score->set_text_color(game_colours::hud);
  const float score_width = score->content_size().width;
  put(score, {width - margin - score_width / 2, y_clock}, 1.0f, 3);

  add_child(board, 1);
  board_ = board.get();

  auto lines = engine::PolygonNode::create();
  add_child(lines, 2);
  lines_ = lines.get();

  // Only the text and target are settled here; lay_out gives the label its position. Left captions
  // are anchored at their right end and right ones at their left, so longer text grows away from
  // the board. A label that cannot be made enters neither list, which keeps the two matched.
  auto caption = [&](const std::string& text, Vec2 target, bool left, float raise = 0) {
    auto label = engine::Label::create_with_ttf(text, "OpenSans-Semibold.ttf", caption_size);
    if (!label) return;
    label->set_text_color(game_colours::hud);
    label->set_anchor_point({left ? 1.0f : 0.0f, 0.5f});
    add_child(label, 3);
    captions_.push_back(label.get());
    pointers_.push_back({label.get(), target, left, raise});
  };
  // Lines end just short of a text, so their dot hides no digit.
  caption("Clock", {width / 2 - clock_width / 2 - gap, y_clock}, true);
  caption(picture.word_caption, {width / 2 - area_size.width / 2, y_area}, true);
  caption("Clear", {clear_x - clear_size.width / 2, y_commands}, true);
  caption("Specials", {column_x(1) - T / 2, y_specials}, true);
  caption("Score", {width - margin + gap, y_clock}, false);
  // Above Submit, so its line runs over it to the rack's top row.
  caption("Rack", {column_x(7), y_row1 + T / 2}, false, 0.6f);
  caption("Submit", {submit_x + submit_size.width / 2, y_commands}, false);
  set_content_size(board_size_);
}

// Both sides get the width of the widest caption of all, which keeps the board centred. With the
// widest at 120 and captions 20 tall, a column is 120 + 2.5 * 20 = 170.
float HelpBoardPictureNode::caption_column() const {
  float widest = 0;
  for (const engine::Label* label : captions_)
    widest = std::max(widest, label->content_size().width);
  return widest + kLeadOfCaption * caption_height();
}

float HelpBoardPictureNode::caption_height() const {
  return captions_.empty() ? 0 : captions_.front()->content_size().height;
}

float HelpBoardPictureNode::fitting_scale(Size room) const {
  if (board_size_.width <= 0 || board_size_.height <= 0) return 0;
  // Captions do not shrink, so their columns come off the room first. In a room of 800 by 300 with
  // columns of 170, a board of 1000 by 600 gets min(460 / 1000, 300 / 600) = 0.46. A room narrower
  // than the columns gives 0; nothing caps the scale at 1.
  const float across = (room.width - 2 * caption_column()) / board_size_.width;
  return std::max(0.0f, std::min(across, room.height / board_size_.height));
}

// May be called again for another room: positions are set afresh and the old lines cleared before
// new ones are drawn.
void HelpBoardPictureNode::lay_out(Size room) {
  const float k = fitting_scale(room);
  const float column = caption_column();
  const Size shown = scaled(board_size_, k);
  board_->set_scale(k);
  board_->set_position({column, 0});

  // The board's frame, and each caption's line to its part.
  lines_->clear();
  const float caption_height = this->caption_height();
  const float line_width = std::max(1.0f, 0.06f * caption_height);
  const float x0 = column, x1 = column + shown.width, y1 = shown.height;
  lines_->draw_polygon({{x0, y1}, {x1, y1}, {x1, 0}, {x0, 0}}, {0, 0, 0, 0}, line_width, kLine);
  const float lead = kLeadOfCaption * caption_height;
  // Captions sit level with their part, kept inside the picture's height and, on a small
  // picture, spread apart so none covers another; their lines slant to reach their parts.
  std::vector<float> ys(pointers_.size());
  for (size_t i = 0; i < pointers_.size(); ++i)
    ys[i] = pointers_[i].target.y * k + pointers_[i].raise * caption_height;
  const float spacing = 1.05f * caption_height;
  for (bool left : {true, false}) {
    std::vector<size_t> column_order;
    for (size_t i = 0; i < pointers_.size(); ++i)
      if (pointers_[i].left == left) column_order.push_back(i);
    std::sort(column_order.begin(), column_order.end(),
              [&](size_t a, size_t b) { return ys[a] > ys[b]; });
    // Going down, each caption is lowered until it clears the one above. If the board is too short
    // for the stack, the stack's own height counts instead: four captions 20 tall, spaced 21
    // apart, need 84, so beside a board 60 high the top one may sit at 84 - 10 = 74.
    float limit = std::max(y1, spacing * static_cast<float>(column_order.size())) -
                  caption_height / 2;
    for (size_t i : column_order) {
      ys[i] = std::min(ys[i], limit);
      limit = ys[i] - spacing;
    }
    // Going back up, captions that are too low are raised. None passes its limit from the first
    // pass, which left room for the whole column: in the example the lowest limit is 11 and the
    // floor 10.
    float floor = caption_height / 2;
    for (size_t n = column_order.size(); n-- > 0;) {
      const size_t i = column_order[n];
      ys[i] = std::max(ys[i], floor);
      floor = ys[i] + spacing;
    }
  }
  float top = y1;
  for (size_t i = 0; i < pointers_.size(); ++i) {
    const Caption& c = pointers_[i];
    const Vec2 target{column + c.target.x * k, c.target.y * k};
    const Vec2 at{c.left ? column - lead : x1 + lead, ys[i]};
    c.label->set_position(at);
    // The line starts 0.2 * 2.5 = 0.5 caption heights off the text.
    draw_line(*lines_, {c.left ? at.x + 0.2f * lead : at.x - 0.2f * lead, ys[i]}, target,
              line_width);
    // Spread captions can reach above the board, so the reported height follows the highest of
    // them.
    top = std::max(top, ys[i] + caption_height / 2);
  }
  set_content_size({x1 + column, top});
}

}  // namespace common
