/*
 * Shared drawing helpers for shapes, text and small symbols, all issued straight to a cairo
 * context. Text helpers first measure with the chosen font, shrink the size if a width limit is
 * given, and then place the baseline from the measured extents. Most helpers change the context's
 * source colour, line width or font and leave it so, so callers should set what they need before
 * their own drawing.
 */
#include "tools/art/draw.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

void use_font(cairo_t* cr, const TextStyle& style) {
  cairo_set_font_face(cr, style.face);
  cairo_set_font_size(cr, style.size);
}

cairo_text_extents_t extents_of(cairo_t* cr, const TextStyle& style, const std::string& text) {
  use_font(cr, style);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e;
}

// Cairo's y_bearing is negative for ink above the baseline, so negating that of "H" yields the
// height of a capital.
double cap_height(cairo_t* cr, const TextStyle& style) {
  return -extents_of(cr, style, "H").y_bearing;
}

void show_at(cairo_t* cr, const TextStyle& style, const std::string& text, double x,
             double baseline) {
  use_font(cr, style);
  set_colour(cr, style.colour, style.alpha);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
  // Showing text leaves a current point at its end; clearing it stops a following arc from being
  // joined to the text by a line.
  cairo_new_path(cr);
}

}  // namespace

void set_colour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limiting the radius to half the shorter side keeps the corner arcs from overlapping: radius 20
  // on a 30 x 10 box becomes 5.
  const double r = std::min({radius, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// The lip colour fills the whole shape and the shorter face covers all but the bottom. With h = 40
// and lip_depth = 4 the face is 36 high, leaving a 4-unit strip of lip.
void draw_block(cairo_t* cr, double x, double y, double w, double h, const BlockStyle& style) {
  rounded_rect(cr, x, y, w, h, style.radius);
  set_colour(cr, style.lip);
  cairo_fill(cr);
  rounded_rect(cr, x, y, w, h - style.lip_depth, style.radius);
  set_colour(cr, style.face);
  cairo_fill(cr);
  if (style.outline > 0) {
    const double half = style.outline / 2;
    // A stroke straddles its path, so moving the path in by half the line width keeps the outline
    // inside the block.
    rounded_rect(cr, x + half, y + half, w - style.outline, h - style.outline,
                 std::max(0.0, style.radius - half));
    set_colour(cr, style.outline_colour);
    cairo_set_line_width(cr, style.outline);
    cairo_stroke(cr);
  }
}

double text_width(cairo_t* cr, const TextStyle& style, const std::string& text) {
  return extents_of(cr, style, text).width;
}

// Treats width as proportional to font size: text 150 wide at size 20, limited to 100, gets size
// 13.3. A max_width of zero or less means no limit, and text is never enlarged.
double fitted_size(cairo_t* cr, const TextStyle& style, const std::string& text, double max_width) {
  const double w = text_width(cr, style, text);
  return (max_width > 0 && w > max_width) ? style.size * max_width / w : style.size;
}

// Horizontal centring uses the ink of this text, but vertical centring uses the capital height, so
// labels with and without descenders share a baseline at the same cy.
void draw_text_centred(cairo_t* cr, TextStyle style, const std::string& text, double cx, double cy,
                       double max_width) {
  style.size = fitted_size(cr, style, text, max_width);
  const cairo_text_extents_t e = extents_of(cr, style, text);
  show_at(cr, style, text, cx - (e.x_bearing + e.width / 2), cy + cap_height(cr, style) / 2);
}

void draw_text_left(cairo_t* cr, TextStyle style, const std::string& text, double x, double cy,
                    double max_width) {
  style.size = fitted_size(cr, style, text, max_width);
  const cairo_text_extents_t e = extents_of(cr, style, text);
  show_at(cr, style, text, x - e.x_bearing, cy + cap_height(cr, style) / 2);
}

// Unlike the text helpers, this centres the glyph's own ink box in both directions, which suits
// icons that do not sit on a baseline.
void draw_glyph_centred(cairo_t* cr, const TextStyle& style, const std::string& utf8, double cx,
                        double cy) {
  const cairo_text_extents_t e = extents_of(cr, style, utf8);
  show_at(cr, style, utf8, cx - (e.x_bearing + e.width / 2), cy - (e.y_bearing + e.height / 2));
}

// Adds the path only; the caller fills or strokes it. Vertices alternate between the radii,
// starting straight up when turn is 0: five points give ten vertices, 36 degrees apart.
void star_path(cairo_t* cr, double cx, double cy, double r_outer, double r_inner, int points,
               double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? r_outer : r_inner;
    const double a = -kPi / 2 + turn + i * kPi / points;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void draw_padlock(cairo_t* cr, double cx, double cy, double size, Rgb body, Rgb hole) {
  const double bw = size * 0.8, bh = size * 0.55;
  // For size 100 the body starts 5 units above cy and ends 50 below it, with the shackle arching
  // above.
  const double top = cy - size / 2 + size * 0.45;
  // Shackle.
  set_colour(cr, body);
  cairo_set_line_width(cr, size * 0.14);
  // Cairo arcs run towards increasing angles, so pi to 0 passes over the top, as y grows
  // downwards.
  cairo_arc(cr, cx, top, size * 0.26, kPi, 0);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - size * 0.26, top);
  cairo_line_to(cr, cx - size * 0.26, top + size * 0.05);
  cairo_move_to(cr, cx + size * 0.26, top);
  cairo_line_to(cr, cx + size * 0.26, top + size * 0.05);
  cairo_stroke(cr);
  rounded_rect(cr, cx - bw / 2, top, bw, bh, size * 0.1);
  cairo_fill(cr);
  set_colour(cr, hole);
  cairo_arc(cr, cx, top + bh * 0.45, size * 0.08, 0, 2 * kPi);
  cairo_fill(cr);
}

void draw_warning_triangle(cairo_t* cr, double cx, double cy, double size, Rgb body, Rgb mark) {
  const double h = size * 0.9;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, cx, cy - h / 2);
  cairo_line_to(cr, cx + size / 2, cy + h / 2);
  cairo_line_to(cr, cx - size / 2, cy + h / 2);
  cairo_close_path(cr);
  set_colour(cr, body);
  cairo_set_line_width(cr, size * 0.12);
  // Keeping the path lets the stroke reuse it, and with round joins this softens the corners and
  // enlarges the triangle by half the line width.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  set_colour(cr, mark);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, size * 0.13);
  cairo_move_to(cr, cx, cy - h * 0.12);
  cairo_line_to(cr, cx, cy + h * 0.15);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy + h * 0.33, size * 0.075, 0, 2 * kPi);
  cairo_fill(cr);
  // Puts back cairo's default cap, so later strokes do not get round ends.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void draw_cross(cairo_t* cr, double cx, double cy, double size, double width, Rgb c) {
  set_colour(cr, c);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width);
  const double d = size / 2;
  cairo_move_to(cr, cx - d, cy - d);
  cairo_line_to(cr, cx + d, cy + d);
  cairo_move_to(cr, cx + d, cy - d);
  cairo_line_to(cr, cx - d, cy + d);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Draws 45-degree lines rising to the right. Starting at -h covers the top-left corner, and the
