// The overlay's buttons: made and parked, placed at the bottom of a menu's panel, pressed and
// released.
#include "common/overlay_buttons.h"

#include "common/game_overlay.h"
#include "engine/action.h"

namespace common {

namespace {

constexpr int kButtonZ = 104;
constexpr float kButtonInset = 5;
constexpr float kPressSeconds = 0.1f;
constexpr float kPressedScale = 0.95f;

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
  };
  for (const auto& b : buttons) {
    auto sprite = engine::Sprite::create(b.picture);
    *b.member = sprite.get();
    park(sprite.get());
    overlay_.add_child(sprite, kButtonZ, b.tag);
  }
}

bool OverlayButtons::hit(const engine::Sprite* button, engine::Vec2 p) {
  return button && button->bounding_box().contains(p);
}

bool OverlayButtons::press_buttons(engine::Vec2 p) {
  bool give_up = false;
  for (engine::Sprite* button :
       {button_play, button_give_up, button_resume, button_menu, button_play_again, button_words}) {
    if (!hit(button, p)) continue;
    button->run_action(engine::act::scale_to(kPressSeconds, kPressedScale));
    give_up = give_up || button == button_give_up;
  }
  return give_up;
}

void OverlayButtons::release_buttons() {
  for (engine::Sprite* button :
       {button_play, button_give_up, button_resume, button_menu, button_play_again, button_words}) {
    button->stop_all_actions();
    button->run_action(engine::act::scale_to(kPressSeconds, 1.0f));
  }
}

void OverlayButtons::place_bottom_left(engine::Sprite* button) {
  const engine::Size box = button->bounding_box().size;
  button->set_position(v_.panel_block[3].x + box.width / 2 + kButtonInset,
                       v_.panel_block[3].y + box.height / 2 + kButtonInset);
}

void OverlayButtons::place_bottom_right(engine::Sprite* button) {
  const engine::Size box = button->bounding_box().size;
  button->set_position(v_.panel_block[2].x - box.width / 2 - kButtonInset,
                       v_.panel_block[2].y + box.height / 2 + kButtonInset);
}

void OverlayButtons::place_bottom_centre(engine::Sprite* button) {
  const engine::Size box = button->bounding_box().size;
  button->set_position((v_.panel_block[3].x + v_.panel_block[2].x) / 2,
                       v_.panel_block[3].y + box.height / 2 + kButtonInset);
}

void OverlayButtons::park(engine::Sprite* button) {
  button->set_position(v_.origin.x - 1000, v_.origin.y - 1000);
}

}  // namespace common
