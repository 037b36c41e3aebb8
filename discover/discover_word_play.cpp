// Word submission: the hidden word, other valid words, rejections, flashes, penalties and awards.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "dictionary/statement_values.h"
#include "dictionary/word_database.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_rules.h"
#include "discover/discover_state.h"
#include "engine/saturating.h"
#include "engine/settings_store.h"

namespace discover {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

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

bool word_already_played(const DiscoverState& s, const std::string& word) {
  for (int i = 0; i < s.int_hm_key_list_words_played && i < kWordsPlayedCapacity; ++i) {
    if (s.hm_list_words_played[i] == word) return true;
  }
  return s.int_hm_key_list_words_played >= kWordsPlayedCapacity &&
         s.words_played_beyond_list.count(word) > 0;
}

// The list is filled up to its capacity and never past it; later words go to the overflow set,
// which belongs to the game whose list is full (the first word of a game clears it).
void record_played_word(DiscoverState& s, const std::string& word) {
  if (s.int_hm_key_list_words_played < kWordsPlayedCapacity) {
    if (s.int_hm_key_list_words_played <= 0) {
      s.int_hm_key_list_words_played = 0;
      s.words_played_beyond_list.clear();
    }
    s.hm_list_words_played[s.int_hm_key_list_words_played++] = word;
  } else {
    s.words_played_beyond_list.insert(word);
  }
}

// True when `count` has reached the `step` x `index` threshold; in 64 bits, so a count held at
// the int limit cannot overflow the product.
bool award_due(int count, int step, int index) {
  const int64_t threshold = int64_t{step} * int64_t{index};
  return threshold > 0 && int64_t{count} / threshold >= 1;
}

std::string capitalised(std::string word) {
  if (!word.empty()) word[0] = upper(word[0]);
  return word;
}

}  // namespace

int Discover::discover_lookup_row(void*, int columns, char** texts, char**) {
  discover_state().str_other_word_from_construct = dictionary::column_text(columns, texts, 0);
  return 0;
}

bool Discover::play_word() {
  DiscoverState& s = discover_state();
  const std::string word = current_hidden_word(s);
  // Nothing to judge while the word's placeholders fade out (or before a word exists): a second
  // acceptance of the same word would start the same clear twice. The flag stays set while the
  // next word's placeholders drop in; that word is open to play, as the game's first word is.
  const bool fading = s.placeholders_being_cleared && !is_scheduled(steps::kPlaceholderDrop);
  if (word.empty() || fading) return true;
  const bool timer_on = !s.bool_dc_timer_is_disabled;
  const std::string text = submitted_text(s, word);
  const int length = static_cast<int>(text.size());
  const int score = rules::word_score(length);
  DiscoverOverlay* hud = overlay();

  if (text == word) {
    if (hud) {
      hud->add_score(score);
      hud->add_to_word_count(1);
      hud->add_seconds(static_cast<float>(length * rules::kSecondsPerLetter));
    }
    popup(capitalised(text) + " x" + std::to_string(score), "default");
    s.int_dc_total_score = engine::saturating_add(s.int_dc_total_score, score);
    if (timer_on) {
      award_points_special();
      s.int_dc_total_words = engine::saturating_add(s.int_dc_total_words, 1);
      award_time_bonus();
    } else {
      s.int_dc_total_words = engine::saturating_add(s.int_dc_total_words, 1);
    }
    record_played_word(s, word);
    clear_placeholders("played word");
    drop_all_tiles(false);
    return true;
  }

  bool valid = false;
  bool already_played = false;
  // A blank slot still empty makes the word incomplete. Counting placed tiles against blank
  // slots would be wrong once a hint has locked a slot that holds a tile.
  if (text.find('0') != std::string::npos) {
    popup("Word incomplete!", "error");
  } else if (word_already_played(s, text)) {
    popup("Word already played!", "error");
    already_played = true;
    valid = true;
  } else {
    // Only plain letters ever reach the statement; anything else cannot be a word of the table.
    if (dictionary::is_plain_word(text)) {
      dictionary::run_statement(s.pdb_hm.get(),
                                "select word from words where word = '" + text + "' limit 1",
                                discover_lookup_row);
      valid = s.str_other_word_from_construct == text;
    }
    if (valid) {
      if (hud) {
        hud->add_score(score);
        hud->add_to_word_count(1);
        hud->add_seconds(static_cast<float>(length * rules::kSecondsPerLetter));
      }
      popup("Wrong word! x" + std::to_string(score), "bonus");
      record_played_word(s, text);
      s.int_dc_wrong_word_count = engine::saturating_add(s.int_dc_wrong_word_count, 1);
      if (timer_on && s.int_dc_wrong_word_count == s.int_dc_award_special_every_x_wrong_words) {
        s.int_dc_wrong_word_count = 0;
        award_bonus("random", rules::kAwardedSpecials);
      }
      s.int_dc_total_score = engine::saturating_add(s.int_dc_total_score, score);
      if (timer_on) award_points_special();
      s.int_dc_total_words = engine::saturating_add(s.int_dc_total_words, 1);
      if (timer_on) award_time_bonus();
    } else {
      popup("Not a word!", "error");
    }
  }

  int flashed = 0;
  for (int i = 0; i < length; ++i) {
    const char letter = text[static_cast<size_t>(i)];
    if (letter == word[static_cast<size_t>(i)] || s.bool_hm_word_letter_revealed[i] ||
        !slot_holds_tile(s, i))
      continue;
    ++flashed;
    flash_tile(i, std::string(1, upper(letter)), valid && !already_played ? "warning" : "negative");
  }
  if (!valid && flashed >= 1 && timer_on && hud) hud->remove_seconds(static_cast<float>(flashed * rules::kPenaltySecondsPerWrongLetter));
  return true;
}

