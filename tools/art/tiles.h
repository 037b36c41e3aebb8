#pragma once
// Letter tiles of the rack and the word row, and the title tiles of the main menu.
#include <cairo.h>

#include "tools/art/fonts.h"
#include "tools/art/palette.h"

namespace art {

// The five faces differ by a corner mark, outline or pattern as well as by colour.
enum class TileFace { Normal, Hint, Locked, Warning, Error };

void draw_letter_tile(cairo_t* cr, const Fonts& fonts, double w, double h, char letter,
                      TileFace face);
// The empty slot of a hidden-word letter still to be found.
void draw_blank_tile(cairo_t* cr, double w, double h);
// Title tile `index` (0 to 10) of "QUIBLOFTLY!", tilted a little, filling a w x h frame.
void draw_title_tile(cairo_t* cr, const Fonts& fonts, double w, double h, int index);
// Letter of title tile `index`, for the title cards' small copy of the title.
const char* title_tile_letter(int index);
// Face colour of title tile `index` (the title cards repeat them).
struct TileColours {
  Rgb face, lip, letter;
};
TileColours title_tile_colours(int index);

}  // namespace art
