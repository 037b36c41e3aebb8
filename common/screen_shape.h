#pragma once
// The screen-shape classes every layer picks its scales from, by r = visible height / visible
// width.

namespace common {

// The classes, with their boundaries: 0.5625 and 0.75 compared exactly, 0.462 in double precision
// against the single-precision ratio.
enum class ScreenShape {
  Exactly16By9,  // r == 0.5625
  Taller,        // 0.5625 < r < 0.75
  Wider,         // 0.462 < r < 0.5625
  Other,         // r <= 0.462 or r >= 0.75
};

inline ScreenShape screen_shape_of(float ratio) {
  if (ratio == 0.5625f) return ScreenShape::Exactly16By9;
  if (ratio > 0.5625f && ratio < 0.75f) return ScreenShape::Taller;
  if (static_cast<double>(ratio) > 0.462 && ratio < 0.5625f) return ScreenShape::Wider;
  return ScreenShape::Other;
}

// The value of a table row chosen by the screen's class.
template <class T>
T by_screen_shape(float ratio, T exactly_16_by_9, T taller, T wider, T other) {
  switch (screen_shape_of(ratio)) {
    case ScreenShape::Exactly16By9:
      return exactly_16_by_9;
    case ScreenShape::Taller:
      return taller;
    case ScreenShape::Wider:
      return wider;
    case ScreenShape::Other:
      break;
  }
  return other;
}

// Scales of a board's elements for one screen shape: its tiles, its play area, the height of the
// specials' row, and the specials at rest and while pressed. A 16:9 screen's until a board measures
// its own.
struct ShapeScales {
  float tile = 0.8f, area = 1.0f, special_y = 1.3f, special_normal = 0.85f,
        special_pressed = 0.75f;
};

inline ShapeScales board_scales_for_ratio(float ratio) {
  const ShapeScales wide_or_other{0.8f, 1.0f, 1.3f, 0.85f, 0.75f};
  return by_screen_shape(ratio, wide_or_other, ShapeScales{0.6f, 0.9f, 1.3f, 0.65f, 0.55f},
                         ShapeScales{0.5f, 0.8f, 1.0f, 0.55f, 0.45f}, wide_or_other);
}

}  // namespace common
