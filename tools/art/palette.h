#pragma once
// The game's colours and the few shades derived from them for lips, outlines and marks.
namespace art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Dividing by 255.0 avoids integer division: 51 becomes 0.2, not 0. Inputs are not clamped, so
// keep them within 0 to 255.
constexpr Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

namespace colour {
inline constexpr Rgb hud = rgb255(22, 53, 73);
inline constexpr Rgb hud_deep = rgb255(13, 34, 48);
inline constexpr Rgb hud_light = rgb255(42, 84, 110);
inline constexpr Rgb cream = {1.0, 1.0, 0.871};
inline constexpr Rgb cream_lip = rgb255(214, 206, 150);
inline constexpr Rgb slate = {0.325, 0.431, 0.502};
inline constexpr Rgb slate_lip = rgb255(56, 76, 90);
inline constexpr Rgb yellow = rgb255(245, 254, 87);
inline constexpr Rgb yellow_lip = rgb255(190, 198, 40);
inline constexpr Rgb sky = {0.239, 0.722, 1.0};
inline constexpr Rgb sky_lip = rgb255(30, 132, 196);
inline constexpr Rgb sky_pale = rgb255(222, 241, 252);
// Behind the small white captions of the sky buttons: white on it is 6:1 (on sky itself 2:1).
inline constexpr Rgb sky_deep = rgb255(18, 96, 150);
inline constexpr Rgb amber = rgb255(255, 178, 46);
inline constexpr Rgb amber_lip = rgb255(200, 124, 10);
inline constexpr Rgb red = rgb255(214, 52, 52);
inline constexpr Rgb red_lip = rgb255(150, 28, 28);
inline constexpr Rgb white = {1.0, 1.0, 1.0};
}  // namespace colour

}  // namespace art
