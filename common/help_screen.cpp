/*
 * Shows one help page at a time and rebuilds it whole at each turn. The panel must be set up
 * first, because the page is measured from its content box and visible size. Keys and heading taps
 * reach this class through the panel's hooks and end in show_page, which tries the lines at
 * several sizes and places, then keeps the layout that serves the board picture best.
 */
#include "common/help_screen.h"

#include "common/game_colours.h"
#include "common/game_kinds.h"
#include "common/help_board_picture.h"
#include "common/help_pages.h"

namespace common {

bool HelpScreen::init() {
  if (!Layer::init()) return false;
  if (!init_panel(kTitle)) return false;
  show_page(kind_index_);
  return true;
}

std::vector<std::string> HelpScreen::texts() const {
  std::vector<std::string> out;
  for (const engine::Label* l : texts_) out.push_back(l->string());
  return out;
}

// The old labels and picture leave the screen here, so pointers taken from text_labels() or
// picture() must not be used after a turn.
void HelpScreen::show_page(size_t index) {
  for (engine::Label* l : texts_) l->remove_from_parent(true);
  texts_.clear();
  if (picture_) picture_->remove_from_parent(true);
  picture_ = nullptr;
  // Wraps any index, so stepping back is written as adding n - 1: with four kinds, page 0 goes to
  // (0 + 3) % 4 = 3, and no unsigned value drops below zero.
  kind_index_ = index % kGameKinds.size();
  const HelpPage page = help_page(kGameKinds[kind_index_]);
  const InfoPanel::Box c = content_rect();
  const float H = visible_.height;
  engine::Label* heading =
      add_text("<  " + page.heading + "  >", "OpenSans-ExtraBold.ttf", 0.05f * H,
               game_colours::hud, {c.x + c.width / 2, c.y + c.height}, {0.5f, 1.0f}, 0,
               engine::TextHAlign::Center);
  if (heading) {
    heading->set_tag(kHeadingTag);
    texts_.push_back(heading);
  }
  const float top = c.y + c.height - 0.08f * H;
  // Lines from the top down, each as tall as its wrapping makes it; returns where they end.
  auto add_lines = [&](float width, float size) {
    float y = top;
    for (const std::string& line : page.lines) {
      engine::Label* l = add_text("\u2022 " + line, "OpenSans-Semibold.ttf", size,
                                  game_colours::black, {c.x, y}, {0.0f, 1.0f}, width);
      if (!l) continue;
      texts_.push_back(l);
      y -= l->content_size().height + 0.012f * H;
    }
    return y;
  };
  if (page.picture.clock.empty()) {
    add_lines(c.width, 0.036f * H);
    return;
  }

  // The picture goes under the lines while that leaves it a good part of the page; on wide
  // screens, where it would not, the lines take the left part and the picture the right. Smaller
  // text is tried before a picture too small to read.
  auto picture = HelpBoardPictureNode::create(page.picture, 0.032f * H);
  const size_t heading_count = texts_.size();
  auto clear_lines = [&] {
    while (texts_.size() > heading_count) {
      texts_.back()->remove_from_parent(true);
      texts_.pop_back();
    }
  };
  struct Layout {
    bool beside;
    float text_size;
  };
  const float kBesideShare = 0.56f, kGap = 0.02f * H;
  auto room_of = [&](const Layout& l, float lines_end) -> engine::Size {
    if (l.beside) return {c.width * (1 - kBesideShare) - kGap, c.height - 0.08f * H};
    return {c.width, lines_end - kGap - c.y};
  };
  // In order of preference: larger text first, and at each size under the lines before beside
  // them. The first to reach the wanted height wins.
  const std::vector<Layout> layouts = {{false, 0.036f}, {true, 0.036f}, {false, 0.032f},
                                       {true, 0.032f},  {false, 0.029f}, {true, 0.029f}};
  const float wanted_height = 0.3f * H;
  Layout chosen = layouts.front();
  // Below any real height, so a layout whose picture shrinks to 0 still counts. If every layout is
  // ruled out, the first one stands.
  float best = -1;
  for (const Layout& l : layouts) {
    // Wrapped heights are known only from real labels, so the lines are made, measured and
    // removed; the chosen layout's are made again after the loop.
    const float end = add_lines(l.beside ? c.width * kBesideShare : c.width, l.text_size * H);
    clear_lines();
    // Lines that run past the page's bottom rule the layout out.
    if (end < c.y) continue;
    const float k = picture->fitting_scale(room_of(l, end));
    const float shown = k * picture->board_size().height;
    if (shown >= wanted_height) {
      chosen = l;
      break;
    }
    if (shown > best) {
      best = shown;
      chosen = l;
    }
  }
  const float end =
      add_lines(chosen.beside ? c.width * kBesideShare : c.width, chosen.text_size * H);
  const engine::Size room = room_of(chosen, end);
  picture->lay_out(room);
  const engine::Size used = picture->content_size();
  if (chosen.beside) {
    const float left = c.x + c.width * kBesideShare + kGap;
    // Beside the lines the picture hangs from their top edge; under them it is centred in the
    // space left.
    picture->set_position({left + (room.width - used.width) / 2, top - used.height});
  } else {
    picture->set_position({c.x + (c.width - used.width) / 2, c.y + (room.height - used.height) / 2});
  }
  add_child(picture, 4);
  picture_ = picture.get();
}

void HelpScreen::on_key(engine::KeyCode key) {
  const size_t n = kGameKinds.size();
  if (key == engine::KeyCode::Right || key == engine::KeyCode::Down ||
      key == engine::KeyCode::Tab)
    show_page(kind_index_ + 1);
  if (key == engine::KeyCode::Left || key == engine::KeyCode::Up ||
      key == engine::KeyCode::BackTab)
    show_page(kind_index_ + n - 1);
}

// The heading is anchored at its top middle, so its position is the centre of the tap area. That
// area is twice the text's width and one and a half times its height: a heading 300 wide at x =
// 500 takes taps from 200 to 800, turning back left of 500 and on from there.
void HelpScreen::on_tap(engine::Vec2 at) {
  if (texts_.empty()) return;
  const engine::Label* heading = texts_.front();
  const engine::Vec2 p = heading->position();
  const engine::Size s = heading->content_size();
  if (at.y > p.y || at.y < p.y - s.height * 1.5f) return;
  if (at.x < p.x - s.width || at.x > p.x + s.width) return;
  show_page(at.x < p.x ? kind_index_ + kGameKinds.size() - 1 : kind_index_ + 1);
}

}  // namespace common
