#pragma once
// What outlives a Discover board and its overlay, one copy for the process. Everything else a
// board or an overlay keeps is its own, made with it.
#include "common/daily_random.h"
#include "discover/discover_rules.h"

namespace discover {

struct DiscoverProcess {
  // The seed of each ordinary game's own draws (common::DailyPuzzle), seeded once and never
  // again, so that a seeded run repeats across boards. Our own generator, not the standard
  // library's: a seed deals the same game on the desktop and in the browser. Main thread only.
  common::DailyRandom hm_rng;
  bool hm_rng_seeded = false;
  // Starting seconds of the last game started (80, 70 or 60); the next overlay's clock shows them
  // before its own game starts.
  int int_base_seconds_hangman = rules::kStartSecondsUnknown;
};
DiscoverProcess& discover_process();

// The process's generator, seeded from the random device on first use (after the shell has fixed
// any seed) and never reseeded. Main thread only.
common::DailyRandom& discover_rng();

}  // namespace discover
