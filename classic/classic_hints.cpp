// Finding a word the rack can spell and highlighting its tiles.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "classic/classic.h"
#include "classic/classic_state.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/statement_values.h"
#include "dictionary/word_database.h"

namespace classic {

namespace {

int hint_search_row(void*, int columns, char** texts, char**) {
  classic_state().str_hint = dictionary::column_text(columns, texts, 0);
  return 0;
}

bool& unavailable_flag(ClassicState& s, int length) {
  if (length == 4) return s.hint_4_unavailable;
  if (length == 5) return s.hint_5_unavailable;
  return s.hint_6_unavailable;
}

bool all_lengths_given_up(const ClassicState& s) {
  return s.hint_4_unavailable && s.hint_5_unavailable && s.hint_6_unavailable;
}

// "[" + the rack's distinct letters in alphabetical order + "]", lowercase; empty when a tile
// holds anything but a letter, which must never reach the pattern.
std::string letter_class(ClassicState& s) {
  const int n = s.int_current_playable_tiles;
  std::copy(s.tile_letter.begin(), s.tile_letter.begin() + n, s.tile_letter_unique.begin());
  std::sort(s.tile_letter_unique.begin(), s.tile_letter_unique.begin() + n);
  const auto end = std::unique(s.tile_letter_unique.begin(), s.tile_letter_unique.begin() + n);
  std::string distinct;
  for (auto it = s.tile_letter_unique.begin(); it != end; ++it) distinct += *it;
  for (char& c : distinct) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!dictionary::is_plain_word(distinct)) return {};
  return "[" + distinct + "]";
}

// The four lists the statement excludes, in its order: the words played, the current hint, the
// bad hints and the rejected hints. Valid until `str_hint` changes.
std::array<dictionary::WordList, 4> excluded_lists(const ClassicState& s) {
  return {dictionary::WordList(s.list_words_played.data(), s.int_key_list_words_played),
          dictionary::WordList(&s.str_hint, s.str_hint.empty() ? 0 : 1),
          dictionary::WordList(s.str_bad_hints.data(), s.bad_hints_index),
          dictionary::WordList(s.str_rejected_hints.data(), s.rejected_hints_index)};
}

std::string hint_statement(const ClassicState& s, const std::string& letter_class, int length) {
  std::string sql =
      "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40 AND word GLOB '";
  for (int i = 0; i < length; ++i) sql += letter_class;
  const auto lists = excluded_lists(s);
  for (std::size_t i = 0; i < lists.size(); ++i) {
    sql += i == 0 ? "' AND word NOT IN (" : ") AND word NOT IN (";
    sql += dictionary::quoted_list(lists[i].data(), static_cast<int>(lists[i].size()));
  }
  sql += ") LIMIT 1;";
  return sql;
}

// False when the index shows that the statement for `length` cannot return a row; the search is
// then skipped and counts as one that found nothing.
bool worth_searching(const ClassicState& s, const std::string& letter_class, int length) {
  if (!s.bool_hint_prefilter) return true;
  return s.hint_candidates.may_find(s.pdb, length, dictionary::letter_mask(letter_class),
                                    excluded_lists(s));
}

// Leaves in `str_hint` the row of the hint statement for `length` letters of the class, or empty
// for none. The candidate index answers from memory with the row the statement would return when
// it can; otherwise (index off, another connection, rows it cannot vouch for) the statement runs.
void search_hint(ClassicState& s, const std::string& letter_class, int length) {
  // All of these read `str_hint`, which is one of the excluded lists, before it is emptied.
  std::optional<std::string> row;
  if (s.bool_hint_prefilter) {
    row = s.hint_candidates.first_match(s.pdb, length, dictionary::letter_mask(letter_class),
                                        excluded_lists(s));
  }
  std::string sql;
  if (!row && worth_searching(s, letter_class, length))
    sql = hint_statement(s, letter_class, length);
  s.str_hint.clear();
  if (row) {
    s.str_hint = std::move(*row);
  } else if (!sql.empty()) {
    dictionary::run_statement(s.pdb.get(), sql, hint_search_row);
  }
}

// Every letter of the word occurs on the rack at least as often as in the word.
bool rack_can_spell(const std::string& word, const std::string& rack) {
  std::array<int, 256> need{}, have{};
  for (unsigned char c : word) ++need[c];
  for (unsigned char c : rack) ++have[c];
  for (int c = 0; c < 256; ++c) {
    if (need[c] > have[c]) return false;
  }
  return true;
}

}  // namespace

void Classic::lets_get_that_hint() {
  ClassicState& s = classic_state();
  if (!s.str_hint.empty()) record_rejected_hint(s, s.str_hint);
  const std::string rack = rack_letters(s);
  const std::string cls = letter_class(s);
  if (cls.empty()) {
    s.hint_4_unavailable = s.hint_5_unavailable = s.hint_6_unavailable = true;
    s.str_hint.clear();
  }

  // Within one request a length found empty stays empty (the rack is the same and the excluded
  // lists only grow), so its statement need not run again. A length given up in an earlier request
  // is searched again: a trash may have dealt letters that spell one.
  bool found_empty[kLongestHint + 1] = {};
  while (!all_lengths_given_up(s)) {
    const int n = classic_uniform(kShortestHint, kLongestHint);
    bool& given_up = unavailable_flag(s, n);
    if (found_empty[n]) {
      s.str_hint.clear();
      continue;
    }
    search_hint(s, cls, n);
    if (s.str_hint.empty()) {
      given_up = true;
      found_empty[n] = true;
      continue;
    }
    // Words played after the played list filled up are not in the statement; they count as bad.
    if (rack_can_spell(s.str_hint, rack) && !word_already_played(s, s.str_hint)) break;
    if (!record_bad_hint(s, s.str_hint)) {
      // With no room left to exclude it, the same word would come back for ever: give up the
      // length.
      given_up = true;
      found_empty[n] = true;
      s.str_hint.clear();
    }
  }

  if (all_lengths_given_up(s)) popup("Hint unavailable!", "error");
  highlight_hint(s.str_hint);
}

void Classic::highlight_hint(const std::string& word) {
  reset_highlighted_tiles();
  std::string rack = rack_letters(classic_state());
  for (char c : word) {
    const size_t at = rack.find(c);
    if (at == std::string::npos) continue;
    highlight_tile(static_cast<int>(at));
    rack[at] = ' ';
  }
}

void Classic::highlight_tile(int index) {
  ClassicState& s = classic_state();
  if (index < 0 || index >= s.int_current_playable_tiles) return;
  if (engine::Sprite* tile = tile_sprite(index))
    tile->set_sprite_frame(s.tile_letter[index] + "_hint.png");
  s.tile_highlighted[index] = true;
}

void Classic::reset_highlighted_tiles() {
  ClassicState& s = classic_state();
  for (int i = 0; i < s.int_current_playable_tiles; ++i) {
    if (!s.tile_highlighted[i]) continue;
    if (engine::Sprite* tile = tile_sprite(i)) tile->set_sprite_frame(s.tile_letter[i] + ".png");
    s.tile_highlighted[i] = false;
  }
}

}  // namespace classic
