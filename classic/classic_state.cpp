#include "classic/classic_state.h"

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

void load_hint_candidates(ClassicState& state) {
  state.hint_candidates =
      dictionary::HintCandidates::load(state.pdb, kShortestCandidate, kLongestCandidate);
}

}  // namespace classic
