/*
 * Holds the process-wide state, built on first use, and seeds its generator once.
 */
#include "discover/discover_process.h"

#include "engine/random_source.h"

namespace discover {

DiscoverProcess& discover_process() {
  static DiscoverProcess process;
  return process;
}

common::DailyRandom& discover_rng() {
  DiscoverProcess& process = discover_process();
  if (!process.hm_rng_seeded) {
    auto& source = engine::RandomSource::instance();
    // Drawn in its own statement because the operands of | have no fixed order; a seeded run needs
    // the upper half first.
    const uint64_t high = source.device_value("/dev/urandom");
    process.hm_rng = common::DailyRandom((high << 32) | source.device_value("/dev/urandom"));
    process.hm_rng_seeded = true;
  }
  return process.hm_rng;
}

}  // namespace discover
