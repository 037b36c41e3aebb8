/*
 * Paints letter tiles, empty slots and title tiles onto a cairo context whose origin is the tile
 * frame's top-left corner. For a letter tile, face_look picks the colours and block shape, then
 * the block, the texture, the letter and the corner mark are painted in that order, each over the
 * last. Title tiles take letter, tilt and colour from one table, which the two title lookups also
 * read, so copies of the title elsewhere match. Sizes are fractions of the frame, apart from a
 * fixed margin around title tiles, so the drawings scale with it.
 */
#include "tools/art/tiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/draw.h"
#include "tools/art/palette.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct FaceLook {
  BlockStyle block;
  Rgb letter;
};

// Lip and corner radius depend on the width alone, so a taller tile keeps the same corners. Normal
// leaves the switch for the final return, so every path returns a look.
FaceLook face_look(TileFace face, double w) {
  const double radius = w * 0.14, lip = w * 0.08;
  switch (face) {
    case TileFace::Hint:
      return {{colour::yellow, colour::yellow_lip, lip, radius, w * 0.036, colour::hud},
              colour::hud};
    case TileFace::Locked:
      return {{colour::slate, colour::slate_lip, lip, radius, 0, {}}, colour::cream};
    case TileFace::Warning:
      return {{colour::amber, colour::amber_lip, lip, radius, 0, {}}, colour::hud};
    case TileFace::Error:
      return {{colour::red, colour::red_lip, lip, radius, 0, {}}, colour::white};
    case TileFace::Normal:
      break;
  }
  return {{colour::cream, colour::cream_lip, lip, radius, w * 0.018, colour::slate_lip},
          colour::hud};
}

// The corner mark of each face, in the top-right corner of the tile body.
void draw_face_mark(cairo_t* cr, TileFace face, double cx, double cy, double size) {
  switch (face) {
    case TileFace::Hint:
      star_path(cr, cx, cy, size * 0.55, size * 0.24, 5);
      set_colour(cr, colour::hud);
      cairo_fill(cr);
      break;
    case TileFace::Locked:
      // A disc of the face colour cuts the inner border line around the lock.
      cairo_arc(cr, cx, cy, size * 0.62, 0, 2 * kPi);
      set_colour(cr, colour::slate);
      cairo_fill(cr);
      draw_padlock(cr, cx, cy, size, colour::cream, colour::slate);
      break;
    case TileFace::Warning:
      draw_warning_triangle(cr, cx, cy, size * 0.95, colour::hud, colour::amber);
      break;
    case TileFace::Error:
      draw_cross(cr, cx, cy, size * 0.55, size * 0.2, colour::white);
      break;
    case TileFace::Normal:
      break;
  }
}

// Pattern or outline that sets a face apart besides its mark.
void draw_face_texture(cairo_t* cr, TileFace face, double x, double y, double w, double h,
                       double radius) {
  if (face == TileFace::Warning) {
    draw_dashed_round_rect(cr, x, y, w, h, radius, w * 0.04, w * 0.09, w * 0.05, colour::hud);
  } else if (face == TileFace::Error) {
    // A cairo clip can only shrink until the state is restored, so without this save and restore
    // the letter and mark drawn afterwards would be cut to the face as well.
    cairo_save(cr);
    rounded_rect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    draw_stripes(cr, x, y, w, h, w * 0.14, w * 0.045, colour::white, 0.16);
    cairo_restore(cr);
  } else if (face == TileFace::Locked) {
    const double inset = w * 0.06;
    rounded_rect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius * 0.7);
    set_colour(cr, colour::cream, 0.45);
    cairo_set_line_width(cr, w * 0.02);
    cairo_stroke(cr);
  }
}

// Tilts alternate in sign along the title and neighbouring tiles never share a colour; keep both
// in mind when editing a row. A positive tilt turns clockwise, since cairo's y axis points down by
// default.
struct TitleTileLook {
  const char* letter;
  double tilt_degrees;
  int colour;  // index into the title colour cycle
};
constexpr TitleTileLook kTitleTiles[] = {
    {"Q", -5, 0}, {"U", 4, 1}, {"I", -3, 2}, {"B", 5, 1}, {"L", -4, 0}, {"O", 3, 2},
    {"F", -5, 1}, {"T", 4, 0}, {"L", -3, 2}, {"Y", 5, 1}, {"!", -4, 0},
};

}  // namespace

