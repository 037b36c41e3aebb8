/*
 * Paints the backgrounds, trays, frame pieces and overlay plates with cairo, working from the
 * width and height it is given so that one routine serves both art folders. Layers go down back to
 * front, and the order of calls within a function decides what covers what. The two backgrounds
 * share the tile scatter, and the corner segments share one mirrored path; blocks, letters and
 * icons come from the common drawing helpers. Cairo's path and source colour are state shared
 * between steps, so a shape is coloured and filled or stroked before the next one is begun.
 */
#include "tools/art/screens.h"

#include <algorithm>
#include <cmath>

#include "tools/art/draw.h"
#include "tools/art/icons.h"
#include "tools/art/palette.h"
#include "tools/art/sizes.h"
#include "tools/art/tiles.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Faint tilted tile outlines scattered over a background, the same on every build.
void scatter_tiles(cairo_t* cr, double w, double h, unsigned seed, Rgb c, double alpha,
                   double line_width) {
  PatternRandom random(seed);
  // One tile per 9000 square units, rounded down: 960 by 540 gives 57, 1024 by 768 gives 87.
  const int count = static_cast<int>(w * h / 9000);
  for (int i = 0; i < count; ++i) {
    // Each tile takes five numbers in a fixed order: x, y, size, turn, filled. Adding, dropping or
    // reordering a call changes this tile and all the later ones.
    const double x = random.next() * w, y = random.next() * h;
    const double size = 26 + random.next() * 60;
    // At most 0.45 radians either way, about 26 degrees.
    const double turn = (random.next() - 0.5) * 0.9;
    const bool filled = random.next() < 0.45;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    // Centred on the origin, so the rotation turns the tile about its own middle.
    rounded_rect(cr, -size / 2, -size / 2, size, size, size * 0.16);
    set_colour(cr, c, filled ? alpha * 0.6 : alpha);
    if (filled) {
      cairo_fill(cr);
    } else {
      cairo_set_line_width(cr, line_width);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
}

struct Tone {
  Rgb face, lip;
};
// draw_segment picks a tone with a literal modulo 3, so a change in the number of entries has to
// be made there too.
constexpr Tone kSegmentTones[] = {{colour::sky, colour::sky_lip},
                                  {colour::cream, colour::cream_lip},
                                  {colour::yellow, colour::yellow_lip}};

// L-shaped corner piece: outer corner rounded, arms `arm` thick along two outer sides.
void corner_path(cairo_t* cr, double s, double arm, bool top, bool left) {
  cairo_save(cr);
  // Draw the top-left case and mirror it into place.
  cairo_translate(cr, left ? 0 : s, top ? 0 : s);
  // A scale of -1 flips the piece across the origin and the translation by s brings it back: for a
  // right-hand corner, x = 0 lands on s and x = s on 0.
  cairo_scale(cr, left ? 1 : -1, top ? 1 : -1);
  const double r = arm * 0.9;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, s);
  cairo_line_to(cr, 0, r);
  // With y growing downwards, this quarter turn runs from (0, r) over the outer corner to (r, 0),
  // where the top edge goes on.
  cairo_arc(cr, r, r, r, kPi, 3 * kPi / 2);
  cairo_line_to(cr, s, 0);
  cairo_line_to(cr, s, arm);
  cairo_line_to(cr, arm, arm);
  cairo_line_to(cr, arm, s);
  cairo_close_path(cr);
  // Cairo stores path points already transformed and does not save the path with the state, so the
  // mirrored outline survives the restore and the caller can fill it.
  cairo_restore(cr);
}

}  // namespace

void draw_background_menu(cairo_t* cr, double w, double h) {
  set_colour(cr, colour::hud);
  cairo_paint(cr);
  scatter_tiles(cr, w, h, 17, colour::sky, 0.10, 2.0);
  // A soft band of light across the middle where the drop zone sits.
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(band, 0.0, colour::hud_deep.r, colour::hud_deep.g,
                                    colour::hud_deep.b, 0.35);
  cairo_pattern_add_color_stop_rgba(band, 0.5, colour::hud_light.r, colour::hud_light.g,
                                    colour::hud_light.b, 0.25);
  cairo_pattern_add_color_stop_rgba(band, 1.0, colour::hud_deep.r, colour::hud_deep.g,
                                    colour::hud_deep.b, 0.45);
  // Painted over the scattered tiles, so the band tints them as well: dark at the top, lighter in
  // the middle, darkest at the bottom.
  cairo_set_source(cr, band);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so this releases only ours.
  cairo_pattern_destroy(band);
}

void draw_background_board(cairo_t* cr, double w, double h) {
  set_colour(cr, colour::sky_pale);
  cairo_paint(cr);
  scatter_tiles(cr, w, h, 29, colour::sky, 0.16, 2.0);
  // The lower part, where the rack lies, a shade deeper.
  cairo_rectangle(cr, 0, h * 0.56, w, h * 0.44);
  set_colour(cr, colour::sky, 0.10);
  cairo_fill(cr);
}

