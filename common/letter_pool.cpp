/*
 * Builds its tables once, at first use, and turns a random number into a letter by walking the
 * running totals of the weights. A draw goes from `rand` to a value on the percent scale, then to
 * the first total that reaches it, so a letter's chance is the width of its own step.
 */
#include "common/letter_pool.h"

#include <cstdlib>

namespace common {

namespace letter_pool {
namespace {

// English letter frequencies in percent, A to Z.
constexpr std::array<double, kLetterCount> kWeights = {
    8.167, 1.492, 2.782, 4.253, 12.702, 2.228, 2.015, 6.094, 6.966, 0.153, 0.772, 4.025, 2.406,
    6.749, 7.507, 1.929, 0.095, 5.987,  6.327, 9.056, 2.758, 0.978, 2.361, 0.150, 1.974, 0.074};

std::array<std::string, kLetterCount> make_letters(const char* suffix) {
  std::array<std::string, kLetterCount> out;
  for (int i = 0; i < kLetterCount; ++i) out[i] = std::string(1, char('A' + i)) + suffix;
  return out;
}

std::array<float, kLetterCount> make_bounds() {
  std::array<float, kLetterCount> bounds{};
  float running = 0;
  for (int i = 0; i < kLetterCount; ++i) {
    // The previous bound as stored (a float) plus the weight, summed in double.
    running = static_cast<float>(static_cast<double>(running) + kWeights[i]);
    bounds[i] = running;
  }
  return bounds;
}

}  // namespace

const std::array<std::string, kLetterCount>& letters() {
  static const auto table = make_letters("");
  return table;
}

const std::array<std::string, kLetterCount>& tiles_frame_names() {
  static const auto table = make_letters(".png");
  return table;
}

const std::array<float, kLetterCount>& letters_frequencies() {
  static const auto table = make_bounds();
  return table;
}

// The largest 32-bit int, 2147483647, comes out as 100.
float frequency_value(int rand_value) { return static_cast<float>(rand_value) / kRandDivisor; }

int letter_index_for(float frequency) {
  const auto& bounds = letters_frequencies();
  // For 10.0 the walk passes A (8.167) and B (9.659) and stops at C (12.441), giving 2. The limit
  // on the index keeps a value above the last total inside the table.
  int index = 0;
  while (frequency > bounds[index] && index < kLetterCount - 1) ++index;
  return index;
}

int draw_letter() { return letter_index_for(frequency_value(std::rand())); }

}  // namespace letter_pool

}  // namespace common
