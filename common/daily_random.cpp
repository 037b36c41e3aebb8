/*
 * Hashes text to a seed, steps a 64-bit state for random bits, and turns those bits into ranged
 * integers or weighted letters. Each draw advances the state, so the number and order of calls
 * decide what later calls return.
 */
#include "common/daily_random.h"

#include <array>
#include <cmath>

#include "common/letter_pool.h"

namespace common {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
// The letter scale: the bounds are percentages given to three decimals.
constexpr int kLetterScale = 100000;

// The pool's bounds in thousandths of a percent; the last one is the whole scale.
const std::array<int, letter_pool::kLetterCount>& letter_bounds() {
  static const auto table = [] {
    std::array<int, letter_pool::kLetterCount> bounds{};
    const auto& frequencies = letter_pool::letters_frequencies();
    for (int i = 0; i < letter_pool::kLetterCount; ++i)
      bounds[i] = static_cast<int>(std::lround(static_cast<double>(frequencies[i]) * 1000.0));
    // Pinned to the full scale so that rounding cannot leave the highest draw above the last
    // bound.
    bounds[letter_pool::kLetterCount - 1] = kLetterScale;
    return bounds;
  }();
  return table;
}

}  // namespace

uint64_t mix_seed(uint64_t value) {
  value += 0x9e3779b97f4a7c15ull;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
  return value ^ (value >> 31);
}

uint64_t seed_from_text(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return mix_seed(hash);
}

// The increment must be odd for the state to run through its full period, hence the low bit set;
// the shift drops the stream's top bit.
DailyRandom::DailyRandom(uint64_t seed, uint64_t stream) : increment_((stream << 1) | 1u) {
  next();
  state_ += seed;
  next();
}

uint32_t DailyRandom::next() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<uint32_t>(old >> 59);
  // The mask keeps the shift in range: with rotation 0 it would otherwise be 32, which is
  // undefined.
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int DailyRandom::uniform(int low, int high) {
  const uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(high) - low) + 1u;
  // The whole 32-bit range: every value is already uniform.
  if (range == 0) return static_cast<int>(static_cast<int64_t>(low) + next());
  // Equals 2^32 mod range in 32-bit arithmetic. For the letter scale of 100000 it is 67296, so
  // draws below that are repeated.
  const uint32_t threshold = (0u - range) % range;
  for (;;) {
    const uint32_t r = next();
    if (r >= threshold) return static_cast<int>(static_cast<int64_t>(low) + r % range);
  }
}

uint64_t DailyRandom::next64() {
  // A statement of its own fixes which draw is the high half; the operands of | have no set order.
  const uint64_t high = next();
  return (high << 32) | next();
}

int DailyRandom::letter() {
  // Draws start at 1 and a bound belongs to its own letter: were the first bound 8000, 8000 would
  // give index 0 and 8001 index 1.
  const int r = uniform(1, kLetterScale);
  const auto& bounds = letter_bounds();
  int index = 0;
  while (r > bounds[index] && index < letter_pool::kLetterCount - 1) ++index;
  return index;
}

}  // namespace common