void draw_letter_tile(cairo_t* cr, const Fonts& fonts, double w, double h, char letter,
                      TileFace face) {
  const FaceLook look = face_look(face, w);
  const double m = w * 0.03;
  const double bx = m, by = m, bw = w - 2 * m, bh = h - 2 * m;
  draw_block(cr, bx, by, bw, bh, look.block);
  // The height leaves out the lip, so the pattern stays on the raised face. The letter is centred
  // on that face too: for a 100 x 100 tile the block starts at 3 and is 94 high with a lip of 8,
  // so the face's middle is 3 + 86 / 2 = 46, not 50.
  draw_face_texture(cr, face, bx, by, bw, bh - look.block.lip_depth, look.block.radius);
  const double face_mid = by + (bh - look.block.lip_depth) / 2;
  draw_text_centred(cr, {fonts.extra_bold(), h * 0.56, look.letter}, std::string(1, letter), w / 2,
                    face_mid + h * 0.01);
  draw_face_mark(cr, face, bx + bw - w * 0.15, by + h * 0.15, w * 0.2);
}

void draw_blank_tile(cairo_t* cr, double w, double h) {
  const double m = w * 0.03;
  rounded_rect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.14);
  set_colour(cr, colour::white, 0.4);
  cairo_fill(cr);
  draw_dashed_round_rect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.14, w * 0.035, w * 0.08, w * 0.05,
                         colour::hud, 0.6);
  set_colour(cr, colour::hud, 0.5);
  // The corner radius is half the bar's height, which gives it round ends.
  rounded_rect(cr, w * 0.32, h * 0.7, w * 0.36, h * 0.05, h * 0.025);
  cairo_fill(cr);
}

// The index is not checked here or in the other title functions; callers must keep it within 0 to
// 10.
const char* title_tile_letter(int index) { return kTitleTiles[index].letter; }

TileColours title_tile_colours(int index) {
  switch (kTitleTiles[index].colour) {
    case 0:
      return {colour::yellow, colour::yellow_lip, colour::hud};
    case 1:
      return {colour::cream, colour::cream_lip, colour::hud};
    default:
      return {colour::sky, colour::sky_lip, colour::hud_deep};
  }
}

void draw_title_tile(cairo_t* cr, const Fonts& fonts, double w, double h, int index) {
  const TitleTileLook& look = kTitleTiles[index];
  const TileColours colours = title_tile_colours(index);
  // Largest tilted rectangle whose bounding box fits the frame, leaving room for the shadow.
  const double shadow = h * 0.04, margin = 1.5;
  const double avail_w = w - 2 * margin - shadow, avail_h = h - 2 * margin - shadow;
  // The sine loses its sign because a tilt to either side needs the same bounding box; the
  // rotation itself uses the signed angle.
  const double a = look.tilt_degrees * kPi / 180, c = std::cos(a), s = std::fabs(std::sin(a));
  const double det = c * c - s * s;
  // Solves tw * c + th * s = avail_w and tw * s + th * c = avail_h. In a 100 x 100 frame the
  // available side is 100 - 3 - 4 = 93, and a tilt of 5 degrees gives tw = th = 93 / (0.996 +
  // 0.087), about 85.8. The determinant reaches zero at 45 degrees, so tilts must stay well below
  // that.
  const double tw = (c * avail_w - s * avail_h) / det, th = (c * avail_h - s * avail_w) / det;
  const double cx = margin + avail_w / 2, cy = margin + avail_h / 2;
  const BlockStyle block{colours.face, colours.lip, th * 0.09, std::min(tw, th) * 0.16, 0, {}};

  cairo_save(cr);
  // Shifting before rotating makes the shadow fall straight down and right by the same amount on
  // every tile, whatever its tilt.
  cairo_translate(cr, cx + shadow, cy + shadow);
  cairo_rotate(cr, a);
  rounded_rect(cr, -tw / 2, -th / 2, tw, th, block.radius);
  set_colour(cr, colour::hud_deep, 0.45);
  cairo_fill(cr);
  cairo_restore(cr);

  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, a);
  draw_block(cr, -tw / 2, -th / 2, tw, th, block);
  draw_text_centred(cr, {fonts.extra_bold(), th * 0.66, colours.letter}, look.letter, 0,
                    -block.lip_depth / 2 + th * 0.01, tw * 0.8);
  cairo_restore(cr);
}

}  // namespace art
