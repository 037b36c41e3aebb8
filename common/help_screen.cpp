#include "common/help_screen.h"

#include "common/game_colours.h"
#include "common/game_kinds.h"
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

void HelpScreen::show_page(size_t index) {
  for (engine::Label* l : texts_) l->remove_from_parent(true);
  texts_.clear();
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
  // Lines from the top down, each as tall as its wrapping makes it.
  float y = c.y + c.height - 0.08f * H;
  for (const std::string& line : page.lines) {
    engine::Label* l = add_text("\u2022 " + line, "OpenSans-Semibold.ttf", 0.036f * H,
                                game_colours::black, {c.x, y}, {0.0f, 1.0f}, c.width);
    if (!l) continue;
    texts_.push_back(l);
    y -= l->content_size().height + 0.012f * H;
  }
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
