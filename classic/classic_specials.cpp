// The three specials (add time, hint, trash), the special award and the shuffle and sort commands.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "classic/classic_state.h"
#include "common/settings_keys.h"
#include "engine/action.h"
#include "engine/saturating.h"
#include "engine/settings_store.h"

namespace classic {

namespace {

constexpr float kPressFeedback = 0.1f;
constexpr float kLabelPressedScale = 0.875f;
constexpr float kAddedSeconds = 10.0f;

// A range test, so the add-time tag must lie between the hint and trash tags, and the shuffle and
// sort tags outside them.
bool is_special(int tag) { return tag >= classic_tags::kHint && tag <= classic_tags::kTrash; }

}  // namespace

bool Classic::onBonusesTouchBegan(const engine::Touch& touch, engine::Node* button) {
  if (!touch_inside(touch, button)) return false;
  ClassicState& s = classic_state();
  button->run_action(engine::act::scale_to(kPressFeedback, s.special_scale_pressed));
  // With the timer disabled specials cost nothing, so their count labels do not react to the
  // press.
  if (!s.bool_cl_timer_is_disabled && is_special(button->tag())) {
    engine::Label* label = button->tag() == classic_tags::kHint      ? hint_count_label
                           : button->tag() == classic_tags::kAddTime ? freeze_count_label
                                                                     : trash_count_label;
    if (label) {
      // A scale still running from an earlier touch would compete with the new one for the label's
      // size.
      label->stop_all_actions();
      label->run_action(engine::act::scale_to(kPressFeedback, kLabelPressedScale));
    }
  }
  return true;
}

void Classic::onBonusesTouchMoved(const engine::Touch&, engine::Node*) {}

// The command runs only if the finger lifts inside the button; sliding off first just restores the
// scale.
void Classic::onBonusesTouchEnded(const engine::Touch& touch, engine::Node* button) {
  ClassicState& s = classic_state();
  const bool timer_off = s.bool_cl_timer_is_disabled;
  if (touch_inside(touch, button)) {
    switch (button->tag()) {
      case classic_tags::kHint:
        // The hint reads the rack, which a trash is replacing; wait until the new tiles are in.
        if (rack_busy()) break;
        if (timer_off) {
          lets_get_that_hint();
        } else if (spend_special(s.special_amount_hint, common::keys::classic_special_hint_count,
                                 hint_count_label)) {
          lets_get_that_hint();
          popup("Hint highlighted!", "special");
        }
        break;
      case classic_tags::kAddTime:
        if (timer_off) {
          popup("Time is unlimited!", "error");
        } else if (spend_special(s.special_amount_freeze,
                                 common::keys::classic_special_freeze_count, freeze_count_label)) {
          if (ClassicOverlay* hud = overlay()) hud->time_freeze(kAddedSeconds);
          popup("Added 10 seconds!", "special");
        }
        break;
      case classic_tags::kTrash:
        if (timer_off) {
          if (!s.bool_cl_trash_active) start_trash(false);
        } else if (s.special_amount_trash <= 0) {
          popup("Nothing there!", "error");
        } else if (!s.bool_cl_trash_active) {
          // The count is taken inside start_trash(), after the active flag is checked, so a second
          // tap during a running trash costs nothing.
          start_trash(true);
        }
        break;
      case classic_tags::kShuffle:
        if (!rack_busy()) shuffle_unplayed_tiles();
        break;
      case classic_tags::kSort:
        if (!rack_busy()) sort_tiles_alphabetically();
        break;
      default:
        break;
    }
  }
  onBonusesTouchCancelled(touch, button);
}

// Also called at the end of each release, so it must do no more than undo the press feedback.
void Classic::onBonusesTouchCancelled(const engine::Touch&, engine::Node* button) {
  ClassicState& s = classic_state();
  restore_button_scale(button);
  if (s.bool_cl_timer_is_disabled || !is_special(button->tag())) return;
  engine::Label* label = button->tag() == classic_tags::kHint      ? hint_count_label
                         : button->tag() == classic_tags::kAddTime ? freeze_count_label
                                                                   : trash_count_label;
  if (label) {
    label->stop_all_actions();
    label->run_action(engine::act::scale_to(kPressFeedback, 1.0f));
  }
}

// Refusing at zero keeps the count from going negative. Callers apply the effect only on true,
// when the lower count is already stored.
bool Classic::spend_special(int& count, const char* key, engine::Label* label) {
  if (count <= 0) {
    popup("Nothing there!", "error");
    return false;
  }
  update_special(count, -1, key, label);
  return true;
}

// Changes the caller's counter through the reference, then brings the stored value and the label
// into line with it. The flush comes with each change, so quitting right afterwards neither
// returns a spent special nor loses an award.
void Classic::update_special(int& count, int delta, const char* key, engine::Label* label) {
  count = engine::saturating_add(count, delta);
  auto& settings = engine::SettingsStore::instance();
  settings.set_int(key, count);
  settings.flush();
  if (label) label->set_string(std::to_string(count));
}

// The flag goes up before any tile is removed, since the touch handler tests it to refuse another
// trash. With spend false, as when the timer is disabled, the count stays as it is.
void Classic::start_trash(bool spend) {
  ClassicState& s = classic_state();
  s.bool_cl_trash_active = true;
  if (spend)
    update_special(s.special_amount_trash, -1, common::keys::classic_special_trash_count,
                   trash_count_label);
  play_sound("sounds/special_trash.ogg");
  remove_all_tiles();
  popup("New tiles!", "special");
}

void Classic::award_bonus(const std::string& kind) {
  if (kind != kClassicSpecialAwardKind) return;
  ClassicState& s = classic_state();
  // Draws 1 to 20 give add time, 21 to 70 a hint and 71 to 100 a trash: 20, 50 and 30 chances in
  // 100.
  const int r = classic_uniform(1, 100);
  if (r <= 20) {
    update_special(s.special_amount_freeze, 1, common::keys::classic_special_freeze_count,
                   freeze_count_label);
    popup("Bonus 1x Add Time!", "special");
  } else if (r <= 70) {
    update_special(s.special_amount_hint, 1, common::keys::classic_special_hint_count,
                   hint_count_label);
    popup("Bonus 1x Hint!", "special");
  } else {
    update_special(s.special_amount_trash, 1, common::keys::classic_special_trash_count,
                   trash_count_label);
    popup("Bonus 1x Trash!", "special");
  }
}

// Deals the slots of the unplayed tiles out again among those same tiles. Played tiles keep
// theirs, so no two tiles end up sharing a slot.
bool Classic::shuffle_unplayed_tiles() {
  ClassicState& s = classic_state();
  const int count = s.int_current_playable_tiles;
  // Entries left at 0 stand for no tile; they are mixed in with the tags below and skipped when
  // slots are dealt.
  std::array<int, kClassicMaxTiles> shuffled{};
  int filled = 0;
  for (int i = 0; i < count; ++i) {
    if (!s.tile_played[i]) shuffled[filled++] = s.tile_tag[i];
  }
  for (int p = 0; p + 1 < count; ++p) {
    // Picks from the entries not yet settled, p itself included: with 4 tiles, j is 0 to 3 at p =
    // 0 and 0 or 1 at p = 2.
    const int j = std::rand() % (count - p);
    if (j != 0) std::swap(shuffled[p], shuffled[p + j]);
  }
  // Slots are read from this copy, because the loop overwrites tile_position while later tiles
  // still need the old values.
  s.tile_position_copy = s.tile_position;
  int next = 0;
  for (int i = 0; i < count; ++i) {
    if (s.tile_played[i]) continue;
    while (next < count && shuffled[next] == 0) ++next;
    if (next == count) break;
    // A tag less the base is a tile index. If tiles 0, 1 and 3 hold slots 1, 2 and 4 and the tags
    // come out as 3, 0, 1, tile 0 gets slot 4, tile 1 slot 1 and tile 3 slot 2.
    s.tile_position[i] = s.tile_position_copy[shuffled[next++] - kTileTagBase];
  }
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

// Orders the whole rack, played tiles included, so a played tile's home slot can change as well.
bool Classic::sort_tiles_alphabetically() {
  ClassicState& s = classic_state();
  const int count = s.int_current_playable_tiles;
  std::array<int, kClassicMaxTiles> in_slot{};
  // Turns the tile-to-slot table round into slot-to-tile. The positions must be 1 to count, each
  // used once, or an entry would be lost or written out of range.
  for (int i = 0; i < count; ++i) in_slot[s.tile_position[i] - 1] = i;
  for (int pass = 1; pass < count; ++pass) {
    bool exchanged = false;
    // Each pass carries the greatest remaining letter to the end, so the last pass - 1 slots are
    // already settled.
    for (int slot = 1; slot <= count - pass; ++slot) {
      int& a = in_slot[slot - 1];
      int& b = in_slot[slot];
      // The strict comparison leaves equal letters in their order; exchanging them would also
      // defeat the early stop below.
      if (s.tile_letter[a] > s.tile_letter[b]) {
        std::swap(a, b);
        exchanged = true;
      }
    }
    // A pass without an exchange proves the order: C, A, B becomes A, B, C in the first pass, and
    // the second one stops here.
    if (!exchanged) break;
  }
  // Back to tile-to-slot form, which the move below relies on to place the tiles.
  for (int slot = 1; slot <= count; ++slot) s.tile_position[in_slot[slot - 1]] = slot;
  move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  return true;
}

}  // namespace classic