// lines extend beyond the rectangle at both sides, so the caller must clip if that matters.
// Spacing must be positive or the loop would not end.
void draw_stripes(cairo_t* cr, double x, double y, double w, double h, double spacing, double width,
                  Rgb c, double alpha) {
  set_colour(cr, c, alpha);
  cairo_set_line_width(cr, width);
  for (double s = -h; s < w; s += spacing) {
    cairo_move_to(cr, x + s, y + h);
    cairo_line_to(cr, x + s + h, y);
  }
  cairo_stroke(cr);
}

void draw_dashed_round_rect(cairo_t* cr, double x, double y, double w, double h, double radius,
                            double width, double dash, double gap, Rgb c, double alpha) {
  const double pattern[] = {dash, gap};
  cairo_set_dash(cr, pattern, 2, 0);
  rounded_rect(cr, x + width / 2, y + width / 2, w - width, h - width, radius);
  set_colour(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  // Dashing stays set on the context, so it is switched off here to keep later strokes solid.
  cairo_set_dash(cr, nullptr, 0, 0);
}

double PatternRandom::next() {
  // 64-bit linear congruential generator (Knuth's MMIX constants); the top bits are used.
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  // Dropping 11 bits leaves 53, as many as a double holds exactly; dividing by 2^53 gives a value
  // from 0 up to but not including 1.
  return static_cast<double>(state_ >> 11) / 9007199254740992.0;
}

}  // namespace art
