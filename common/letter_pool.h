#pragma once
// The letter pool shared by both boards: the 26 letters, their tile pictures and the cumulative
// English letter frequencies by which a tile is drawn with `rand`.
#include <array>
#include <string>

namespace common {

namespace letter_pool {

inline constexpr int kLetterCount = 26;
// `rand()` divided by this gives a value from 0 to 100 on the scale of the frequency bounds.
inline constexpr float kRandDivisor = 21474836.0f;

// "A" to "Z".
const std::array<std::string, kLetterCount>& letters();
// "A.png" to "Z.png", the frames of "letter_tiles/letter_tiles.plist".
const std::array<std::string, kLetterCount>& tiles_frame_names();
// Running totals of the letter weights, A first; each total summed in double and kept as a float.
const std::array<float, kLetterCount>& letters_frequencies();

// The value on the frequency scale for one result of `rand()`.
float frequency_value(int rand_value);
// The letter index (0 = A) a frequency value falls on: the first letter whose bound is not below
// it, Z for anything above every bound.
int letter_index_for(float frequency);
// Draws one letter index with `rand()`.
int draw_letter();

}  // namespace letter_pool

}  // namespace common
