#pragma once
// The date and time of day, for what the player keeps (when a game was played, today's puzzle).
// Like randomness, it enters through one door: a seeded run sees a fixed moment, so its files
// and pictures repeat, and tests set the moment they need.
#include <cstdint>
#include <functional>

namespace engine {

class WallClock {
 public:
  static WallClock& instance();
  // Seconds since 1970-01-01 UTC: the set clock's, the fixed moment of a seeded run, or the
  // system's.
  int64_t now() const;
  // Empty: the system's clock (or the fixed moment once the random source is seeded).
  void set(std::function<int64_t()> clock) { clock_ = std::move(clock); }

  // The moment a seeded run sees: 2027-01-04 12:00:00 UTC.
  static constexpr int64_t kSeededMoment = 1799064000;

 private:
  std::function<int64_t()> clock_;
};

}  // namespace engine