void draw_play_area(cairo_t* cr, double w, double h) {
  // The margin of 1.5 leaves room for the outer half of the 2.5 wide outline, 1.25 units. The
  // radius is capped: a height of 72 would give 21.6 and gets 18.
  const double m = 1.5, r = std::min(h * 0.3, 18.0);
  rounded_rect(cr, m, m, w - 2 * m, h - 2 * m, r);
  set_colour(cr, colour::hud, 0.12);
  // Keeps the path so that the outline below follows the same shape.
  cairo_fill_preserve(cr);
  set_colour(cr, colour::hud, 0.35);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Inner shadow line along the top: the row reads as a tray the tiles sit in.
  rounded_rect(cr, m + 4, m + 3, w - 2 * m - 8, h * 0.18, r * 0.6);
  set_colour(cr, colour::hud, 0.08);
  cairo_fill(cr);
}

void draw_drop_zone(cairo_t* cr, const Fonts& fonts, double w, double h) {
  rounded_rect(cr, 2, 2, w - 4, h - 4, 14);
  set_colour(cr, colour::sky, 0.12);
  cairo_fill(cr);
  draw_dashed_round_rect(cr, 2, 2, w - 4, h - 4, 14, 3, 10, 6, colour::sky, 0.9);
  draw_glyph_centred(cr, {fonts.icons(), h * 0.4, colour::sky, 0.7}, icon::utf8(icon::arrow_down),
                     w / 2, h / 2);
}

void draw_segment(cairo_t* cr, double w, double h, SegmentShape shape, double arm,
                  int colour_index) {
  // Tones repeat every three pieces, so index 4 takes the second one. The index must not be
  // negative.
  const Tone tone = kSegmentTones[colour_index % 3];
  if (shape == SegmentShape::Bar) {
    // Ends pulled in by a unit so neighbouring pieces show a seam when they meet.
    const bool across = w >= h;
    const double x = across ? 1 : 0, y = across ? 0 : 1;
    const double bw = across ? w - 2 : w, bh = across ? h : h - 2;
    // The lip is a quarter of the bar's height, at most 4: a flat bar 14 high gets 3.5, while a
    // tall upright one stops at the cap.
    draw_block(cr, x, y, bw, bh,
               {tone.face, tone.lip, std::min(bh * 0.25, 4.0), arm * 0.45, 0, {}});
    return;
  }
  const bool top = shape == SegmentShape::CornerTopLeft || shape == SegmentShape::CornerTopRight;
  const bool left = shape == SegmentShape::CornerTopLeft || shape == SegmentShape::CornerBottomLeft;
  corner_path(cr, std::min(w, h), arm, top, left);
  set_colour(cr, tone.lip);
  cairo_fill(cr);
  cairo_save(cr);
  // The face is the same outline moved up over the lip, leaving the lip showing below it. An arm
  // of 14 would give 3.5 and is held to 3.
  cairo_translate(cr, 0, -std::min(arm * 0.25, 3.0));
  corner_path(cr, std::min(w, h), arm, top, left);
  cairo_restore(cr);
  set_colour(cr, tone.face);
  cairo_fill(cr);
}

void draw_popup_plate(cairo_t* cr, const Fonts& fonts, double w, double h, PopupKind kind) {
  struct Look {
    Rgb face, lip, mark;
    char32_t symbol;
  };
  const Look look =
      kind == PopupKind::Error
          ? Look{colour::red, colour::red_lip, colour::white, icon::exclamation_circle}
      : kind == PopupKind::Bonus ? Look{colour::sky_lip, colour::hud, colour::yellow, icon::star}
      : kind == PopupKind::Special
          ? Look{colour::yellow, colour::yellow_lip, colour::hud, icon::bolt}
          : Look{colour::hud, colour::hud_deep, colour::sky, icon::circle};
  const double m = 1;
  // A radius of half the block's height rounds the ends into a pill. The lip is a tenth of the
  // height but never under 2.5, which matters below a height of 25.
  draw_block(cr, m, m, w - 2 * m, h - 2 * m,
             {look.face, look.lip, std::max(2.5, h * 0.1), (h - 2 * m) / 2, 0, {}});
  // The middle of the face without its lip, so the marks do not look low: for h = 28 it is 1 + (26
  // - 2.8) / 2 = 12.6. The lip expression must match the one passed to draw_block.
  const double mid = m + (h - 2 * m - std::max(2.5, h * 0.1)) / 2;
  const double size = kind == PopupKind::Default ? h * 0.22 : h * 0.5;
  for (double cx : {h * 0.6, w - h * 0.6}) {
    draw_glyph_centred(cr, {fonts.icons(), size, look.mark}, icon::utf8(look.symbol), cx, mid);
  }
}

