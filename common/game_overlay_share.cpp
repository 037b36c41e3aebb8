// A daily puzzle's share line on the game-over menu: C or a tap on it offers the result's text to
// the clipboard or the page's share sheet.
#include <string>
#include <utility>

#include "common/game_colours.h"
#include "common/game_overlay.h"
#include "engine/offered_text.h"

namespace common {

void GameOverlay::show_share_line(std::string text) {
  if (share_label_) return;
  share_text_ = std::move(text);
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  share_label_ = menus_.add_menu_label("Share: press C or tap here", v_.font_small,
                                       game_colours::record_highlight, o.y + 0.25f * v.height,
                                       o.x + 0.7f * v.width);
  share_keys_ = engine::KeyListener::create();
  share_keys_->on_key_pressed = [this](engine::KeyCode key, engine::Node*) {
    if (key == engine::KeyCode::C && share_label_ && share_label_->is_visible()) share_result();
  };
  engine::EventDispatcher::instance().add_listener(share_keys_, this);
}

bool GameOverlay::tap_share_line(engine::Vec2 at) {
  if (!round_->game_over || !share_label_ || !share_label_->is_visible()) return false;
  if (!share_label_->bounding_box().contains(at)) return false;
  share_result();
  return true;
}

bool GameOverlay::share_result() {
  if (share_text_.empty()) return false;
  const bool offered = engine::offer_text(share_text_);
  popup_alert(offered ? "Result ready to paste!" : "Nowhere to copy the result to", "special",
              v_.origin.y + 0.85f * v_.visible_size.height);
  return offered;
}

}  // namespace common
