// Touch handling of the tiles, the moves of tiles between home slots and word slots, the hint's
// highlight, and what Clear, Shuffle and Sort do to the rack.
#include "classic/classic_tiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "classic/classic.h"
#include "classic/classic_state.h"
#include "common/board_pieces.h"
#include "common/reduced_motion.h"
#include "engine/action.h"

namespace classic {

using engine::Vec2;

namespace {

// Distance per second: a slide of 500 takes 500 / 2500 = 0.2 seconds.
constexpr float kTileSpeed = 2500;
constexpr float kHomeReturn = 0.1f;
constexpr float kPressFeedback = 0.1f;
// Compared with the summed absolute movement, not the net one: 20 to the right and 20 back count
// as 40 and are no tap.
constexpr float kTapThreshold = 30;
constexpr double kProbeFraction = 0.2;
// Under the finger a tile is drawn above everything; at rest, home or in the word, it is not.
constexpr int kTopZ = 100;
constexpr int kRestZ = 10;

// Slots 1 to 8 are the upper row, 9 to 16 the lower.
bool upper_row(int slot) { return slot <= kClassicMaxTiles / 2; }

}  // namespace

ClassicGame& ClassicTiles::game() const { return board_.game(); }

ClassicState& ClassicTiles::state() const { return board_.state(); }

void ClassicTiles::create_listeners_for_tiles() {
  tile_listener = common::swallowing_listener(
      this, &ClassicTiles::on_tile_touch_began, &ClassicTiles::on_tile_touch_moved,
      &ClassicTiles::on_tile_touch_ended, &ClassicTiles::on_tile_touch_cancelled);
  auto& dispatcher = engine::EventDispatcher::instance();
  for (int i = 0; i < game().int_current_playable_tiles; ++i) {
    if (engine::Node* tile = board_.get_child_by_tag(game().tile_tag[i])) {
      dispatcher.add_listener(i == 0 ? tile_listener : tile_listener->clone(), tile);
    }
  }
}

bool ClassicTiles::on_tile_touch_began(const engine::Touch& touch, engine::Node* tile) {
  if (board_.rack_busy() || !touch_inside(touch, tile)) return false;
  state().int_touched_tag = tile->tag();
  board_.play_sound("sounds/tile_action2.ogg");
  tile->run_action(engine::act::scale_to(kPressFeedback, 1.0f));
  tile->set_local_z_order(kTopZ);
  return true;
}

void ClassicTiles::on_tile_touch_moved(const engine::Touch& touch, engine::Node* tile) {
  ClassicState& s = state();
  const Vec2 delta = touch.delta();
  tile->set_position(tile->position() + delta);
  s.drag_distance_x += std::fabs(delta.x);
  s.drag_distance_y += std::fabs(delta.y);

  const int tag = tile->tag();
  const int index = tag - kTileTagBase;
  if (index < 0 || index >= game().int_current_playable_tiles) return;
  // After the end the tile only follows the finger; the rack and the word stay as they are.
  if (game().over()) return;
  const engine::Size size = tile->content_size();
  const double probe_w = size.width * kProbeFraction, probe_h = size.height * kProbeFraction;
  const engine::Rect probe(static_cast<float>(tile->position().x - probe_w / 2),
                           static_cast<float>(tile->position().y - probe_h / 2),
                           static_cast<float>(probe_w), static_cast<float>(probe_h));

  // Over a word slot: the tile is inserted there and the word makes room.
  for (int i = 0; i < game().int_played_tiles; ++i) {
    const int other = game().played_tags[i];
    if (other == tag || !probe.intersects(s.tile_away_rects[i])) continue;
    if (s.tile_is_moving[other - kTileTagBase]) continue;
    s.tile_is_moving[other - kTileTagBase] = true;
    const int n = game().played_index_of(other);
    if (game().tile_played[index]) {
      game().move_in_word(game().played_index_of(tag), n);
    } else {
      play_tile(tag, true);
      game().move_in_word(game().int_played_tiles - 1, n);
    }
    move_played_tiles_to_away_coordinates(tag, true);
  }

  // Over a home slot: the tile takes it and the rack makes room. The dragged tile's slot is read
  // afresh for every slot: a probe can cover two slots at once on small tiles, and the second move
  // must start from where the first one put it, or two tiles would end up sharing a slot.
  for (int j = 0; j < game().int_current_playable_tiles; ++j) {
    const int k = game().tile_position[index];
    const int slot = j + 1;
    if (slot == k || !probe.intersects(s.tile_home_rects[j])) continue;
    const int p = game().tile_in_slot(slot);
    if (p < 0) continue;
    if (game().tile_played[index]) unplay_tile(tag, true);
    if (s.tile_is_moving[p]) continue;
    s.tile_is_moving[p] = true;
    if (game().tile_played[p] || upper_row(k) != upper_row(slot)) {
      game().tile_position[p] = k;
    } else {
      game().tile_position_copy = game().tile_position;
      for (int t = 0; t < game().int_current_playable_tiles; ++t) {
        const int old = game().tile_position_copy[t];
        if (k < slot && old > k && old <= slot) game().tile_position[t] = old - 1;
        if (k > slot && old >= slot && old < k) game().tile_position[t] = old + 1;
      }
    }
    game().tile_position[index] = slot;
    move_unplayed_tiles_to_home_coordinates(tag);
  }
}

void ClassicTiles::on_tile_touch_ended(const engine::Touch& touch, engine::Node* tile) {
  // A tile let go after the end goes back where it lay: the word is final.
  if (game().over()) return on_tile_touch_cancelled(touch, tile);
  ClassicState& s = state();
  const int tag = tile->tag();
  const int index = tag - kTileTagBase;
  const bool tap = s.drag_distance_x < kTapThreshold && s.drag_distance_y < kTapThreshold;
  s.drag_distance_x = 0;
  s.drag_distance_y = 0;
  s.int_touched_tag = kNoTileTag;
  if (index < 0 || index >= game().int_current_playable_tiles) return;
  const float y = tile->position().y;
  if (game().tile_played[index]) {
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

void ClassicTiles::on_tile_touch_cancelled(const engine::Touch&, engine::Node* tile) {
  // A touch taken away from us decides nothing: the tile goes back to where the state says it
  // belongs, and the next touch starts counting its drag from zero.
  ClassicState& s = state();
  s.drag_distance_x = 0;
  s.drag_distance_y = 0;
  s.int_touched_tag = kNoTileTag;
  const int tag = tile->tag();
  const int index = tag - kTileTagBase;
  if (index < 0 || index >= game().int_current_playable_tiles) return;
  if (game().tile_played[index]) {
    move_played_tiles_to_away_coordinates(tag, false);
  } else {
    return_tile_home(tag);
  }
}

void ClassicTiles::play_tile(int tag, bool keep_in_place) {
  ClassicState& s = state();
  if (!game().place(tag - kTileTagBase)) return;
  board_.set_away_coordinates(s.vec_away_area_center);
  move_played_tiles_to_away_coordinates(tag, keep_in_place);
}

void ClassicTiles::unplay_tile(int tag, bool keep_in_place) {
  ClassicState& s = state();
  const int index = tag - kTileTagBase;
  if (index < 0 || index >= game().int_current_playable_tiles || !game().tile_played[index]) return;
  if (!keep_in_place) return_tile_home(tag);
  game().take_back(index);
  board_.set_away_coordinates(s.vec_away_area_center);
  move_played_tiles_to_away_coordinates(tag, false);
}

void ClassicTiles::return_tile_home(int tag) {
  ClassicState& s = state();
  const int index = tag - kTileTagBase;
  engine::Sprite* tile = board_.tile_sprite(index);
  if (!tile) return;
  const Vec2 home = s.tile_home_coordinates[game().tile_position[index] - 1];
  const float d = tile->position().distance(home) / kTileSpeed;
  tile->stop_all_actions();
  tile->run_action(engine::act::spawn(
      {common::scale_with_motion(d, s.scales.tile), common::slide_to(d, home)}));
  tile->set_local_z_order(kRestZ);
}

void ClassicTiles::move_played_tiles_to_away_coordinates(int tag, bool skip_tag) {
  ClassicState& s = state();
  for (int i = 0; i < game().int_played_tiles; ++i) {
    const int t = game().played_tags[i];
    if (skip_tag && t == tag) continue;
    const int index = t - kTileTagBase;
    if (index < 0 || index >= game().int_current_playable_tiles || !game().tile_played[index]) continue;
    engine::Sprite* tile = board_.tile_sprite(index);
    if (!tile) continue;
    if (tile->position() == s.tile_away_coordinates[i]) {
      // Released on its own slot: nothing to slide, but it still comes to rest.
      if (tile->scale() != s.scales.tile || tile->local_z_order() != kRestZ) {
        tile->stop_all_actions();
        tile->run_action(engine::act::scale_to(kPressFeedback, s.scales.tile));
        moveFinished(tile);
      }
      continue;
    }
    tile->stop_all_actions();
    const float d = tile->position().distance(s.tile_away_coordinates[i]) / kTileSpeed;
    tile->run_action(common::scale_with_motion(d, s.scales.tile));
    tile->run_action(engine::act::sequence(
        {common::slide_to(d, s.tile_away_coordinates[i]),
         engine::act::call([this](engine::Node* n) { moveFinished(n); })}));
  }
}

void ClassicTiles::move_unplayed_tiles_to_home_coordinates(int tag) {
  ClassicState& s = state();
  for (int i = 0; i < game().int_current_playable_tiles; ++i) {
    if (i == tag - kTileTagBase || game().tile_played[i]) {
      s.tile_is_moving[i] = false;
      continue;
    }
    engine::Sprite* tile = board_.tile_sprite(i);
    if (!tile) continue;
    const Vec2 home = s.tile_home_coordinates[game().tile_position[i] - 1];
    // With reduced motion a tile on its way home already stands there: it sets off again (still),
    // so the end of its slide still comes.
    if (tile->position() == home &&
        !(common::reduced_motion() && tile->number_of_running_actions() > 0)) {
      // Still home but just setting off for the word (tapped in the same instant): it stays.
      if (tile->number_of_running_actions() > 0) {
        tile->stop_all_actions();
        tile->run_action(engine::act::scale_to(kHomeReturn, s.scales.tile));
        tile->set_local_z_order(kRestZ);
      }
      continue;
    }
    tile->stop_all_actions();
    tile->run_action(engine::act::sequence(
        {common::slide_to(kHomeReturn, home),
         engine::act::call([this](engine::Node* n) { moveFinished(n); })}));
  }
}

void ClassicTiles::moveFinished(engine::Node* tile) {
  ClassicState& s = state();
  const int index = tile->tag() - kTileTagBase;
  if (index >= 0 && index < kClassicMaxTiles) s.tile_is_moving[index] = false;
  // A tile grabbed while it was still sliding stays on top until it is let go.
  if (tile->tag() != s.int_touched_tag) tile->set_local_z_order(kRestZ);
}

void ClassicTiles::drop_all_tiles() {
  game().clear_word();
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
}

bool ClassicTiles::shuffle_unplayed_tiles() {
  game().shuffle();
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

bool ClassicTiles::sort_tiles_alphabetically() {
  game().sort();
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

void ClassicTiles::highlight_hint(const std::string& word) {
  reset_highlighted_tiles();
  std::string rack = game().rack_letters();
  for (char c : word) {
    const size_t at = rack.find(c);
    if (at == std::string::npos) continue;
    highlight_tile(static_cast<int>(at));
    rack[at] = ' ';
  }
}

void ClassicTiles::highlight_tile(int index) {
  ClassicGame& g = game();
  if (index < 0 || index >= g.int_current_playable_tiles) return;
  if (engine::Sprite* tile = board_.tile_sprite(index))
    tile->set_sprite_frame(g.tile_letter[index] + "_hint.png");
  g.tile_highlighted[index] = true;
}

void ClassicTiles::reset_highlighted_tiles() {
  ClassicGame& g = game();
  for (int i = 0; i < g.int_current_playable_tiles; ++i) {
    if (!g.tile_highlighted[i]) continue;
    if (engine::Sprite* tile = board_.tile_sprite(i)) tile->set_sprite_frame(g.tile_letter[i] + ".png");
    g.tile_highlighted[i] = false;
  }
}

}  // namespace classic
