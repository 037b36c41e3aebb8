// Tile interaction: taps and drags between the rack and the blank slots, the tile animations,
// and what Clear, Shuffle and Sort do to the tiles.
#include "discover/discover_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/reduced_motion.h"
#include "discover/discover.h"
#include "discover/discover_state.h"
#include "engine/action.h"

namespace discover {

using engine::Vec2;

namespace {

constexpr float kTileSpeed = 2500;
constexpr float kHomeSlideSeconds = 0.1f;
constexpr float kPressSeconds = 0.1f;
constexpr float kShakeStepSeconds = 0.05f;
constexpr float kShakeOffset = 5;
constexpr float kTapThreshold = 30;
constexpr double kProbeFraction = 0.2;
// Under the finger a tile is drawn above everything; at rest, home or in a slot, it is drawn
// above the placeholders (z 1) and below the menus.
constexpr int kTopZ = 100;
constexpr int kRestZ = 10;
constexpr const char* kTileSound = "sounds/tile_action2.ogg";

// Rack positions 1 to n/2 are the upper row, the rest the lower.
bool upper_row(int position, int tiles) { return position <= tiles / 2; }

// Number of slots of the current word.
int word_slots(const DiscoverState& s) {
  return std::min(static_cast<int>(current_hidden_word(s).size()), kMaxTiles);
}

int slot_of(const DiscoverState& s, int tag, int slots) {
  for (int i = 0; i < slots; ++i) {
    if (s.tile_position_play_area[i] == tag) return i;
  }
  return -1;
}

// The tile index at rack position `position`, -1 when none.
int tile_at_position(const DiscoverState& s, int position) {
  for (int k = 0; k < s.int_hm_current_playable_tiles; ++k) {
    if (s.tile_position_hm[k] == position) return k;
  }
  return -1;
}

// The nearest unlocked slot after (step +1) or before (step -1) slot j, -1 when none.
int next_unlocked(const DiscoverState& s, int j, int step, int slots) {
  for (int i = j + step; i >= 0 && i < slots; i += step) {
    if (!s.bool_hm_word_letter_revealed[i]) return i;
  }
  return -1;
}

engine::Rect probe_of(const engine::Node* tile) {
  const engine::Size size = tile->content_size();
  const double w = size.width * kProbeFraction, h = size.height * kProbeFraction;
  return {static_cast<float>(tile->position().x - w / 2),
          static_cast<float>(tile->position().y - h / 2), static_cast<float>(w),
          static_cast<float>(h)};
}

}  // namespace

void DiscoverTiles::create_listeners_for_tiles() {
  DiscoverState& s = board_.state();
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
  tiles_listener->on_cancelled = [this](const engine::Touch& t, engine::Node* n) {
    on_tile_touch_cancelled(t, n);
  };
  // A new rack: nothing of the old one is under the finger or shaking.
  touched_tag_ = kNoTileTag;
  shaking_slot_.fill(0);
  auto& dispatcher = engine::EventDispatcher::instance();
  for (int k = 0; k < s.int_hm_current_playable_tiles; ++k) {
    engine::Node* tile = board_.get_child_by_tag(s.tile_tag_hm[k]);
    if (!tile) continue;
    dispatcher.add_listener(k == 0 ? tiles_listener : tiles_listener->clone(), tile);
  }
}

// --- the state behind the handlers ---

bool DiscoverTiles::tile_shown(int index) const {
  const DiscoverState& s = board_.state();
  // Before the game starts (difficulty menu, the search for the first word) the rack is hidden.
  if (!s.bool_hm_listeners_created) return false;
  // The rack drops in tile by tile: a tile whose turn has not come is still invisible.
  if (board_.is_scheduled(steps::kTileDrop)) return index < s.int_hm_count_tiles;
  // During a soft restart the old rack slides off and the new one waits, invisible, for its
  // word; only once the new placeholders drop in is the rack there to play with.
  if (s.bool_dc_soft_restart) return board_.is_scheduled(steps::kPlaceholderDrop);
  return true;
}

void DiscoverTiles::halt_tile(engine::Sprite* tile) {
  const int k = tile->tag() - kTileTagBase;
  tile->stop_all_actions();
  if (k < 0 || k >= kMaxTiles) return;
  // A drop-in fade cut short would leave the letter faded for the rest of the rack.
  if (tile_shown(k)) tile->set_opacity(255);
  // A shake cut short would leave its slot's placeholder hidden.
  if (shaking_slot_[k] > 0) {
    if (engine::Sprite* placeholder = board_.slots().placeholder_sprite(shaking_slot_[k] - 1))
      placeholder->set_opacity(255);
    shaking_slot_[k] = 0;
  }
}

int DiscoverTiles::leftmost_free_slot() const {
  const DiscoverState& s = board_.state();
  // No blank slot at all: the word's placeholders are not out yet, or it is clearing.
  if (s.int_hm_available_spaces <= 0) return -1;
  const int slots = word_slots(s);
  for (int i = 0; i < slots; ++i) {
    if (!s.bool_hm_word_letter_revealed[i] && s.tile_position_play_area[i] < kTileTagBase) return i;
  }
  return -1;
}

void DiscoverTiles::play_tile(int tag, int slot, bool skip) {
  DiscoverState& s = board_.state();
  const int k = tag - kTileTagBase;
  if (k < 0 || k >= s.int_hm_current_playable_tiles || s.tile_played_hm[k]) return;
  if (slot < 0 || slot >= word_slots(s) || s.bool_hm_word_letter_revealed[slot] ||
      s.tile_position_play_area[slot] >= kTileTagBase)
    return;
  s.tile_played_hm[k] = true;
  ++s.int_played_tiles_hm;
  s.tile_position_play_area[slot] = tag;
  move_played_tiles_to_away_coordinates(tag, skip);
}

void DiscoverTiles::unplay_tile(int tag, int slot, bool stay) {
  DiscoverState& s = board_.state();
  const int k = tag - kTileTagBase;
  if (k < 0 || k >= s.int_hm_current_playable_tiles || !s.tile_played_hm[k]) return;
  s.tile_played_hm[k] = false;
  --s.int_played_tiles_hm;
  if (!stay) return_tile_home(tag);
  if (slot >= 0 && slot < kMaxTiles && s.tile_position_play_area[slot] == tag)
    s.tile_position_play_area[slot] = 0;
  move_played_tiles_to_away_coordinates(tag, false);
}

// --- what a tap does, also for the keyboard ---

void DiscoverTiles::tap_tile(int tag) {
  DiscoverState& s = board_.state();
  const int k = tag - kTileTagBase;
  if (k < 0 || k >= s.int_hm_current_playable_tiles || !tile_shown(k)) return;
  if (engine::Sprite* tile = board_.tile_sprite(k)) tile->set_local_z_order(kTopZ);
  if (s.tile_played_hm[k]) {
    send_tile_home(tag);
  } else if (const int slot = leftmost_free_slot(); slot >= 0) {
    // Asked of the slots themselves: a tile left in a slot that a hint revealed counts as placed
    // but fills no blank.
    play_tile(tag, slot, false);
  } else {
    play_unavailable(tag);
  }
}

void DiscoverTiles::send_placed_tiles_home() {
  DiscoverState& s = board_.state();
  drop_all_tiles(false);
  // The first pass takes out only flashed tiles when there are any; the word must leave empty.
  if (s.int_played_tiles_hm > 0) drop_all_tiles(false);
}

void DiscoverTiles::send_tile_home(int tag) {
  const DiscoverState& s = board_.state();
  const int slot = slot_of(s, tag, kMaxTiles);
  if (slot < 0) return;
  unplay_tile(tag, slot, false);
}

// --- tile touches ---

bool DiscoverTiles::on_tile_touch_began(const engine::Touch& touch, engine::Node* node) {
  auto* tile = dynamic_cast<engine::Sprite*>(node);
  const int k = node->tag() - kTileTagBase;
  if (!tile || k < 0 || k >= board_.state().int_hm_current_playable_tiles) return false;
  if (!tile_shown(k) || !touch_inside(touch, tile)) return false;
  if (board_.board_sound_enabled) board_.play_sound(kTileSound);
  // The tile follows the finger from here: a slide or shake it was making ends now.
  halt_tile(tile);
  board_.state().tile_is_moving_hm[k] = false;
  touched_tag_ = tile->tag();
  drag_distance_x = 0;
  drag_distance_y = 0;
  tile->run_action(engine::act::scale_to(kPressSeconds, 1.0f));
  tile->set_local_z_order(kTopZ);
  return true;
}

void DiscoverTiles::on_tile_touch_moved(const engine::Touch& touch, engine::Node* tile) {
  DiscoverState& s = board_.state();
  // The rack left under the finger (a soft restart slides it off): the slide owns the tile.
  if (!tile_shown(tile->tag() - kTileTagBase)) return;
  const Vec2 delta = touch.delta();
  tile->set_position(tile->position() + delta);
  drag_distance_x += std::fabs(delta.x);
  drag_distance_y += std::fabs(delta.y);
  // After the end the tile only follows the finger; the rack and the slots stay as they are.
  if (board_.game().game_over()) return;

  const int t = tile->tag();
  const int k = t - kTileTagBase;
  const int n = s.int_hm_current_playable_tiles;
  if (k < 0 || k >= n) return;
  const engine::Rect probe = probe_of(tile);
  const int slots = word_slots(s);

  // Slots take tiles only while the word is open (not while it clears or before it shows).
  for (int i = 0; s.int_hm_available_spaces > 0 && i < slots; ++i) {
    if (s.bool_hm_word_letter_revealed[i]) continue;
    const int p = s.tile_played_hm[k] ? slot_of(s, t, slots) : -1;
    if (i == p || !probe.intersects(s.tile_hm_away_rects[i])) continue;
    if (p >= 0 && s.bool_hm_word_letter_revealed[p]) {
      // Leaving a slot a hint revealed under it: no tile may move into that slot, so the one in
      // the target goes home instead of making room.
      const int f = s.tile_position_play_area[i];
      if (f >= kTileTagBase) unplay_tile(f, i, false);
      s.tile_position_play_area[i] = t;
      s.tile_position_play_area[p] = 0;
      move_played_tiles_to_away_coordinates(t, true);
    } else if (p >= 0) {
      if (s.tile_position_play_area[i] >= kTileTagBase) {
        // Insertion: the tiles from the target up to the old slot (or to the first gap) move one
        // unlocked slot towards the old slot.
        s.tile_position_play_area_copy = s.tile_position_play_area;
        const int step = p < i ? -1 : 1;
        for (int j = i; j != p;) {
          const int to = next_unlocked(s, j, step, slots);
          if (to < 0) break;
          s.tile_position_play_area[to] = s.tile_position_play_area_copy[j];
          if (s.tile_position_play_area_copy[to] < kTileTagBase) {
            s.tile_position_play_area[p] = 0;
            break;
          }
          j = to;
        }
        s.tile_position_play_area[i] = t;
      } else {
        s.tile_position_play_area[i] = t;
        s.tile_position_play_area[p] = 0;
      }
      move_played_tiles_to_away_coordinates(t, true);
    } else {
      const int f = s.tile_position_play_area[i];
      if (f >= kTileTagBase) unplay_tile(f, i, false);
      play_tile(t, i, true);
    }
  }

  // Rack positions. The dragged tile's position is read afresh for each: a probe over two
  // rectangles at once must start the second move from where the first one put it.
  for (int j = 0; j < n; ++j) {
    const int a = s.tile_position_hm[k];
    const int g = j + 1;
    if (g == a || !probe.intersects(s.tile_hm_home_rects[j])) continue;
    const int q = tile_at_position(s, g);
    if (q < 0) continue;
    if (s.tile_played_hm[k]) unplay_tile(t, slot_of(s, t, kMaxTiles), true);
    if (s.tile_is_moving_hm[q]) continue;
    s.tile_is_moving_hm[q] = true;
    if (s.tile_played_hm[q] || upper_row(a, n) != upper_row(g, n)) {
      s.tile_position_hm[q] = a;
    } else {
      s.tile_position_copy_hm = s.tile_position_hm;
      for (int u = 0; u < n; ++u) {
        const int old = s.tile_position_copy_hm[u];
        if (a < g && old > a && old <= g) s.tile_position_hm[u] = old - 1;
        if (a > g && old >= g && old < a) s.tile_position_hm[u] = old + 1;
      }
    }
    s.tile_position_hm[k] = g;
    move_unplayed_tiles_to_home_coordinates(t);
  }
}

void DiscoverTiles::on_tile_touch_ended(const engine::Touch& touch, engine::Node* tile) {
  // A tile let go after the end goes back where it lay: the word is final.
  if (board_.game().game_over()) return on_tile_touch_cancelled(touch, tile);
  DiscoverState& s = board_.state();
  const bool tap = drag_distance_x < kTapThreshold && drag_distance_y < kTapThreshold;
  drag_distance_x = 0;
  drag_distance_y = 0;
  touched_tag_ = kNoTileTag;
  const int t = tile->tag();
  const int k = t - kTileTagBase;
  if (k < 0 || k >= s.int_hm_current_playable_tiles || !tile_shown(k)) return;
  const float y = tile->position().y;
  if (s.tile_played_hm[k]) {
    if (tap || y < s.flt_hm_play_area_border) unplay_tile(t, slot_of(s, t, kMaxTiles), false);
    move_played_tiles_to_away_coordinates(t, false);
  } else if (tap) {
    tap_tile(t);
  } else if (y > s.flt_hm_play_area_border && leftmost_free_slot() >= 0) {
    play_tile(t, leftmost_free_slot(), false);
  } else {
    return_tile_home(t);
  }
}

void DiscoverTiles::on_tile_touch_cancelled(const engine::Touch&, engine::Node* tile) {
  // A touch taken away decides nothing: the tile goes back to where the state says it belongs.
  drag_distance_x = 0;
  drag_distance_y = 0;
  touched_tag_ = kNoTileTag;
  const int t = tile->tag();
  const int k = t - kTileTagBase;
  if (k < 0 || k >= board_.state().int_hm_current_playable_tiles || !tile_shown(k)) return;
  if (board_.state().tile_played_hm[k]) {
    move_played_tiles_to_away_coordinates(t, false);
  } else {
    return_tile_home(t);
  }
}

// --- animations ---

void DiscoverTiles::return_tile_home(int tag) {
  DiscoverState& s = board_.state();
  const int k = tag - kTileTagBase;
  engine::Sprite* tile = board_.tile_sprite(k);
  if (!tile || k >= s.int_hm_current_playable_tiles) return;
  const Vec2 home = s.tile_home_coordinates_hangman[s.tile_position_hm[k] - 1];
  const float d = tile->position().distance(home) / kTileSpeed;
  halt_tile(tile);
  tile->run_action(engine::act::spawn(
      {common::scale_with_motion(d, s.scales.tile),
       engine::act::sequence(
           {common::slide_to(d, home),
            engine::act::call([this](engine::Node* n) { tile_settled(n); })})}));
  tile->set_local_z_order(kRestZ);
}

void DiscoverTiles::tile_settled(engine::Node* node) {
  DiscoverState& s = board_.state();
  const int k = node->tag() - kTileTagBase;
  if (k < 0 || k >= kMaxTiles || !s.tile_highlighted_hm[k]) return;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
    sprite->set_sprite_frame(s.tile_letter_hm[k] + ".png");
  s.tile_highlighted_hm[k] = false;
}

void DiscoverTiles::moveFinished(engine::Node* node) {
  const int k = node->tag() - kTileTagBase;
  if (k >= 0 && k < kMaxTiles) board_.state().tile_is_moving_hm[k] = false;
  // A tile grabbed while it was still sliding stays on top until it is let go.
  if (node->tag() != touched_tag_) node->set_local_z_order(kRestZ);
}

void DiscoverTiles::move_played_tiles_to_away_coordinates(int tag, bool skip) {
  DiscoverState& s = board_.state();
  const int slots = word_slots(s);
  for (int j = 0; j < slots; ++j) {
    const int u = s.tile_position_play_area[j];
    // The tile under the finger is the finger's until it is let go.
    if (u < kTileTagBase || (skip && u == tag) || u == touched_tag_) continue;
    engine::Sprite* tile = board_.tile_sprite(u - kTileTagBase);
    if (!tile) continue;
    const Vec2 point = s.tile_away_coordinates_hangman[j];
    if (tile->position() == point) {
      // Let go exactly on its own slot: nothing to slide, but it still comes to rest.
      if (tile->scale() != s.scales.tile || tile->local_z_order() != kRestZ) {
        halt_tile(tile);
        tile->run_action(engine::act::scale_to(kPressSeconds, s.scales.tile));
        moveFinished(tile);
      }
      continue;
    }
    halt_tile(tile);
    const float d = tile->position().distance(point) / kTileSpeed;
    tile->run_action(engine::act::spawn(
        {common::scale_with_motion(d, s.scales.tile),
         engine::act::sequence(
             {common::slide_to(d, point),
              engine::act::call([this](engine::Node* n) { moveFinished(n); }),
              engine::act::call([this](engine::Node* n) { tile_settled(n); })})}));
  }
}

void DiscoverTiles::move_unplayed_tiles_to_home_coordinates(int except_tag) {
  DiscoverState& s = board_.state();
  for (int k = 0; k < s.int_hm_current_playable_tiles; ++k) {
    // The tile under the finger stays there (a Sort or a Clear while it is held).
    if (k == except_tag - kTileTagBase || k == touched_tag_ - kTileTagBase || s.tile_played_hm[k]) {
      s.tile_is_moving_hm[k] = false;
      continue;
    }
    engine::Sprite* tile = board_.tile_sprite(k);
    if (!tile) continue;
    const Vec2 home = s.tile_home_coordinates_hangman[s.tile_position_hm[k] - 1];
    // A tile still at home may be setting off for a slot it no longer holds (placed and cleared
    // in the same instant): it stays, and comes to rest.
    if (tile->position() == home && tile->number_of_running_actions() == 0) continue;
    halt_tile(tile);
    std::vector<engine::ActionPtr> parts;
    if (tile->scale() != s.scales.tile)
      parts.push_back(common::scale_with_motion(kHomeSlideSeconds, s.scales.tile));
    parts.push_back(engine::act::sequence(
        {common::slide_to(kHomeSlideSeconds, home),
         engine::act::call([this](engine::Node* n) { moveFinished(n); }),
         engine::act::call([this](engine::Node* n) { tile_settled(n); })}));
    tile->run_action(engine::act::spawn(std::move(parts)));
  }
}

void DiscoverTiles::play_unavailable(int tag) {
  DiscoverState& s = board_.state();
  const int k = tag - kTileTagBase;
  engine::Sprite* tile = board_.tile_sprite(k);
  if (!tile || k >= s.int_hm_current_playable_tiles) return;
  const Vec2 home = s.tile_home_coordinates_hangman[s.tile_position_hm[k] - 1];
  const Vec2 left = home - Vec2{kShakeOffset, 0}, right = home + Vec2{kShakeOffset, 0};
  halt_tile(tile);
  tile->run_action(engine::act::spawn(
      {engine::act::scale_to(kPressSeconds, s.scales.tile),
       engine::act::sequence(
           {common::slide_to(tile->position().distance(home) / kTileSpeed, home),
            common::shake_through({left, right, left, home}, kShakeStepSeconds)})}));
  tile->set_local_z_order(kRestZ);
}

void DiscoverTiles::drop_all_tiles(bool) {
  DiscoverState& s = board_.state();
  // Flashed tiles leave first; when there are none, every tile does.
  bool took_flashed = false;
  const int slots = word_slots(s);
  for (int i = 0; i < slots; ++i) {
    const int tag = s.tile_position_play_area[i];
    if (tag < kTileTagBase || !s.tile_highlighted_hm[tag - kTileTagBase]) continue;
    s.tile_played_hm[tag - kTileTagBase] = false;
    s.tile_position_play_area[i] = 0;
    --s.int_played_tiles_hm;
    took_flashed = true;
  }
  if (!took_flashed) {
    for (int& tag : s.tile_position_play_area) {
      if (tag < kTileTagBase) continue;
      s.tile_played_hm[tag - kTileTagBase] = false;
      tag = 0;
    }
    s.int_played_tiles_hm = 0;
  }
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
}

void DiscoverTiles::shuffle_unplayed_tiles() {
  DiscoverState& s = board_.state();
  const int n = s.int_hm_current_playable_tiles;
  std::vector<int> order(static_cast<size_t>(n), 0);
  size_t filled = 0;
  for (int k = 0; k < n; ++k) {
    if (!s.tile_played_hm[k]) order[filled++] = kTileTagBase + k;
  }
  for (int a = 0; a + 1 < n; ++a) {
    const int x = board_.draws().uniform(0, n - a - 1);
    if (x != 0) std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(a + x)]);
  }
  s.tile_position_copy_hm = s.tile_position_hm;
  size_t next = 0;
  for (int k = 0; k < n; ++k) {
    if (s.tile_played_hm[k]) continue;
    while (next < order.size() && order[next] == 0) ++next;
    if (next == order.size()) break;
    s.tile_position_hm[k] = s.tile_position_copy_hm[order[next++] - kTileTagBase];
  }
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
}

