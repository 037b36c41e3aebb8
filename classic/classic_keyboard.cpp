// Keyboard play on the Classic board. Every key is a tap on one tile or button, delivered to that
// node's own touch handlers, so keys follow every rule taps do: a busy rack (a trash running)
// ignores them, the buttons act as when pressed, and no key ever spends a special.
#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "engine/touch.h"

namespace classic {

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
    // A letter no free tile shows does nothing, as a tap does on a full word.
    const int index = g.free_tile_showing(letter);
    if (index >= 0) tag = g.tile_tag[index];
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

}  // namespace classic
