#pragma once
// Everything the player presses: specials and commands of the boards, the in-game menu buttons,
// the main menu items and the submenu controls. Each carries its word, an icon, or both.
#include <cairo.h>

#include <cstddef>

#include "tools/art/fonts.h"

namespace art {

enum class Special { AddTime, Hint, Trash, Pass, Shuffle, Sort };
void draw_special(cairo_t* cr, const Fonts& fonts, double w, double h, Special which);

enum class Command { Submit, Clear };
void draw_command(cairo_t* cr, const Fonts& fonts, double w, double h, Command which);

enum class MenuButton { Play, GiveUp, Resume, Menu, PlayAgain, Words, KeepPlaying };
void draw_ingame_button(cairo_t* cr, const Fonts& fonts, double w, double h, MenuButton which);

// A title menu item: the row of the title menu's table with this index (its word, and an icon and
// colours chosen by what it does). The items of the pages share one lettering size, the corner's
// small buttons one of their own.
void draw_menu_item(cairo_t* cr, const Fonts& fonts, double w, double h, std::size_t row);

void draw_submenu_ok(cairo_t* cr, const Fonts& fonts, double w, double h);

// A difficulty button: its level (1 the easiest) of `levels`, shown as filled pips, and its word.
struct Difficulty {
  int level = 1;
  int levels = 3;
  const char* word = "";
};
void draw_difficulty(cairo_t* cr, const Fonts& fonts, double w, double h, Difficulty which);

void draw_switch(cairo_t* cr, const Fonts& fonts, double w, double h, bool on);

enum class Record { HighScore, BestTime, MostWords };
void draw_hs_heading(cairo_t* cr, const Fonts& fonts, double w, double h, Record which);
// A high-scores category button; `detail` (may be null) is the Discover difficulty shown.
void draw_hs_category(cairo_t* cr, const Fonts& fonts, double w, double h, const char* title,
                      const char* detail, bool on);

}  // namespace art
