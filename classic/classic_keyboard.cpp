// Keyboard play on the Classic board. Every key is a tap on one tile or button, delivered to that
// node's own touch handlers, so keys follow every rule taps do: a busy rack (a trash running)
// ignores them, the buttons act as when pressed, and no key ever spends a special. A letter no
// free tile shows sounds the refusal and shakes the word area.
#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "common/reduced_motion.h"
#include "engine/action.h"
#include "engine/touch.h"

namespace classic {

namespace {

// The word area's shake for a letter no free tile shows, as Discover shakes a tile.
constexpr float kShakeStepSeconds = 0.05f;
constexpr float kShakeOffset = 5;

}  // namespace

void Classic::set_keyboard_enabled() {
  auto listener = engine::KeyListener::create();
  listener->on_key_pressed = [this](engine::KeyCode key, engine::Node*) { on_key_pressed(key); };
  engine::EventDispatcher::instance().add_listener(listener, this);
}

void Classic::on_key_pressed(engine::KeyCode key) {
  // A menu of the overlay takes every touch, so the board hears no key either.
  const ClassicOverlay* o = overlay();
  if (o && o->touch_listener() && o->touch_listener()->swallow_touches()) return;
  const ClassicGame& g = *game_;
  int tag = 0;
  if (const char letter = engine::key_letter(key)) {
    const int index = g.free_tile_showing(letter);
    if (index >= 0) {
      tag = g.tile_tag[index];
    } else if (!rack_busy()) {
      // No free tile shows it: said once per press, as Discover says a letter with no blank left.
      show_letter_unavailable();
      return;
    }
  } else {
    switch (key) {
      case engine::KeyCode::Backspace:
        if (g.int_played_tiles > 0) tag = g.played_tags[g.int_played_tiles - 1];
        break;
      case engine::KeyCode::Return:
        tag = classic_tags::kSubmit;
        break;
      case engine::KeyCode::Delete:
        tag = classic_tags::kClear;
        break;
      case engine::KeyCode::Space:
        tag = classic_tags::kShuffle;
        break;
      default:
        break;
    }
  }
  if (engine::Node* target = tag ? get_child_by_tag(tag) : nullptr)
    engine::EventDispatcher::instance().tap_node(target);
}

void Classic::show_letter_unavailable() {
  play_sound("sounds/invalid_word.ogg");
  if (!play_area_) return;
  const engine::Vec2 home = state().vec_away_area_center;
  const engine::Vec2 left{home.x - kShakeOffset, home.y}, right{home.x + kShakeOffset, home.y};
  // A shake still running starts again from the middle.
  play_area_->stop_all_actions();
  play_area_->set_position(home);
  play_area_->run_action(common::shake_through({left, right, left, home}, kShakeStepSeconds));
}

}  // namespace classic
