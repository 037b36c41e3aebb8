/*
 * Keeps one ClassicProcess, built on first call, and draws random integers from its generator:
 * classic_uniform goes through classic_rng, which seeds once and then continues the same sequence
 * for every later board.
 */
#include "classic/classic_state.h"

#include "engine/random_source.h"

namespace classic {

ClassicProcess& classic_process() {
  static ClassicProcess process;
  return process;
}

std::mt19937& classic_rng() {
  ClassicProcess& state = classic_process();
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
