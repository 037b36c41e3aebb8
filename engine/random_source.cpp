/*
 * Supplies seed values from one splitmix64 sequence when a seed is set, and otherwise from the
 * clock or the random device. time_seed and device_value both advance state_, so with a seed the
 * order of calls decides which value each one gets. launch_seed works on a copy and leaves that
 * sequence where it is.
 */
#include "engine/random_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "engine/log.h"

namespace engine {

RandomSource& RandomSource::instance() {
  static RandomSource source;
  return source;
}

void RandomSource::set_seed(std::optional<uint32_t> seed) {
  seed_ = seed;
  // Setting the same seed again restarts the sequence from its first value.
  state_ = seed ? *seed : 0;
}

namespace {

// splitmix64: tiny, fast, and every seed gives a well-mixed sequence.
uint32_t next_splitmix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

std::optional<uint32_t> read_device(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  uint32_t value = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    const ssize_t n = ::read(fd, bytes + got, sizeof value - got);
    // An interrupted read is tried again; end of file or another error leaves got below 4, and the
    // partial value is dropped.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got < sizeof value) return std::nullopt;
  return value;
}

}  // namespace

uint32_t RandomSource::now() const {
  return clock_ ? clock_() : static_cast<uint32_t>(std::time(nullptr));
}

uint32_t RandomSource::time_seed() {
  if (seed_) return next_splitmix(state_);
  return now();
}

uint32_t RandomSource::launch_seed() const {
  if (!seed_) return now();
  // Without the xor this would return the same number as the first draw from the shared sequence.
  uint64_t copy = *seed_ ^ 0x5eed5eed5eed5eedull;
  return next_splitmix(copy);
}

uint32_t RandomSource::device_value(const std::string& device_path) {
  if (seed_) return next_splitmix(state_);
  if (auto value = read_device(device_path)) return *value;
  logf("cannot read 4 bytes from the random device %s; seeding from the time", device_path.c_str());
  return now();
}

}  // namespace engine
