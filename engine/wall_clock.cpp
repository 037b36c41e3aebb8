/*
 * Picks the source of the time afresh at each call; a set clock wins even in a seeded run.
 */
#include "engine/wall_clock.h"

#include <ctime>

#include "engine/random_source.h"

namespace engine {

WallClock& WallClock::instance() {
  static WallClock clock;
  return clock;
}

int64_t WallClock::now() const {
  if (clock_) return clock_();
  if (RandomSource::instance().seed()) return kSeededMoment;
  return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace engine
