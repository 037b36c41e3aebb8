#pragma once
// The daily puzzle's random numbers: PCG32 (XSH RR) and the two draws the puzzle makes, written out
// here so that a date deals the same letters on every build. The standard library's engines are
// fixed by the standard, but its distributions are not: libstdc++ and the browser's libc++ turn
// the same engine output into different integers. `rand` differs between the C libraries too.
// Plain C++: no engine header.
#include <cstdint>
#include <string_view>

namespace common {

class DailyRandom {
 public:
  // One sequence per seed; `stream` picks one of 2^63 independent sequences of that seed.
  explicit DailyRandom(uint64_t seed = 0, uint64_t stream = 0);

  // Starts the sequence of `seed` and `stream` afresh.
  void seed(uint64_t seed, uint64_t stream = 0) { *this = DailyRandom(seed, stream); }
  // The next 32 bits.
  uint32_t next();
  // A uniform integer from low to high (both included; low <= high), by rejection: the values
  // below 2^32 mod range are drawn again, so every result is equally likely.
  int uniform(int low, int high);
  // A letter index (0 = A) by the letter pool's cumulative bounds, on a scale of thousandths of a
  // percent, so no floating point decides a letter.
  int letter();
  // 64 bits from two draws: a seed for another sequence.
  uint64_t next64();

  bool operator==(const DailyRandom&) const = default;

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

// SplitMix64's finaliser: spreads a seed's bits before it starts a sequence.
uint64_t mix_seed(uint64_t value);
// FNV-1a over the text, then mixed: the seed a text names.
uint64_t seed_from_text(std::string_view text);

}  // namespace common
