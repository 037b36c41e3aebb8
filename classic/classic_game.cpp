/*
 * Holds the state of one game and judges each action on it, handing back an outcome for the caller
 * to show. Tiles are known by index in the per-tile arrays and by tag in played_tags, which spells
 * the word in order; placing and taking back keep tile_played, played_tags and int_played_tiles in
 * step. submit() judges that word, scores it, grants awards and then empties it. The specials
 * spend counts that submit() can raise, and the hint special runs a search that leaves out played,
 * rejected and bad words.
 */
#include "classic/classic_game.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "classic/classic_rules.h"
#include "common/saturating.h"

namespace classic {

namespace {

using common::PopupKind;
using common::saturating_add;

std::string lowercase(std::string text) {
  // std::tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool plain_letters(const std::string& text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Three words have a text of their own that leaves out the points, though they score like others.
// Any other word is capitalized: "tree" with 40 points gives "Tree +40".
std::string announcement(const std::string& word, int score) {
  if (word.size() == 8 && word == "pretzels") return "These pretzels are...";
  if (word.size() == 5 && word == "horde") return "For the Horde!";
  if (word.size() == 5 && word == "hodor") return "Hodor!";
  std::string text = word;
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text + " +" + std::to_string(score);
}

// Every letter of the word occurs on the rack at least as often as in the word.
bool rack_can_spell(const std::string& word, const std::string& rack) {
  // Counted per byte value. "noon" needs two n and two o, so a rack with a single o fails. The
  // hint search needs this check because its letter class says which letters occur, not how often.
  std::array<int, 256> need{}, have{};
  for (unsigned char c : word) ++need[c];
  for (unsigned char c : rack) ++have[c];
  for (int c = 0; c < 256; ++c) {
    if (need[c] > have[c]) return false;
  }
  return true;
}

// special_keys must be ordered add time, hint, trash. Trash leaves the switch for the last return,
// so every path returns a key.
const char* key_of(Special special) {
  switch (special) {
    case Special::AddTime:
      return rules::kKind.special_keys[0];
    case Special::Hint:
      return rules::kKind.special_keys[1];
    case Special::Trash:
      break;
  }
  return rules::kKind.special_keys[2];
}

const Popup kNothingThere{"Nothing there!", PopupKind::Error};

}  // namespace

// Such a word skips only the word list check in submit(); the minimum length and the repeat check
// still apply.
bool custom_word_list(std::string_view word) { return word == "hodor"; }

// A null round makes over() false for good. uniform is called without a check, so it must hold a
// function.
ClassicGame::ClassicGame(std::shared_ptr<const common::RoundStats> round, Uniform uniform)
    : round_(std::move(round)), uniform_(std::move(uniform)) {}

// --- the rack ----------------------------------------------------------------------------------

void ClassicGame::deal_tile(int index, const std::string& letter) {
  tile_letter[index] = letter;
  // Tags start at 100, so 0 is free to mean an empty entry in played_tags. Tile 3 gets tag 103 and
  // home slot 4.
  tile_tag[index] = kTileTagBase + index;
  tile_played[index] = false;
  tile_position[index] = index + 1;
  tile_highlighted[index] = false;
}

bool ClassicGame::place(int index) {
  if (over()) return false;
  if (index < 0 || index >= int_current_playable_tiles || tile_played[index]) return false;
  if (int_played_tiles >= int_current_playable_tiles) return false;
  tile_played[index] = true;
  played_tags[int_played_tiles++] = tile_tag[index];
  return true;
}

// The position returned is the one the tile had before the gap was closed. With tags 101, 104, 102
// in the word, taking back tile 4 leaves 101, 102, 0 and returns 1.
int ClassicGame::take_back(int index) {
  if (over()) return -1;
  if (index < 0 || index >= int_current_playable_tiles || !tile_played[index]) return -1;
  tile_played[index] = false;
  const int position = played_index_of(tile_tag[index]);
  --int_played_tiles;
  if (position >= 0) {
    // The whole array shifts down, spare entry included, so a 0 moves in behind the shortened
    // word.
    std::move(played_tags.begin() + position + 1, played_tags.end(),
              played_tags.begin() + position);
    played_tags.back() = 0;
  }
  return position;
}

void ClassicGame::move_in_word(int from, int to) {
  if (from < 0 || to < 0 || from >= int_played_tiles || to >= int_played_tiles) return;
  auto first = played_tags.begin();
  // Each rotation covers just the span between the two positions. On A B C D, moving 0 to 2 gives
  // B C A D, and moving 2 to 0 gives C A B D.
  if (from < to) {
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
}

void ClassicGame::clear_word() {
  for (int i = 0; i < int_current_playable_tiles; ++i) tile_played[i] = false;
  played_tags.fill(0);
  int_played_tiles = 0;
}

void ClassicGame::shuffle() {
  if (over()) return;
  const int count = int_current_playable_tiles;
  std::array<int, kClassicMaxTiles> shuffled{};
  int filled = 0;
  for (int i = 0; i < count; ++i) {
    // Tags of free tiles are packed at the front and the rest stays 0. The zeros are mixed in by
    // the swaps below and skipped when the slots are handed out.
    if (!tile_played[i]) shuffled[filled++] = tile_tag[i];
  }
  for (int p = 0; p + 1 < count; ++p) {
    const int j = std::rand() % (count - p);
    if (j != 0) std::swap(shuffled[p], shuffled[p + j]);
  }
  // Slots are read from this copy because tile_position is overwritten during the loop. If tiles 0
  // and 2 are free in slots 1 and 3 and the tags come out as 102, 100, tile 0 takes slot 3 and
  // tile 2 slot 1. Played tiles keep their slots, so the positions remain a permutation.
  tile_position_copy = tile_position;
  int next = 0;
  for (int i = 0; i < count; ++i) {
    if (tile_played[i]) continue;
    while (next < count && shuffled[next] == 0) ++next;
    if (next == count) break;
    tile_position[i] = tile_position_copy[shuffled[next++] - kTileTagBase];
  }
}

void ClassicGame::sort() {
  if (over()) return;
  const int count = int_current_playable_tiles;
  std::array<int, kClassicMaxTiles> in_slot{};
  // Turns tile-to-slot into slot-to-tile. This relies on the positions being a permutation of 1 to
  // count; a gap or a repeat would lose a tile. Tiles in the word are sorted too, which moves the
  // home slot reserved for them.
  for (int i = 0; i < count; ++i) in_slot[tile_position[i] - 1] = i;
  for (int pass = 1; pass < count; ++pass) {
    bool exchanged = false;
    // Each pass brings the highest remaining letter to the end, so the next one can stop a slot
    // earlier. C A B becomes A B C in the first pass, and the second exchanges nothing and ends
    // the sort.
    for (int slot = 1; slot <= count - pass; ++slot) {
      int& a = in_slot[slot - 1];
      int& b = in_slot[slot];
      // The strict comparison leaves equal letters in their present order.
      if (tile_letter[a] > tile_letter[b]) {
        std::swap(a, b);
        exchanged = true;
      }
    }
    if (!exchanged) break;
  }
  for (int slot = 1; slot <= count; ++slot) tile_position[in_slot[slot - 1]] = slot;
}

int ClassicGame::tile_in_slot(int slot) const {
  for (int i = 0; i < int_current_playable_tiles; ++i) {
    if (tile_position[i] == slot) return i;
  }
  return -1;
}

int ClassicGame::played_index_of(int tag) const {
  for (int i = 0; i < int_played_tiles; ++i) {
    if (played_tags[i] == tag) return i;
  }
  return -1;
}

// The letter is compared as given, and tiles hold capitals, so a lowercase letter finds nothing.
int ClassicGame::free_tile_showing(char letter) const {
  const std::string wanted(1, letter);
  for (int slot = 1; slot <= int_current_playable_tiles; ++slot) {
    const int index = tile_in_slot(slot);
    if (index >= 0 && !tile_played[index] && tile_letter[index] == wanted) return index;
  }
  return -1;
}

// Tiles lying in the word are included, so a hint may use them as well.
std::string ClassicGame::rack_letters() const {
  std::string rack;
  for (int i = 0; i < int_current_playable_tiles; ++i) rack += tile_letter[i];
  return lowercase(rack);
}

std::string ClassicGame::word() const {
  std::string word;
  for (int tag : played_tags) {
    const int index = tag - kTileTagBase;
    if (tag == 0 || index < 0 || index >= kClassicMaxTiles) continue;
    word += tile_letter[index];
  }
  return lowercase(word);
}

// --- words -------------------------------------------------------------------------------------

SubmitOutcome ClassicGame::submit(const WordLookup& lookup) {
  SubmitOutcome out;
  // The result of a finished game is final: a late word is neither judged nor refused aloud.
  if (over()) return out;
  // Counts tiles with the same test word() uses, so the count and the text cover the same entries.
  int letters = 0;
  for (int tag : played_tags) {
    const int index = tag - kTileTagBase;
    if (tag != 0 && index >= 0 && index < kClassicMaxTiles) ++letters;
  }
  const std::string word = this->word();
  // Refusals come before anything in the game is changed, so the word stays in place and can be
  // edited and submitted again.
  auto refuse = [&](std::string text) {
    out.refused = true;
    out.popups.push_back({std::move(text), PopupKind::Error});
    return out;
  };

  if (letters < int_min_length) return refuse(rules::minimum_length_text(int_min_length));
  if (!custom_word_list(word) && !lookup.is_word(word)) return refuse("Not a word!");
  if (word_already_played(word)) return refuse("Word already played!");
  record_played_word(word);

  out.accepted = true;
  // The score grows with the square of the length: four letters earn 16 times the constant. The
  // current hint earns only its own constant per letter, so four letters count 4 times.
  out.score = rules::kPointsPerSquaredLetter * letters * letters;
  if (word == str_hint) {
    out.was_hint = true;
    out.score = rules::kPointsPerHintedLetter * letters;
  }
  words_scored.push_back({word, out.score});
  out.letter_seconds = static_cast<float>(letters * rules::kSecondsPerLetter);
  out.popups.push_back({announcement(word, out.score), PopupKind::Default});

  board_score += out.score;
  // The division reaches 1 once board_score is at least next_special_step times the points per
  // special. A word grants one special at most: if it jumps past two thresholds, the second award
  // comes with the next accepted word.
  if (!bool_cl_timer_is_disabled &&
      board_score / (next_special_step * rules::kPointsPerSpecial) >= 1) {
    ++next_special_step;
    auto [stored, popup] = award_special();
    out.award = stored;
    out.popups.push_back(std::move(popup));
  }

  // Happens once per game. This word has already passed the old minimum, so the new one applies
  // from the next word on.
  if (board_score >= rules::kShortWordsScore && !short_words_unlocked) {
    short_words_unlocked = true;
    int_min_length = rules::kShortWordsMinimumLength;
    out.popups.push_back({rules::minimum_length_text(int_min_length), PopupKind::Bonus});
  }

  ++board_word_count;
  if (!bool_cl_timer_is_disabled &&
      board_word_count / (next_time_bonus_step * rules::kWordsPerTimeBonus) >= 1) {
    ++next_time_bonus_step;
    out.bonus_seconds = uniform_(rules::kBonusSecondsLow, rules::kBonusSecondsHigh);
    out.popups.push_back({rules::bonus_seconds_text(out.bonus_seconds), PopupKind::Bonus});
  }

  // Comes last among the changes, once the score and the awards are settled. The word's text was
  // copied earlier and does not depend on the tags.
  clear_word();
  return out;
}

bool ClassicGame::word_already_played(const std::string& word) const {
  for (int i = 0; i < int_key_list_words_played; ++i) {
    if (list_words_played[i] == word) return true;
  }
  return words_played_beyond_list.count(word) > 0;
}

// Does not look for duplicates; submit() asks word_already_played() first. Once the array is full,
// words go to the set, and the repeat check reads both.
void ClassicGame::record_played_word(const std::string& word) {
  if (int_key_list_words_played < kClassicWordListCapacity) {
    list_words_played[int_key_list_words_played++] = word;
  } else {
    words_played_beyond_list.insert(word);
  }
}

// --- specials ----------------------------------------------------------------------------------

void ClassicGame::set_specials(int add_time, int hint, int trash) {
  special_amount_freeze = add_time;
  special_amount_hint = hint;
  special_amount_trash = trash;
}

// Works on a reference to the chosen counter, so the count returned for storing is the one now
// held. Callers that pass -1 check first that the count is above zero.
StoredCount ClassicGame::change_special(Special special, int delta) {
  int& count = special == Special::AddTime ? special_amount_freeze
               : special == Special::Hint  ? special_amount_hint
                                           : special_amount_trash;
  count = saturating_add(count, delta);
  return {special, key_of(special), count};
}

SpecialOutcome ClassicGame::use_add_time() {
  SpecialOutcome out;
  if (over()) return out;
  // An untimed game has no clock to add to, so nothing is spent and the use is not counted.
  if (bool_cl_timer_is_disabled) {
    out.popups.push_back({"Time is unlimited!", PopupKind::Error});
  } else if (special_amount_freeze <= 0) {
    out.popups.push_back(kNothingThere);
  } else {
    out.spent = change_special(Special::AddTime, -1);
    ++specials_used;
    out.added_seconds = rules::kAddedSeconds;
    out.popups.push_back({rules::added_seconds_text(), PopupKind::Special});
  }
  return out;
}

SpecialOutcome ClassicGame::use_hint(HintSource& hints) {
  SpecialOutcome out;
  if (over()) return out;
  if (!bool_cl_timer_is_disabled) {
    if (special_amount_hint <= 0) {
      out.popups.push_back(kNothingThere);
      return out;
    }
    // Spent before the search, and it stays spent when no hint is found. An untimed game skips
    // both the count check and the spending.
    out.spent = change_special(Special::Hint, -1);
  }
  out.highlight = true;
  ++specials_used;
  if (std::optional<Popup> none = search_hint(hints)) out.popups.push_back(std::move(*none));
  if (!bool_cl_timer_is_disabled) out.popups.push_back({"Hint highlighted!", PopupKind::Special});
  return out;
}

SpecialOutcome ClassicGame::use_trash(bool trash_running) {
  SpecialOutcome out;
  if (over()) return out;
  if (bool_cl_timer_is_disabled) {
    out.start_trash = !trash_running;
  } else if (special_amount_trash <= 0) {
    out.popups.push_back(kNothingThere);
  } else if (!trash_running) {
    // While an earlier trash is still running nothing is spent and no popup is given.
    out.spent = change_special(Special::Trash, -1);
    out.start_trash = true;
  }
  if (out.start_trash) {
    ++specials_used;
    // Takes all tiles out of the word before they get new letters. The letters themselves are not
    // dealt here.
    clear_word();
    out.popups.push_back({"New tiles!", PopupKind::Special});
  }
  return out;
}

std::pair<StoredCount, Popup> ClassicGame::award_special() {
  // One draw falls into three bands: up to the first limit add time, up to the second a hint,
  // above that a trash. The limits must therefore rise in this order.
  const int r = uniform_(1, rules::kAwardDrawHigh);
  if (r <= rules::kAwardAddTimeUpTo)
    return {change_special(Special::AddTime, 1), {"Bonus 1x Add Time!", PopupKind::Special}};
  if (r <= rules::kAwardHintUpTo)
    return {change_special(Special::Hint, 1), {"Bonus 1x Hint!", PopupKind::Special}};
  return {change_special(Special::Trash, 1), {"Bonus 1x Trash!", PopupKind::Special}};
}

// --- hints -------------------------------------------------------------------------------------

bool& ClassicGame::unavailable_flag(int length) {
  // Returns a reference so that the caller can set the flag. Any length other than 4 or 5 ends up
  // at the flag for 6.
  if (length == 4) return hint_4_unavailable;
  if (length == 5) return hint_5_unavailable;
  return hint_6_unavailable;
}

bool ClassicGame::all_lengths_given_up() const {
  return hint_4_unavailable && hint_5_unavailable && hint_6_unavailable;
}

std::string ClassicGame::letter_class() const {
  std::string letters;
  for (int i = 0; i < int_current_playable_tiles; ++i) letters += tile_letter[i];
  // std::unique removes only neighbouring repeats, so the letters are sorted first. A rack of T,
  // E, S, T gives "[est]".
  std::sort(letters.begin(), letters.end());
  letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
  const std::string distinct = lowercase(letters);
  if (!plain_letters(distinct)) return {};
  return "[" + distinct + "]";
}

std::optional<Popup> ClassicGame::search_hint(HintSource& hints) {
  // The hint shown so far is rejected first, so a repeated request brings a different word.
  if (!str_hint.empty()) record_rejected_hint(str_hint);
  const std::string rack = rack_letters();
  const std::string cls = letter_class();
  // Without a usable letter class no search is possible. With all three flags set the loop is
  // skipped and the popup at the end is returned.
  if (cls.empty()) {
    hint_4_unavailable = hint_5_unavailable = hint_6_unavailable = true;
    str_hint.clear();
  }

  // Within one request a length found empty stays empty (the rack is the same and the excluded
  // lists only grow), so it need not be searched again. A length given up in an earlier request
  // is searched again: a trash may have dealt letters that spell one.
  bool found_empty[kLongestHint + 1] = {};
  while (!all_lengths_given_up()) {
    // The length is drawn anew each time round. It indexes found_empty, so the draw must stay
    // within the two bounds.
    const int n = uniform_(kShortestHint, kLongestHint);
    bool& given_up = unavailable_flag(n);
    if (found_empty[n]) {
      str_hint.clear();
      continue;
    }
    // The search reads the current hint as one of the words to leave out, then it is replaced.
    std::string found = hints.first_hint(*this, cls, n);
    str_hint = std::move(found);
    if (str_hint.empty()) {
      given_up = true;
      found_empty[n] = true;
      continue;
    }
    // Words played after the played list filled up are not excluded by the search; they count as
    // bad.
    if (rack_can_spell(str_hint, rack) && !word_already_played(str_hint)) break;
    // Once listed as bad, the word is left out of the next search, which can then offer another of
    // the same length.
    if (!record_bad_hint(str_hint)) {
      // With no room left to exclude it, the same word would come back for ever: give up the
      // length.
      given_up = true;
      found_empty[n] = true;
      str_hint.clear();
    }
  }
  // The loop is entered only while some flag is false, and finding a hint sets none, so all three
  // being set means that no hint was found.
  if (all_lengths_given_up()) return Popup{"Hint unavailable!", PopupKind::Error};
  return std::nullopt;
}

void ClassicGame::record_rejected_hint(const std::string& word) {
  auto& list = str_rejected_hints;
  // When the list is full the oldest entry is dropped to make room, so a word rejected long ago
  // may be offered again.
  if (rejected_hints_index == kClassicWordListCapacity) {
    std::move(list.begin() + 1, list.end(), list.begin());
    --rejected_hints_index;
  }
  list[rejected_hints_index++] = word;
}

bool ClassicGame::record_bad_hint(const std::string& word) {
  // Unlike the rejected list, this one drops nothing when full. The false result makes
  // search_hint() give up the length, which keeps its loop from meeting the same word without end.
  if (bad_hints_index == kClassicWordListCapacity) return false;
  str_bad_hints[bad_hints_index++] = word;
  return true;
}

}  // namespace classic
