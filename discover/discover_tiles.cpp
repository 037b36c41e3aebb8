// Tile interaction: taps and drags between the rack and the blank slots, the tile animations,
// and the Clear, Shuffle and Sort commands.
#include "discover/discover.h"
#include "discover/discover_state.h"
#include "engine/action.h"

namespace discover {

namespace {
constexpr float kHomeSlideSeconds = 0.1f;
}  // namespace

void Discover::create_listeners_for_tiles() {
  DiscoverState& s = discover_state();
  tiles_listener = engine::TouchListener::create();
  tiles_listener->set_swallow_touches(true);
  tiles_listener->on_began = [this](const engine::Touch& t, engine::Node* n) {
    return on_tile_touch_began(t, n);
  };
  tiles_listener->on_moved = [this](const engine::Touch& t, engine::Node* n) {
    on_tile_touch_moved(t, n);
  };
  tiles_listener->on_ended = [this](const engine::Touch& t, engine::Node* n) {
    on_tile_touch_ended(t, n);
  };
  auto& dispatcher = engine::EventDispatcher::instance();
  for (int k = 0; k < s.int_hm_current_playable_tiles; ++k) {
    engine::Node* tile = get_child_by_tag(s.tile_tag_hm[k]);
    if (!tile) continue;
    dispatcher.add_listener(k == 0 ? tiles_listener : tiles_listener->clone(), tile);
  }
}

bool Discover::on_tile_touch_began(const engine::Touch&, engine::Node*) { return false; }
void Discover::on_tile_touch_moved(const engine::Touch&, engine::Node*) {}
void Discover::on_tile_touch_ended(const engine::Touch&, engine::Node*) {}
bool Discover::on_command_touch_began(const engine::Touch&, engine::Node*) { return false; }
void Discover::on_command_touch_moved(const engine::Touch&, engine::Node*) {}
void Discover::on_command_touch_ended(const engine::Touch&, engine::Node*) {}
void Discover::play_tile(int, int, bool) {}
void Discover::unplay_tile(int, int, bool) {}
void Discover::return_tile_home(int) {}

void Discover::tile_settled(engine::Node* node) {
  DiscoverState& s = discover_state();
  const int k = node->tag() - kTileTagBase;
  if (k < 0 || k >= kMaxTiles || !s.tile_highlighted_hm[k]) return;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
    sprite->set_sprite_frame(s.tile_letter_hm[k] + ".png");
  s.tile_highlighted_hm[k] = false;
}

void Discover::moveFinished(engine::Node* node) {
  const int k = node->tag() - kTileTagBase;
  if (k >= 0 && k < kMaxTiles) discover_state().tile_is_moving_hm[k] = false;
}

void Discover::move_played_tiles_to_away_coordinates(int, bool) {}

void Discover::move_unplayed_tiles_to_home_coordinates(int except_tag) {
  DiscoverState& s = discover_state();
  for (int k = 0; k < s.int_hm_current_playable_tiles; ++k) {
    if (k == except_tag - kTileTagBase || s.tile_played_hm[k]) {
      s.tile_is_moving_hm[k] = false;
      continue;
    }
    engine::Sprite* tile = tile_sprite(k);
    if (!tile) continue;
    const engine::Vec2 home = s.tile_home_coordinates_hangman[s.tile_position_hm[k] - 1];
    if (tile->position() == home) continue;
    tile->stop_all_actions();
    tile->run_action(engine::act::sequence(
        {engine::act::move_to(kHomeSlideSeconds, home),
         engine::act::call(while_current([this](engine::Node* n) { moveFinished(n); })),
         engine::act::call(while_current([this](engine::Node* n) { tile_settled(n); }))}));
  }
}

void Discover::play_unavailable(int) {}

void Discover::drop_all_tiles(bool) {
  DiscoverState& s = discover_state();
  for (int& tag : s.tile_position_play_area) {
    if (tag < kTileTagBase) continue;
    s.tile_played_hm[tag - kTileTagBase] = false;
    tag = 0;
  }
  s.int_played_tiles_hm = 0;
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
}

void Discover::shuffle_unplayed_tiles() {}
void Discover::sort_tiles_alphabetically() {}
void Discover::wrong_letter_animation(int, int) {}
void Discover::wrong_letter_animation_finished(engine::Node*) {}

}  // namespace discover
