#pragma once
// The one door for randomness: the game seeds `rand` and its Mersenne Twisters from here, so the
// shell's --seed makes a whole run repeat exactly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class RandomSource {
 public:
  static RandomSource& instance();
  // Fixes every value below (a seeded sequence); nullopt returns to the real sources.
  void set_seed(std::optional<uint32_t> seed);
  std::optional<uint32_t> seed() const { return seed_; }
  // The current time in seconds (for srand), or a value derived from the seed.
  uint32_t time_seed();
  // A seed for `rand` at start-up: the time, or a value derived from the seed that leaves the
  // seeded sequence above where it is (so a run's later draws do not depend on it).
  uint32_t launch_seed() const;
  // One 32-bit value from the operating system's random device at `device_path`
  // ("/dev/urandom"), or the next value of the seeded sequence. Falls back to the time when the
  // device cannot be read.
  uint32_t device_value(const std::string& device_path = "/dev/urandom");
  // The clock, in seconds, behind the unseeded values; tests set their own. Empty: the real time.
  void set_clock(std::function<uint32_t()> clock) { clock_ = std::move(clock); }

 private:
  uint32_t now() const;

  std::optional<uint32_t> seed_;
  std::function<uint32_t()> clock_;
  uint64_t state_ = 0;
};

}  // namespace engine
