#pragma once
// Drawing helpers shared by every picture: colours, rounded blocks, lettering, icons and marks.
// Coordinates are design units with y growing downwards.
#include <cairo.h>

#include <string>

#include "tools/art/palette.h"

namespace art {

void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius);

// The flat look of every tile and button: a face over a darker lip along the bottom edge,
// optionally outlined.
struct BlockStyle {
  Rgb face;
  Rgb lip;
  double lip_depth = 4;
  double radius = 8;
  double outline = 0;  // width; 0 for none
  Rgb outline_colour{};
};
void draw_block(cairo_t* cr, double x, double y, double w, double h, const BlockStyle& style);

struct TextStyle {
  cairo_font_face_t* face = nullptr;
  double size = 12;
  Rgb colour{};
  double alpha = 1.0;
};
// Ink width of the text at its style's size.
double text_width(cairo_t* cr, const TextStyle& style, const std::string& text);
// The size at which the text's ink is at most max_width wide (the style's size if it fits).
double fitted_size(cairo_t* cr, const TextStyle& style, const std::string& text, double max_width);
// Centred horizontally on its ink and vertically on the font's capital height, so words of
// different letters share a baseline. Shrinks to max_width when given.
void draw_text_centred(cairo_t* cr, TextStyle style, const std::string& text, double cx, double cy,
                       double max_width = 0);
// Starts at x, vertically centred like draw_text_centred.
void draw_text_left(cairo_t* cr, TextStyle style, const std::string& text, double x, double cy,
                    double max_width = 0);
// Centres a single glyph (an icon-font symbol or a letter) on its own ink, both ways.
void draw_glyph_centred(cairo_t* cr, const TextStyle& style, const std::string& utf8, double cx,
                        double cy);

// Marks that tell tile faces apart without colour.
void star_path(cairo_t* cr, double cx, double cy, double r_outer, double r_inner, int points,
               double turn = 0);
void draw_padlock(cairo_t* cr, double cx, double cy, double size, Rgb body, Rgb hole);
void draw_warning_triangle(cairo_t* cr, double cx, double cy, double size, Rgb body, Rgb mark);
void draw_cross(cairo_t* cr, double cx, double cy, double size, double width, Rgb c);
// Diagonal stripes over the current clip.
void draw_stripes(cairo_t* cr, double x, double y, double w, double h, double spacing, double width,
                  Rgb c, double alpha);
// A dashed outline just inside the rectangle.
void draw_dashed_round_rect(cairo_t* cr, double x, double y, double w, double h, double radius,
                            double width, double dash, double gap, Rgb c, double alpha = 1.0);

// Deterministic pseudo-random numbers for background patterns (same picture on every build).
class PatternRandom {
 public:
  explicit PatternRandom(unsigned seed) : state_(seed) {}
  // Uniform in [0, 1).
  double next();

 private:
  unsigned long long state_;
};

}  // namespace art
