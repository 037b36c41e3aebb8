/*
 * Draws all given pictures, grouped in titled sections, onto one sheet for viewing. Layout runs
 * first, because the canvas needs its height when it is created; drawing then uses the recorded
 * positions. The cells point into the caller's sections, which must therefore stay unchanged until
 * drawing is done.
 */
#include "tools/art/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "tools/art/draw.h"
#include "tools/art/palette.h"

namespace art {
namespace {

constexpr double kSheetWidth = 2000;
constexpr double kMargin = 24, kGap = 16, kNameHeight = 18, kTitleHeight = 44;
// Pictures are shown at one pixel per design unit; screen-sized ones smaller.
constexpr double kItemScale = 0.5, kMaxItemWidth = 480;

struct Cell {
  const ContactItem* item;
  double x, y, w, h, scale;
};

// Halves a picture, and shrinks it further if it would still be wider than kMaxItemWidth. A
// 2048-pixel picture would be 1024 wide, so its scale becomes 0.5 * 480 / 1024 = 0.234 and it is
// shown 480 wide.
double item_scale(const ContactItem& item) {
  const double w = surface_width(item.picture) * kItemScale;
  return w > kMaxItemWidth ? kItemScale * kMaxItemWidth / w : kItemScale;
}

// Flows the cells of every section into rows; returns the sheet height.
double lay_out(const std::vector<ContactSection>& sections, std::vector<Cell>* cells,
               std::vector<double>* title_ys) {
  double y = kMargin;
  for (const ContactSection& section : sections) {
    title_ys->push_back(y);
    y += kTitleHeight;
    double x = kMargin, row_h = 0;
    for (const ContactItem& item : section.items) {
      const double scale = item_scale(item);
      const double w = surface_width(item.picture) * scale,
                   h = surface_height(item.picture) * scale;
      // Narrow pictures still reserve 96 units, leaving room for the label beneath.
      const double cell_w = std::max(w, 96.0);
      // The first test keeps the first cell of a row from wrapping, which would only insert an
      // empty row.
      if (x > kMargin && x + cell_w > kSheetWidth - kMargin) {
        y += row_h + kNameHeight + kGap;
        x = kMargin;
        row_h = 0;
      }
      cells->push_back({&item, x, y, w, h, scale});
      x += cell_w + kGap;
      row_h = std::max(row_h, h);
    }
    y += row_h + kNameHeight + kGap * 2;
  }
  return y + kMargin;
}

void draw_checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // Clipping trims the squares that overrun the area: a width of 20 takes three columns, 24 wide,
  // cut back to 20.
  cairo_clip(cr);
  constexpr double kSquare = 8;
  for (int row = 0; row * kSquare < h; ++row) {
    for (int col = 0; col * kSquare < w; ++col) {
      const double shade = ((row + col) % 2 == 0) ? 0.80 : 0.66;
      cairo_set_source_rgb(cr, shade, shade, shade);
      cairo_rectangle(cr, x + col * kSquare, y + row * kSquare, kSquare, kSquare);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace

SurfacePtr draw_contact_sheet(const std::vector<ContactSection>& sections, const Fonts& fonts) {
  std::vector<Cell> cells;
  std::vector<double> title_ys;
  const double height = lay_out(sections, &cells, &title_ys);
  Canvas canvas(kSheetWidth, height, 1.0);
  cairo_t* cr = canvas.cr();
  set_colour(cr, rgb255(244, 244, 240));
  cairo_paint(cr);
  for (size_t i = 0; i < sections.size(); ++i) {
    draw_text_left(cr, {fonts.extra_bold(), 22, colour::hud}, sections[i].title, kMargin,
                   title_ys[i] + 16);
  }
  for (const Cell& cell : cells) {
    draw_checkerboard(cr, cell.x, cell.y, cell.w, cell.h);
    cairo_save(cr);
    cairo_translate(cr, cell.x, cell.y);
    // Scaling follows the translation so that the cell position itself is not scaled.
    cairo_scale(cr, cell.scale, cell.scale);
    cairo_set_source_surface(cr, cell.item->picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // Halving the pixel size gives design units for art rendered at two pixels per unit.
    const std::string label = cell.item->name + "  " +
                              std::to_string(surface_width(cell.item->picture) / 2) + "x" +
                              std::to_string(surface_height(cell.item->picture) / 2);
    draw_text_left(cr, {fonts.semi_bold(), 10, colour::hud}, label, cell.x, cell.y + cell.h + 9,
                   std::max(cell.w, 96.0));
  }
  return canvas.take_surface();
}

}  // namespace art
