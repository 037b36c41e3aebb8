#pragma once
// Counts kept for years (games started, specials held) must never wrap: signed overflow is
// undefined behaviour and would show a negative count. They stop at the int limits instead.
// Plain code: the models use it too.
#include <cstdint>
#include <limits>

namespace common {

constexpr int32_t saturating_add(int32_t value, int32_t delta) {
  const int64_t sum = int64_t{value} + int64_t{delta};
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace common
