/*
 * Builds a panel with one row for each game kind that has a daily puzzle, and passes the chosen
 * row's kind name to on_chosen. init() measures the intro text, shares the height below it among
 * the rows, and then gives the rows and the OK button to the keyboard focus. add_row() fills
 * rows_, kinds_, texts_ and buttons_ together, so one index serves them all, and choose() looks
 * the kind up by it. The chosen_ flag shuts the rows while a choice is being carried out and after
 * it succeeds.
 */
#include "menu/daily_choice.h"

#include <algorithm>
#include <cmath>

#include "common/daily_try.h"
#include "common/game_colours.h"
#include "common/game_kinds.h"
#include "common/help_pages.h"
#include "engine/label.h"
#include "engine/polygon_node.h"
#include "engine/settings_store.h"

namespace menu {

namespace {

constexpr const char* kFont = "OpenSans-Semibold.ttf";
constexpr const char* kBold = "OpenSans-ExtraBold.ttf";

// Each row in its kind's colours, as the difficulty menu's buttons and the title's items show them.
struct RowLook {
  engine::Color4F fill;
  engine::Color4B text;
};
// Classic is told by its mode, the other kinds by name; a name that is neither easy nor medium
// falls through to the slate panel.
RowLook look_for(const common::GameKind& kind) {
  if (kind.mode == common::GameMode::Classic)
    return {{0.086f, 0.208f, 0.286f, 1.0f}, {255, 254, 222, 255}};
  const std::string name = kind.name;
  if (name == "easy") return {{0.247f, 0.722f, 1.0f, 1.0f}, common::game_colours::hud};
  if (name == "medium") return {{0.949f, 0.996f, 0.341f, 1.0f}, common::game_colours::hud};
  return {common::game_colours::slate_panel, {255, 254, 222, 255}};
}

// A rectangle with rounded corners, as the art's buttons have.
std::vector<engine::Vec2> rounded_box(float w, float h, float r) {
  std::vector<engine::Vec2> points;
  constexpr int kSteps = 6;
  constexpr float kQuarter = 1.5707963f;
  // The order has to match the angles below: corner 1, the top left, sweeps from 90 to 180
  // degrees. In another order the outline would cross itself. Seven points a corner make 28 in
  // all, counter-clockwise from the right edge.
  const engine::Vec2 centres[4] = {{w - r, h - r}, {r, h - r}, {r, r}, {w - r, r}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kSteps; ++i) {
      const float a = kQuarter * (static_cast<float>(corner) + static_cast<float>(i) / kSteps);
      points.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  }
  return points;
}

}  // namespace

std::string DailyChoice::status_line(const common::GameKind& kind, const common::DailyDate& today) {
  auto& settings = engine::SettingsStore::instance();
  // The saved score and words belong to the day stored beside them, so they are read only when
  // that day is today. A kind without a day key, or with none stored, counts as not played.
  if (!kind.daily.day || settings.get_int(kind.daily.day, 0) != today.number())
    return "Not played yet today";
  const int score = settings.get_int(kind.daily.score, 0);
  const int words = settings.get_int(kind.daily.words, 0);
  return "Played: " + common::grouped_number(score) + (score == 1 ? " point, " : " points, ") +
         std::to_string(words) + (words == 1 ? " word" : " words");
}

std::vector<std::string> DailyChoice::row_texts(size_t row) const {
  std::vector<std::string> out;
  // A row past the end gives an empty list instead of reading outside texts_.
  if (row < texts_.size())
    for (const engine::Label* l : texts_[row]) out.push_back(l->string());
  return out;
}

bool DailyChoice::init() {
  if (!Layer::init()) return false;
  if (!init_panel(kTitle)) return false;
  const Box c = content_rect();
  const float H = visible_.height;
  const float line_size = std::clamp(0.04f * H, 16.0f, 24.0f);
  engine::Label* line = add_text(
      "The puzzle of " + today_.text() + ", the same for every player. Your first try counts.",
      kFont, line_size, common::game_colours::hud, {c.x + c.width / 2, c.y + c.height - 4},
      {0.5f, 1.0f}, c.width, engine::TextHAlign::Center);
  // The text may wrap within the content width, so the rows start below its measured height; if no
  // label could be made, 1.4 times the font size stands in.
  const float line_height = line ? line->content_size().height : line_size * 1.4f;

  size_t count = 0;
  for (const common::GameKind& kind : common::kGameKinds) count += kind.daily.day ? 1 : 0;
  const float rows_top = c.y + c.height - 4 - line_height - 0.02f * H;
  const float gap = 0.018f * H;
  // The rows share what the gaps leave, up to 0.11 of the screen height. With H = 720, four rows
  // and 300 units of room, the gaps take 51.84 and each row gets 62.04, under the cap of 79.2. The
  // max() avoids a division by zero when no kind has a daily puzzle.
  const float height = std::min(0.11f * H, (rows_top - c.y - gap * static_cast<float>(count)) /
                                               static_cast<float>(std::max<size_t>(count, 1)));
  const float width = std::min(c.width * 0.86f, 0.8f * visible_.width);
  size_t index = 0;
  for (const common::GameKind& kind : common::kGameKinds) {
    if (!kind.daily.day) continue;
    add_row(kind, index, rows_top - static_cast<float>(index) * (height + gap), height, width);
    // Counts the rows added, not the kinds passed over, so tags and positions have no holes.
    ++index;
  }

  // Above the panel's own listeners, so the arrows and Return move and press the rows before the
  // panel takes Return as OK.
  auto host = engine::Node::create();
  add_child(host, 10);
  focus_host_ = host.get();
  focus_.attach(focus_host_);
  std::vector<common::FocusItem> items;
  for (size_t i = 0; i < rows_.size(); ++i) items.push_back({rows_[i], static_cast<int>(i), 0});
  // OK takes the number after the last row, which puts it at the end of the order.
  if (ok_button()) items.push_back({ok_button(), static_cast<int>(rows_.size()), 0});
  focus_.set_items(items, 0);
  return true;
}

void DailyChoice::add_row(const common::GameKind& kind, size_t index, float top, float height,
                          float width) {
  const RowLook look = look_for(kind);
  auto row = engine::Node::create();
  row->set_content_size({width, height});
  row->set_anchor_point({0.5f, 0.5f});
  // The anchor is the row's middle while `top` is its upper edge, hence the half height taken off.
  row->set_position({origin_.x + visible_.width / 2, top - height / 2});
  add_child(row, 3, kFirstRowTag + static_cast<int>(index));

  auto box = engine::PolygonNode::create(2);
  box->draw_polygon(rounded_box(width, height, std::min(12.0f, height / 4)), look.fill, 0,
                    look.fill);
  row->add_child(box, 0);

  const float pad = 0.04f * width;
  std::vector<engine::Label*> texts;
  const std::string name = kind.mode == common::GameMode::Discover
                               ? std::string("DISCOVER \xC2\xB7 ") + kind.label
                               : std::string(kind.label);
  if (auto label = engine::Label::create_with_ttf(name, kBold, 0.38f * height)) {
    label->set_text_color(look.text);
    label->set_anchor_point({0.0f, 0.5f});
    label->set_position({pad, height / 2});
    texts.push_back(label.get());
    row->add_child(label, 1);
  }
  if (auto status = engine::Label::create_with_ttf(status_line(kind, today_), kFont, 0.3f * height)) {
    status->set_text_color(look.text);
    status->set_anchor_point({1.0f, 0.5f});
    status->set_position({width - pad, height / 2});
    texts.push_back(status.get());
    row->add_child(status, 1);
  }
  // These are raw pointers, so the row and its labels must stay in the node tree for as long as
  // the panel uses them.
  rows_.push_back(row.get());
  kinds_.push_back(kind.name);
  texts_.push_back(texts);

  engine::ButtonLook press;
  press.pressed_scale = 0.95f;
  auto button = std::make_unique<engine::Button>(row.get(), press);
  button->enabled = [this] { return !chosen_ && !closed(); };
  // The index is captured by value because the click comes long after add_row() has returned.
  button->on_click = [this, index] { choose(index); };
  buttons_.push_back(std::move(button));
}

void DailyChoice::choose(size_t row) {
  if (chosen_ || row >= kinds_.size()) return;
  // Raised before the callback, so a choice made while it runs is refused. The callback's answer
  // then replaces it: false, or no callback at all, opens the rows again.
  chosen_ = true;
  chosen_ = on_chosen && on_chosen(kinds_[row]);
}

}  // namespace menu
