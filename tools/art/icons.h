/*
 * Gives names to the icon font's code points and declares the conversion from a code point to the
 * UTF-8 string that the text and glyph helpers in draw.h take. The constants carry no font of
 * their own, so the text must be drawn with the face from Fonts::icons().
 */
#pragma once
// Symbols of the packaged icon font (Font Awesome 4.7 code points) used on buttons.
#include <string>

namespace art::icon {

// UTF-8 text of one code point.
std::string utf8(char32_t code_point);

// These values lie in Unicode's private use area, where a code point has no standard meaning and
// another font may show nothing. Each takes three UTF-8 bytes: 0xF04B becomes EF 81 8B.
inline constexpr char32_t play = 0xF04B;
inline constexpr char32_t refresh = 0xF021;
inline constexpr char32_t home = 0xF015;
inline constexpr char32_t flag = 0xF024;
inline constexpr char32_t check = 0xF00C;
inline constexpr char32_t eraser = 0xF12D;
inline constexpr char32_t clock = 0xF017;
inline constexpr char32_t plus = 0xF067;
inline constexpr char32_t lightbulb = 0xF0EB;
inline constexpr char32_t trash = 0xF1F8;
inline constexpr char32_t step_forward = 0xF051;
inline constexpr char32_t shuffle = 0xF074;
inline constexpr char32_t sort_alpha = 0xF15D;
inline constexpr char32_t trophy = 0xF091;
inline constexpr char32_t cog = 0xF013;
inline constexpr char32_t search = 0xF002;
inline constexpr char32_t arrow_left = 0xF060;
inline constexpr char32_t chevron_right = 0xF054;
inline constexpr char32_t list = 0xF0CB;
inline constexpr char32_t book = 0xF02D;
inline constexpr char32_t star = 0xF005;
inline constexpr char32_t bolt = 0xF0E7;
inline constexpr char32_t exclamation_circle = 0xF06A;
inline constexpr char32_t arrow_down = 0xF063;
inline constexpr char32_t circle = 0xF111;
inline constexpr char32_t question = 0xF128;
inline constexpr char32_t bar_chart = 0xF080;
inline constexpr char32_t calendar = 0xF073;

}  // namespace art::icon
