/*
 * Holds the Classic board's single process-wide state and the small operations on it: the reset
 * for a new board, random draws, rack look-ups and the word lists. The tile and word functions
 * take the state as a parameter, while classic_rng fetches it from classic_state itself. The word
 * lists are fixed arrays whose counters say how many entries are in use, and each recording
 * function treats a full array in its own way.
 */
#include "classic/classic_state.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/random_source.h"

namespace classic {

ClassicState& classic_state() {
  static ClassicState state;
  return state;
}

void reset_classic_state(ClassicState& state) {
  // On the heap: the word lists make the struct too big for a comfortable stack temporary.
  auto fresh = std::make_unique<ClassicState>();
  // The assignment below overwrites the struct in place, so the counter keeps its address, which
  // the wrappers made by BoardGeneration::guard hold; carrying its value over keeps older boards
  // stale.
  fresh->board_generation = state.board_generation;
  fresh->rng = state.rng;
  fresh->rng_seeded = state.rng_seeded;
  fresh->bool_hint_prefilter = state.bool_hint_prefilter;
  state = std::move(*fresh);
}

std::mt19937& classic_rng() {
  ClassicState& state = classic_state();
  if (!state.rng_seeded) {
    state.rng.seed(engine::RandomSource::instance().device_value("/dev/urandom"));
    state.rng_seeded = true;
  }
  return state.rng;
}

int classic_uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(classic_rng());
}

int tile_in_slot(const ClassicState& state, int slot) {
  for (int i = 0; i < state.int_current_playable_tiles; ++i) {
    if (state.tile_position[i] == slot) return i;
  }
  return -1;
}

std::string rack_letters(const ClassicState& state) {
  std::string rack;
  for (int i = 0; i < state.int_current_playable_tiles; ++i) rack += state.tile_letter[i];
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : rack) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return rack;
}

bool word_already_played(const ClassicState& state, const std::string& word) {
  for (int i = 0; i < state.int_key_list_words_played; ++i) {
    if (state.list_words_played[i] == word) return true;
  }
  return state.words_played_beyond_list.count(word) > 0;
}

void record_played_word(ClassicState& state, const std::string& word) {
  if (state.int_key_list_words_played < kClassicWordListCapacity) {
    state.list_words_played[state.int_key_list_words_played++] = word;
  } else {
    state.words_played_beyond_list.insert(word);
  }
}

void record_rejected_hint(ClassicState& state, const std::string& word) {
  auto& list = state.str_rejected_hints;
  if (state.rejected_hints_index == kClassicWordListCapacity) {
    // With 2000 entries stored, entries 1 to 1999 move down to 0 to 1998, the counter drops to
    // 1999 and the new word takes that last place.
    std::move(list.begin() + 1, list.end(), list.begin());
    --state.rejected_hints_index;
  }
  list[state.rejected_hints_index++] = word;
}

bool record_bad_hint(ClassicState& state, const std::string& word) {
  if (state.bad_hints_index == kClassicWordListCapacity) return false;
  state.str_bad_hints[state.bad_hints_index++] = word;
  return true;
}

void load_hint_candidates(ClassicState& state) {
  state.hint_candidates = dictionary::HintCandidates::load(state.pdb, kShortestHint, kLongestHint);
}

}  // namespace classic
