// The two commands beside the rack, Submit and Clear: their listener, their handlers and what they
// do. Submit gives the slots' letters to the game and shows its outcome; misplaced tiles flash.
#include "discover/discover_command_buttons.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "common/board_pieces.h"
#include "common/word_lookup.h"
#include "dictionary/search_connection.h"
#include "dictionary/statement_values.h"
#include "dictionary/word_check.h"
#include "dictionary/word_database.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_rules.h"
#include "discover/discover_state.h"
#include "engine/action.h"

namespace discover {

namespace {

constexpr float kPressSeconds = 0.1f;

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
// One character per slot of the hidden word: the word's letter where the slot is locked, the
// placed tile's letter where a tile fills it, '0' where it is still blank; lowercase.
std::string submitted_text(const DiscoverState& s, const std::string& word) {
  std::string text;
  const int n = std::min(static_cast<int>(word.size()), kMaxTiles);
  for (int i = 0; i < n; ++i) {
    const int tag = s.tile_position_play_area[i];
    const int k = tag - kTileTagBase;
    if (s.bool_hm_word_letter_revealed[i]) {
      text += word[static_cast<size_t>(i)];
    } else if (k >= 0 && k < kMaxTiles && !s.tile_letter_hm[k].empty()) {
      text += lower(s.tile_letter_hm[k][0]);
    } else {
      text += '0';
    }
  }
  return text;
}

bool slot_holds_tile(const DiscoverState& s, int slot) {
  const int k = s.tile_position_play_area[slot] - kTileTagBase;
  return k >= 0 && k < kMaxTiles;
}

}  // namespace

void DiscoverCommandButtons::add_command_listeners() {
  const DiscoverState& s = board_.state();
  const engine::ButtonLook look{s.scales.special_normal, s.scales.special_pressed, kPressSeconds,
                                ""};
  auto add = [&](engine::Sprite* sprite, void (DiscoverCommandButtons::*what)()) {
    auto button = std::make_unique<engine::Button>(sprite, look);
    button->enabled = [this] { return !board_.state().bool_dc_touch_disabled; };
    button->on_click = [this, what] {
      if (!board_.game().game_over()) (this->*what)();
    };
    buttons_.push_back(std::move(button));
  };
  add(button_submit, &DiscoverCommandButtons::submit);
  add(button_clear, &DiscoverCommandButtons::clear);
}

void DiscoverCommandButtons::submit() { play_word(); }

void DiscoverCommandButtons::clear() { board_.tiles().drop_all_tiles(false); }

bool DiscoverCommandButtons::play_word() {
  DiscoverState& s = board_.state();
  const std::string word = current_hidden_word(s);
  // Nothing to judge while the word's placeholders fade out (or before a word exists): a second
  // acceptance of the same word would start the same clear twice. The flag stays set while the
  // next word's placeholders drop in; that word is open to play, as the game's first word is.
  const bool fading = s.placeholders_being_cleared && !board_.is_scheduled(steps::kPlaceholderDrop);
  if (word.empty() || fading) return true;
  const std::string text = submitted_text(s, word);
  const common::LookupBy lookup([&s](std::string_view text_word) {
    return dictionary::is_listed_word(s.pdb_hm.get(), text_word);
  });
  const Outcome outcome = board_.game().submit(text, word, lookup);
  board_.apply(outcome);
  if (outcome.verdict == Verdict::Ignored) return true;
  if (outcome.verdict == Verdict::Hidden) {
    board_.slots().clear_placeholders("played word");
    board_.tiles().drop_all_tiles(false);
    return true;
  }

  for (const Flash& f : outcome.flashes)
    if (slot_holds_tile(s, f.slot))
      flash_tile(f.slot, picture_letter(f.letter), f.warning ? "warning" : "negative");
  if (outcome.penalty_seconds > 0) {
    if (DiscoverOverlay* hud = board_.overlay())
      hud->remove_seconds(static_cast<float>(outcome.penalty_seconds));
  }
  return true;
}

void DiscoverCommandButtons::flash_tile(int slot, const std::string& letter, const std::string& kind) {
  DiscoverState& s = board_.state();
  if (slot < 0 || slot >= kMaxTiles) return;
  const int tag = s.tile_position_play_area[slot];
  const int k = tag - kTileTagBase;
  if (k < 0 || k >= kMaxTiles) return;
  if (engine::Sprite* tile = board_.tile_sprite(k))
    tile->set_sprite_frame(letter + (kind == "negative" ? "_error.png" : "_warning.png"));
  s.tile_highlighted_hm[k] = true;
  board_.tiles().wrong_letter_animation(tag, slot);
}

}  // namespace discover
