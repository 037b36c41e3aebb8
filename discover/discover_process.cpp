#include "discover/discover_process.h"

#include "engine/random_source.h"

namespace discover {

DiscoverProcess& discover_process() {
  static DiscoverProcess process;
  return process;
}

std::mt19937& discover_rng() {
  DiscoverProcess& process = discover_process();
  if (!process.hm_rng_seeded) {
    process.hm_rng.seed(engine::RandomSource::instance().device_value("/dev/urandom"));
    process.hm_rng_seeded = true;
  }
  return process.hm_rng;
}

int discover_uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(discover_rng());
}

}  // namespace discover
