// The overlay's buttons: made and parked, placed at the bottom of a menu's panel.
#include "common/overlay_buttons.h"

#include <iterator>

#include "common/game_overlay.h"

namespace common {

namespace {

constexpr int kButtonZ = 104;
constexpr float kButtonInset = 5;
// Pressed, a button shrinks a little.
constexpr float kPressedScale = 0.95f;
constexpr float kPressSeconds = 0.1f;

}  // namespace

void OverlayButtons::create_buttons() {
  const struct {
    const char* picture;
    engine::Sprite** member;
    int tag;
  } buttons[] = {
      {"ingame_menu_play.png", &button_play, kButtonPlayTag},
      {"ingame_menu_giveup.png", &button_give_up, kButtonGiveUpTag},
      {"ingame_menu_resume.png", &button_resume, kButtonResumeTag},
      {"ingame_menu_menu.png", &button_menu, kButtonMenuTag},
      {"ingame_menu_playagain.png", &button_play_again, kButtonPlayAgainTag},
      {"ingame_menu_words.png", &button_words, kButtonWordsTag},
      {"ingame_menu_keepplaying.png", &button_keep_playing, kButtonKeepPlayingTag},
  };
  static_assert(std::size(buttons) == std::tuple_size_v<decltype(buttons_)>);
  for (size_t i = 0; i < std::size(buttons); ++i) {
    auto sprite = engine::Sprite::create(buttons[i].picture);
    *buttons[i].member = sprite.get();
    overlay_.add_child(sprite, kButtonZ, buttons[i].tag);
    buttons_[i] = std::make_unique<engine::Button>(
        sprite.get(), engine::ButtonLook{1.0f, kPressedScale, kPressSeconds, ""});
    park(sprite.get());
  }
}

engine::Size OverlayButtons::rest_size(engine::Sprite* sprite) {
  // Not the box of the moment: a button placed again while it springs back from a press (Give Up,
  // which stays for the question) keeps its place.
  const float scale = button(sprite).look().rest_scale;
  const engine::Size size = sprite->content_size();
  return {size.width * scale, size.height * scale};
}

engine::Button& OverlayButtons::button(const engine::Sprite* sprite) {
  for (auto& b : buttons_)
    if (b && b->node() == sprite) return *b;
  // Only the sprites made above are asked for.
  return *buttons_[0];
}

void OverlayButtons::place_bottom_left(engine::Sprite* button) {
  this->button(button).drop_touch();
  const engine::Size box = rest_size(button);
  button->set_position(v_.panel_block[3].x + box.width / 2 + kButtonInset,
                       v_.panel_block[3].y + box.height / 2 + kButtonInset);
}

void OverlayButtons::place_bottom_right(engine::Sprite* button) {
  this->button(button).drop_touch();
  const engine::Size box = rest_size(button);
  button->set_position(v_.panel_block[2].x - box.width / 2 - kButtonInset,
                       v_.panel_block[2].y + box.height / 2 + kButtonInset);
}

void OverlayButtons::place_bottom_centre(engine::Sprite* button) {
  this->button(button).drop_touch();
  const engine::Size box = rest_size(button);
  button->set_position((v_.panel_block[3].x + v_.panel_block[2].x) / 2,
                       v_.panel_block[3].y + box.height / 2 + kButtonInset);
}

void OverlayButtons::park(engine::Sprite* button) {
  this->button(button).drop_touch();
  button->set_position(v_.origin.x - 1000, v_.origin.y - 1000);
}

}  // namespace common
