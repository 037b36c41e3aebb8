#pragma once
// What outlives a Discover board and its overlay, one copy for the process. Everything else a
// board or an overlay keeps is its own, made with it.
#include <random>

#include "discover/discover_rules.h"

namespace discover {

struct DiscoverProcess {
  // Reveals, hints, awards, random specials and the worker's seeds, seeded once and never again,
  // so that a seeded run repeats across boards. Main thread only.
  std::mt19937 hm_rng;
  bool hm_rng_seeded = false;
  // Starting seconds of the last game started (80, 70 or 60); the next overlay's clock shows them
  // before its own game starts.
  int int_base_seconds_hangman = rules::kStartSecondsUnknown;
};
DiscoverProcess& discover_process();

// The generator behind every uniform draw of the Discover board, seeded from the random device on
// first use (after the shell has fixed any seed) and never reseeded. Main thread only.
std::mt19937& discover_rng();
// A uniform integer from `low` to `high`, both included, drawn from `discover_rng`.
int discover_uniform(int low, int high);

}  // namespace discover
