// Touch handling of the tiles and of the submit and clear buttons, and the moves of tiles between
// home slots and word slots.
#include <algorithm>
#include <cmath>

#include "classic/classic.h"
#include "classic/classic_state.h"
#include "common/board_pieces.h"
#include "engine/action.h"

namespace classic {

using engine::Vec2;

namespace {

constexpr float kTileSpeed = 2500;
constexpr float kHomeReturn = 0.1f;
constexpr float kPressFeedback = 0.1f;
constexpr float kTapThreshold = 30;
constexpr double kProbeFraction = 0.2;
// Under the finger a tile is drawn above everything; at rest, home or in the word, it is not.
constexpr int kTopZ = 100;
constexpr int kRestZ = 10;

// Slots 1 to 8 are the upper row, 9 to 16 the lower.
bool upper_row(int slot) { return slot <= kClassicMaxTiles / 2; }

}  // namespace

bool touch_inside(const engine::Touch& touch, const engine::Node* node) {
  const Vec2 p = node->convert_to_node_space(touch.location);
  const engine::Size size = node->content_size();
  return engine::Rect(0, 0, size.width, size.height).contains(p);
}

void Classic::set_touch_enabled() {
  ClassicState& s = state();
  if (s.bool_listeners_created) return;
  s.bool_listeners_created = true;

  command_listener = common::swallowing_listener(
      this, &Classic::onPlayDropTouchBegan, &Classic::onPlayDropTouchMoved,
      &Classic::onPlayDropTouchEnded, &Classic::onPlayDropTouchCancelled);

  create_listeners_for_tiles();

  auto& dispatcher = engine::EventDispatcher::instance();
  auto attach = [&](const engine::TouchListenerPtr& listener, int tag, bool first) {
    engine::Node* node = get_child_by_tag(tag);
    if (node) dispatcher.add_listener(first ? listener : listener->clone(), node);
  };
  attach(command_listener, classic_tags::kSubmit, true);
  attach(command_listener, classic_tags::kClear, false);
  specials().add_special_listeners();
}

void Classic::create_listeners_for_tiles() {
  tile_listener = common::swallowing_listener(
      this, &Classic::on_tile_touch_began, &Classic::on_tile_touch_moved,
      &Classic::on_tile_touch_ended, &Classic::on_tile_touch_cancelled);
  auto& dispatcher = engine::EventDispatcher::instance();
  for (int i = 0; i < game_->int_current_playable_tiles; ++i) {
    if (engine::Node* tile = get_child_by_tag(game_->tile_tag[i])) {
      dispatcher.add_listener(i == 0 ? tile_listener : tile_listener->clone(), tile);
    }
  }
}

bool Classic::on_tile_touch_began(const engine::Touch& touch, engine::Node* tile) {
  if (rack_busy() || !touch_inside(touch, tile)) return false;
  state().int_touched_tag = tile->tag();
  play_sound("sounds/tile_action2.ogg");
  tile->run_action(engine::act::scale_to(kPressFeedback, 1.0f));
  tile->set_local_z_order(kTopZ);
  return true;
}

void Classic::on_tile_touch_moved(const engine::Touch& touch, engine::Node* tile) {
  ClassicState& s = state();
  const Vec2 delta = touch.delta();
  tile->set_position(tile->position() + delta);
  s.drag_distance_x += std::fabs(delta.x);
  s.drag_distance_y += std::fabs(delta.y);

  const int tag = tile->tag();
  const int index = tag - kTileTagBase;
  if (index < 0 || index >= game_->int_current_playable_tiles) return;
  // After the end the tile only follows the finger; the rack and the word stay as they are.
  if (game_->over()) return;
  const engine::Size size = tile->content_size();
  const double probe_w = size.width * kProbeFraction, probe_h = size.height * kProbeFraction;
  const engine::Rect probe(static_cast<float>(tile->position().x - probe_w / 2),
                           static_cast<float>(tile->position().y - probe_h / 2),
                           static_cast<float>(probe_w), static_cast<float>(probe_h));

  // Over a word slot: the tile is inserted there and the word makes room.
  for (int i = 0; i < game_->int_played_tiles; ++i) {
    const int other = game_->played_tags[i];
    if (other == tag || !probe.intersects(s.tile_away_rects[i])) continue;
    if (s.tile_is_moving[other - kTileTagBase]) continue;
    s.tile_is_moving[other - kTileTagBase] = true;
    const int n = game_->played_index_of(other);
    if (game_->tile_played[index]) {
      game_->move_in_word(game_->played_index_of(tag), n);
    } else {
      play_tile(tag, true);
      game_->move_in_word(game_->int_played_tiles - 1, n);
    }
    move_played_tiles_to_away_coordinates(tag, true);
  }

  // Over a home slot: the tile takes it and the rack makes room. The dragged tile's slot is read
  // afresh for every slot: a probe can cover two slots at once on small tiles, and the second move
  // must start from where the first one put it, or two tiles would end up sharing a slot.
  for (int j = 0; j < game_->int_current_playable_tiles; ++j) {
    const int k = game_->tile_position[index];
    const int slot = j + 1;
    if (slot == k || !probe.intersects(s.tile_home_rects[j])) continue;
    const int p = game_->tile_in_slot(slot);
    if (p < 0) continue;
    if (game_->tile_played[index]) unplay_tile(tag, true);
    if (s.tile_is_moving[p]) continue;
    s.tile_is_moving[p] = true;
    if (game_->tile_played[p] || upper_row(k) != upper_row(slot)) {
      game_->tile_position[p] = k;
    } else {
      game_->tile_position_copy = game_->tile_position;
      for (int t = 0; t < game_->int_current_playable_tiles; ++t) {
        const int old = game_->tile_position_copy[t];
        if (k < slot && old > k && old <= slot) game_->tile_position[t] = old - 1;
        if (k > slot && old >= slot && old < k) game_->tile_position[t] = old + 1;
      }
    }
    game_->tile_position[index] = slot;
    move_unplayed_tiles_to_home_coordinates(tag);
  }
}

void Classic::on_tile_touch_ended(const engine::Touch& touch, engine::Node* tile) {
  // A tile let go after the end goes back where it lay: the word is final.
  if (game_->over()) return on_tile_touch_cancelled(touch, tile);
  ClassicState& s = state();
  const int tag = tile->tag();
  const int index = tag - kTileTagBase;
  const bool tap = s.drag_distance_x < kTapThreshold && s.drag_distance_y < kTapThreshold;
  s.drag_distance_x = 0;
  s.drag_distance_y = 0;
  s.int_touched_tag = kNoTileTag;
  if (index < 0 || index >= game_->int_current_playable_tiles) return;
  const float y = tile->position().y;
  if (game_->tile_played[index]) {
    if (tap || y < s.play_area_border) {
      unplay_tile(tag, false);
    } else {
      move_played_tiles_to_away_coordinates(tag, false);
    }
  } else if (tap || y > s.play_area_border) {
    play_tile(tag, false);
  } else {
    return_tile_home(tag);
  }
}

void Classic::on_tile_touch_cancelled(const engine::Touch&, engine::Node* tile) {
  // A touch taken away from us decides nothing: the tile goes back to where the state says it
  // belongs, and the next touch starts counting its drag from zero.
  ClassicState& s = state();
  s.drag_distance_x = 0;
  s.drag_distance_y = 0;
  s.int_touched_tag = kNoTileTag;
  const int tag = tile->tag();
  const int index = tag - kTileTagBase;
  if (index < 0 || index >= game_->int_current_playable_tiles) return;
  if (game_->tile_played[index]) {
    move_played_tiles_to_away_coordinates(tag, false);
  } else {
    return_tile_home(tag);
  }
}

void Classic::play_tile(int tag, bool keep_in_place) {
  ClassicState& s = state();
  if (!game_->place(tag - kTileTagBase)) return;
  set_away_coordinates(s.vec_away_area_center);
  move_played_tiles_to_away_coordinates(tag, keep_in_place);
}

void Classic::unplay_tile(int tag, bool keep_in_place) {
  ClassicState& s = state();
  const int index = tag - kTileTagBase;
  if (index < 0 || index >= game_->int_current_playable_tiles || !game_->tile_played[index]) return;
  if (!keep_in_place) return_tile_home(tag);
  game_->take_back(index);
  set_away_coordinates(s.vec_away_area_center);
  move_played_tiles_to_away_coordinates(tag, false);
}

void Classic::return_tile_home(int tag) {
  ClassicState& s = state();
  const int index = tag - kTileTagBase;
  engine::Sprite* tile = tile_sprite(index);
  if (!tile) return;
  const Vec2 home = s.tile_home_coordinates[game_->tile_position[index] - 1];
  const float d = tile->position().distance(home) / kTileSpeed;
  tile->stop_all_actions();
  tile->run_action(engine::act::spawn(
      {engine::act::scale_to(d, s.playable_tile_scale), engine::act::move_to(d, home)}));
  tile->set_local_z_order(kRestZ);
}

void Classic::move_played_tiles_to_away_coordinates(int tag, bool skip_tag) {
  ClassicState& s = state();
  for (int i = 0; i < game_->int_played_tiles; ++i) {
    const int t = game_->played_tags[i];
    if (skip_tag && t == tag) continue;
    const int index = t - kTileTagBase;
    if (index < 0 || index >= game_->int_current_playable_tiles || !game_->tile_played[index]) continue;
    engine::Sprite* tile = tile_sprite(index);
    if (!tile) continue;
    if (tile->position() == s.tile_away_coordinates[i]) {
      // Released on its own slot: nothing to slide, but it still comes to rest.
      if (tile->scale() != s.playable_tile_scale || tile->local_z_order() != kRestZ) {
        tile->stop_all_actions();
        tile->run_action(engine::act::scale_to(kPressFeedback, s.playable_tile_scale));
        moveFinished(tile);
      }
      continue;
    }
    tile->stop_all_actions();
    const float d = tile->position().distance(s.tile_away_coordinates[i]) / kTileSpeed;
    tile->run_action(engine::act::scale_to(d, s.playable_tile_scale));
    tile->run_action(engine::act::sequence(
        {engine::act::move_to(d, s.tile_away_coordinates[i]),
         engine::act::call([this](engine::Node* n) { moveFinished(n); })}));
  }
}

void Classic::move_unplayed_tiles_to_home_coordinates(int tag) {
  ClassicState& s = state();
  for (int i = 0; i < game_->int_current_playable_tiles; ++i) {
    if (i == tag - kTileTagBase || game_->tile_played[i]) {
      s.tile_is_moving[i] = false;
      continue;
    }
    engine::Sprite* tile = tile_sprite(i);
    if (!tile) continue;
    const Vec2 home = s.tile_home_coordinates[game_->tile_position[i] - 1];
    if (tile->position() == home) {
      // Still home but just setting off for the word (tapped in the same instant): it stays.
      if (tile->number_of_running_actions() > 0) {
        tile->stop_all_actions();
        tile->run_action(engine::act::scale_to(kHomeReturn, s.playable_tile_scale));
        tile->set_local_z_order(kRestZ);
      }
      continue;
    }
    tile->stop_all_actions();
    tile->run_action(engine::act::sequence(
        {engine::act::move_to(kHomeReturn, home),
         engine::act::call([this](engine::Node* n) { moveFinished(n); })}));
  }
}

void Classic::moveFinished(engine::Node* tile) {
  ClassicState& s = state();
  const int index = tile->tag() - kTileTagBase;
  if (index >= 0 && index < kClassicMaxTiles) s.tile_is_moving[index] = false;
  // A tile grabbed while it was still sliding stays on top until it is let go.
  if (tile->tag() != s.int_touched_tag) tile->set_local_z_order(kRestZ);
}

void Classic::drop_all_tiles() {
  game_->clear_word();
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
}

bool Classic::onPlayDropTouchBegan(const engine::Touch& touch, engine::Node* button) {
  if (!touch_inside(touch, button)) return false;
  button->run_action(engine::act::scale_to(kPressFeedback, state().special_scale_pressed));
  return true;
}

void Classic::onPlayDropTouchMoved(const engine::Touch&, engine::Node*) {}

void Classic::onPlayDropTouchEnded(const engine::Touch& touch, engine::Node* button) {
  if (touch_inside(touch, button)) {
    if (button->tag() == classic_tags::kClear && !rack_busy()) drop_all_tiles();
    if (button->tag() == classic_tags::kSubmit) play_word();
  }
  restore_button_scale(button);
}

void Classic::onPlayDropTouchCancelled(const engine::Touch&, engine::Node* button) {
  restore_button_scale(button);
}

void Classic::restore_button_scale(engine::Node* button) {
  button->stop_all_actions();
  button->run_action(engine::act::scale_to(kPressFeedback, state().special_scale_normal));
}

bool Classic::shuffle_unplayed_tiles() {
  game_->shuffle();
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

bool Classic::sort_tiles_alphabetically() {
  game_->sort();
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

}  // namespace classic