void Discover::award_points_special() {
  DiscoverState& s = discover_state();
  if (!award_due(s.int_dc_total_score, s.int_dc_award_special_every_x_points, s.int_dc_score_award))
    return;
  s.int_dc_score_award = engine::saturating_add(s.int_dc_score_award, 1);
  award_bonus("random", rules::kAwardedSpecials);
}

void Discover::award_time_bonus() {
  DiscoverState& s = discover_state();
  if (!award_due(s.int_dc_total_words, s.int_dc_award_time_every_x_words, s.int_dc_time_award))
    return;
  s.int_dc_time_award = engine::saturating_add(s.int_dc_time_award, 1);
  const int seconds = discover_uniform(rules::kBonusSecondsLow, rules::kBonusSecondsHigh);
  if (DiscoverOverlay* hud = overlay()) hud->add_seconds(static_cast<float>(seconds));
  popup(rules::bonus_seconds_text(seconds), "bonus");
}

void Discover::flash_tile(int slot, const std::string& letter, const std::string& kind) {
  DiscoverState& s = discover_state();
  if (slot < 0 || slot >= kMaxTiles) return;
  const int tag = s.tile_position_play_area[slot];
  const int k = tag - kTileTagBase;
  if (k < 0 || k >= kMaxTiles) return;
  if (engine::Sprite* tile = tile_sprite(k))
    tile->set_sprite_frame(letter + (kind == "negative" ? "_error.png" : "_warning.png"));
  s.tile_highlighted_hm[k] = true;
  wrong_letter_animation(tag, slot);
}

void Discover::award_bonus(const std::string& kind, int amount) {
  DiscoverState& s = discover_state();
  std::string special = kind;
  if (special == "random") {
    const int draw = discover_uniform(1, 3);
    special = draw == 1 ? "special_time" : draw == 2 ? "special_hint" : "special_pass";
  }
  const SpecialKeys* keys = special_keys_for(s.hangman_game_difficulty);
  int* count = nullptr;
  engine::Label* label = nullptr;
  const char* key = nullptr;
  std::string name;
  if (special == "special_time") {
    count = &s.int_hm_special_amount_time;
    label = label_time_count;
    key = keys ? keys->time : nullptr;
    name = "Add Time!";
  } else if (special == "special_hint") {
    count = &s.int_hm_special_amount_hint;
    label = label_hint_count;
    key = keys ? keys->hint : nullptr;
    name = "Hint!";
  } else if (special == "special_pass") {
    count = &s.int_hm_special_amount_pass;
    label = label_pass_count;
    key = keys ? keys->pass : nullptr;
    name = "Pass!";
  } else {
    return;
  }
  store_special(*count, engine::saturating_add(*count, amount), key, label);
  popup(rules::bonus_special_text(amount, name), "special");
}

void Discover::store_special(int& count, int value, const char* key, engine::Label* label) {
  count = value;
  if (label) label->set_string(std::to_string(count));
  if (!key) return;
  auto& settings = engine::SettingsStore::instance();
  settings.set_int(key, count);
  settings.flush();
}

}  // namespace discover