void draw_title_card(cairo_t* cr, const Fonts& fonts, double w, double h, const char* mode) {
  const double m = 2;
  draw_block(cr, m, m, w - 2 * m, h - 2 * m,
             {colour::hud, colour::hud_deep, h * 0.06, h * 0.2, 0, {}});
  // Inset 3 units from the face; the extra h * 0.06 takes off the lip so that the line stays on
  // the face.
  rounded_rect(cr, m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 6 - h * 0.06, h * 0.16);
  set_colour(cr, colour::sky, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The title's eleven tiles in small, with the same colours as on the main menu.
  const double row_w = w - 2 * m - 22, pitch = row_w / kTitleTileCount;
  // The smaller of two limits keeps tiles apart and leaves room for the mode below. For a 340 by
  // 76 card the pitch is about 28.5, so the tile is 26.5 rather than 33.4.
  const double tile = std::min(pitch - 2, h * 0.44), top = m + h * 0.1;
  for (int i = 0; i < kTitleTileCount; ++i) {
    const TileColours c = title_tile_colours(i);
    const double x = m + 11 + i * pitch + (pitch - tile) / 2;
    // Added to y, which grows downwards, so odd tiles sit slightly lower than even ones.
    const double lift = (i % 2 == 0) ? 0 : tile * 0.08;
    draw_block(cr, x, top + lift, tile, tile, {c.face, c.lip, tile * 0.1, tile * 0.18, 0, {}});
    // The lip takes the bottom tenth of the tile, so the middle of the face is at 45 % of its
    // height.
    draw_text_centred(cr, {fonts.extra_bold(), tile * 0.66, c.letter}, title_tile_letter(i),
                      x + tile / 2, top + lift + tile * 0.45, tile * 0.8);
  }
  draw_text_centred(cr, {fonts.extra_bold(), h * 0.19, colour::yellow}, mode, w / 2, m + h * 0.76,
                    w - 40);
}

void draw_infinity(cairo_t* cr, double w, double h) {
  const double a = w * 0.4, cx = w / 2, cy = h / 2;
  // The curve below is about 0.7 * a tall before scaling. This stretches it to 0.78 * h, which
  // leaves room for the 0.2 * h stroke. At 120 by 56, a is 48 and the factor is 1.3.
  const double scale_y = (h * 0.78) / (a * 0.7);
  cairo_new_path(cr);
  for (int i = 0; i <= 240; ++i) {
    const double t = 2 * kPi * i / 240;
    // Bernoulli's lemniscate in parametric form. The divisor lies between 1 and 2, so it cannot
    // reach zero.
    const double d = 1 + std::sin(t) * std::sin(t);
    const double x = cx + a * std::cos(t) / d;
    const double y = cy + scale_y * a * std::sin(t) * std::cos(t) / d;
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, h * 0.2);
  set_colour(cr, colour::hud);
  // The path is kept so that the thinner sky line runs along the centre of the dark one.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, h * 0.06);
  set_colour(cr, colour::sky);
  cairo_stroke(cr);
}

void draw_loading(cairo_t* cr, const Fonts& fonts, double w, double h) {
  const double m = 2;
  draw_block(cr, m, m, w - 2 * m, h - 2 * m,
             {colour::cream, colour::cream_lip, h * 0.08, h * 0.3, 2.5, colour::hud});
  const double mid = m + (h - 2 * m - h * 0.08) / 2;
  draw_text_left(cr, {fonts.extra_bold(), h * 0.34, colour::hud}, "LOADING", h * 0.45, mid,
                 w * 0.6);
  const Rgb dots[] = {colour::sky, colour::slate, colour::hud};
  for (int i = 0; i < 3; ++i) {
    // The dots step right by a quarter of the height: on a 220 by 60 plate, at 163, 178 and 193.
    // Filling each one clears the path; otherwise the next arc would be joined to it by a line.
    cairo_arc(cr, w - h * 0.95 + i * h * 0.25, mid + h * 0.06, h * 0.07, 0, 2 * kPi);
    set_colour(cr, dots[i]);
    cairo_fill(cr);
  }
}

void draw_logo(cairo_t* cr, const Fonts& fonts, double w, double h) {
  // A small sky-blue tile as the mark, then the name.
  const double mark = h * 0.7, mid = h / 2;
  draw_block(cr, 1, mid - mark / 2, mark, mark,
             {colour::sky, colour::sky_lip, mark * 0.14, mark * 0.22, 0, {}});
  // Raised by 6 % of the mark to sit near the middle of the face, since the lip takes the bottom
  // 14 %.
  draw_text_centred(cr, {fonts.extra_bold(), mark * 0.7, colour::hud}, "M", 1 + mark / 2,
                    mid - mark * 0.06);
  // Starts 6 units after the mark's width, and the width limit leaves 2 units free on the right:
  // at 130 by 26 the name may run from 24.2 to 128.
  draw_text_left(cr, {fonts.extra_bold(), h * 0.66, colour::cream}, "Morvantix", mark + 6, mid,
                 w - mark - 8);
}

}  // namespace art