void DiscoverTiles::sort_tiles_alphabetically() {
  DiscoverState& s = board_.state();
  const int n = s.int_hm_current_playable_tiles;
  // at[p] is the tile at rack position p (1-based).
  std::vector<int> at(static_cast<size_t>(n) + 1, -1);
  for (int k = 0; k < n; ++k) {
    const int p = s.tile_position_hm[k];
    if (p >= 1 && p <= n) at[static_cast<size_t>(p)] = k;
  }
  if (std::find(at.begin() + 1, at.end(), -1) != at.end()) return;
  for (int i = 1; i < n; ++i) {
    bool exchanged = false;
    for (int j = 1; j <= n - i; ++j) {
      auto& left = at[static_cast<size_t>(j)];
      auto& right = at[static_cast<size_t>(j + 1)];
      if (s.tile_letter_hm[left].compare(s.tile_letter_hm[right]) > 0) {
        std::swap(left, right);
        exchanged = true;
      }
    }
    if (!exchanged) break;
  }
  for (int p = 1; p <= n; ++p) s.tile_position_hm[at[static_cast<size_t>(p)]] = p;
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
}

void DiscoverTiles::wrong_letter_animation(int tag, int slot) {
  DiscoverState& s = board_.state();
  const int k = tag - kTileTagBase;
  engine::Sprite* tile = board_.tile_sprite(k);
  if (!tile || k >= s.int_hm_current_playable_tiles || slot < 0 || slot >= kMaxTiles) return;
  halt_tile(tile);
  if (engine::Sprite* placeholder = board_.slots().placeholder_sprite(slot)) placeholder->set_opacity(0);
  shaking_slot_[k] = slot + 1;
  const Vec2 at = s.tile_away_coordinates_hangman[slot];
  const Vec2 left = at - Vec2{kShakeOffset, 0}, right = at + Vec2{kShakeOffset, 0};
  tile->run_action(engine::act::sequence(
      {common::shake_through({left, right, left, right, left, at}, kShakeStepSeconds),
       engine::act::call(
           [this](engine::Node* n) { wrong_letter_animation_finished(n); })}));
  tile->set_local_z_order(kRestZ);
}

void DiscoverTiles::wrong_letter_animation_finished(engine::Node* node) {
  const int k = node->tag() - kTileTagBase;
  if (k >= 0 && k < kMaxTiles) shaking_slot_[k] = 0;
  const int slots = word_slots(board_.state());
  for (int i = 0; i < slots; ++i) {
    if (engine::Sprite* placeholder = board_.slots().placeholder_sprite(i)) placeholder->set_opacity(255);
  }
}

}  // namespace discover
