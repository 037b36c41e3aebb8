// Keyboard play on the Discover board. Every key is a tap on one tile or button, delivered to that
// node's own touch handlers, so keys follow every rule taps do: a letter with every blank filled
// shakes its tile, the buttons ignore keys during a soft restart as they ignore touches, and no
// key ever spends a special.
#include <algorithm>
#include <string>

#include "common/game_overlay.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_state.h"
#include "engine/touch.h"

namespace discover {

namespace {

// The leftmost rack tile in play showing `letter` that is not placed (rack positions 1 to n in
// order), or -1.
int free_tile_showing(const Discover& board, const DiscoverState& s, char letter) {
  const std::string wanted(1, letter);
  for (int position = 1; position <= s.int_hm_current_playable_tiles; ++position) {
    for (int k = 0; k < s.int_hm_current_playable_tiles; ++k) {
      if (s.tile_position_hm[k] != position) continue;
      if (!s.tile_played_hm[k] && s.tile_letter_hm[k] == wanted && board.tiles().tile_shown(k)) return k;
    }
  }
  return -1;
}

// The tag of the tile in the rightmost slot of the word that holds one, or 0. A slot a hint locked
// may still hold the tile placed there before; it is taken back like any other.
int last_placed_tag(const DiscoverState& s) {
  const int slots = std::min(static_cast<int>(current_hidden_word(s).size()), kMaxTiles);
  for (int i = slots - 1; i >= 0; --i) {
    if (s.tile_position_play_area[i] >= kTileTagBase) return s.tile_position_play_area[i];
  }
  return 0;
}

}  // namespace

void Discover::set_keyboard_enabled() {
  auto listener = engine::KeyListener::create();
  listener->on_key_pressed = [this](engine::KeyCode key, engine::Node*) { on_key_pressed(key); };
  engine::EventDispatcher::instance().add_listener(listener, this);
}

void Discover::on_key_pressed(engine::KeyCode key) {
  // A menu of the overlay takes every touch, so the board hears no key either.
  const common::GameOverlay* o = overlay();
  if (o && o->touch_listener() && o->touch_listener()->swallow_touches()) return;
  const DiscoverState& s = state();
  engine::Node* target = nullptr;
  if (const char letter = engine::key_letter(key)) {
    // A letter no free tile shows does nothing.
    if (const int k = free_tile_showing(*this, s, letter); k >= 0) target = tile_sprite(k);
  } else {
    switch (key) {
      case engine::KeyCode::Backspace:
        if (const int tag = last_placed_tag(s)) target = tile_sprite(tag - kTileTagBase);
        break;
      case engine::KeyCode::Return:
        target = commands().button_submit;
        break;
      case engine::KeyCode::Delete:
        target = commands().button_clear;
        break;
      case engine::KeyCode::Space:
        target = specials().button_shuffle;
        break;
      default:
        break;
    }
  }
  if (target) engine::EventDispatcher::instance().tap_node(target);
}

}  // namespace discover
