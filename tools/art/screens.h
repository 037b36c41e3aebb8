#pragma once
// Backgrounds, the play area, the main menu's drop zone and frame segments, and the overlays'
// pictures: popup plates, title cards, the infinity sign, the loading plate and the maker's logo.
#include <cairo.h>

#include "tools/art/fonts.h"

namespace art {

void draw_background_menu(cairo_t* cr, double w, double h);
void draw_background_board(cairo_t* cr, double w, double h);
void draw_play_area(cairo_t* cr, double w, double h);
void draw_drop_zone(cairo_t* cr, const Fonts& fonts, double w, double h);

// The ten segments frame the drop zone: bars along its edges and L-shaped corner pieces.
enum class SegmentShape { Bar, CornerTopLeft, CornerTopRight, CornerBottomRight, CornerBottomLeft };
// `arm` is the bar thickness; corner pieces are (gap + arm) square with the arms on their outer
// sides.
void draw_segment(cairo_t* cr, double w, double h, SegmentShape shape, double arm,
                  int colour_index);

enum class PopupKind { Default, Error, Bonus, Special };
void draw_popup_plate(cairo_t* cr, const Fonts& fonts, double w, double h, PopupKind kind);

// The title in small tiles above a ribbon with the mode (and difficulty) in words.
void draw_title_card(cairo_t* cr, const Fonts& fonts, double w, double h, const char* mode);
void draw_infinity(cairo_t* cr, double w, double h);
void draw_loading(cairo_t* cr, const Fonts& fonts, double w, double h);
void draw_logo(cairo_t* cr, const Fonts& fonts, double w, double h);

}  // namespace art
