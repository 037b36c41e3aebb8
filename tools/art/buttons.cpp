/*
 * Draws the game's buttons, switches and score headings with cairo, each inside a w by h box that
 * starts at the context's origin. A drawing function picks its colours, and often a symbol and a
 * word, from a lookup, lays down a block where it has one, then places icon and lettering by
 * fractions of the height plus a few fixed margins. On a block they are placed against the face
 * above the lip, not against the whole box. Buttons that belong together have their words measured
 * as a family first, so one size serves them. Nothing is kept between calls: the looks and row
 * lists are constants.
 */
#include "tools/art/buttons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "menu/title_menu_items.h"
#include "tools/art/draw.h"
#include "tools/art/icons.h"
#include "tools/art/palette.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The colours of one kind of button: the face, the lip showing below it, and the ink for icon and
// lettering. Some functions choose their own ink instead, as draw_difficulty does, so changing ink
// here does not reach every picture.
struct ButtonLook {
  Rgb face, lip, ink;
  // Small captions sit on a darker plate where the ink on the face is too faint to read.
  bool caption_plate = false;
};
// Only the sky look asks for the caption plate, and only draw_special reads that flag.
constexpr ButtonLook kSkyButton{colour::sky, colour::sky_lip, colour::white, true};
constexpr ButtonLook kSlateButton{colour::slate, colour::slate_lip, colour::cream};
constexpr ButtonLook kYellowButton{colour::yellow, colour::yellow_lip, colour::hud};
constexpr ButtonLook kHudButton{colour::hud, colour::hud_deep, colour::cream};
constexpr ButtonLook kCreamButton{colour::cream, colour::cream_lip, colour::hud};

// The lip is 8% of the height but at least 3 units: a button 60 tall gets 4.8, while one 30 tall
// gets 3 rather than 2.4. Callers take lip_depth off the height again to find the middle of the
// face, so they follow a change made here.
BlockStyle block_of(const ButtonLook& look, double h, double radius, double outline = 0) {
  return {look.face, look.lip, std::max(3.0, h * 0.08), radius, outline, colour::hud};
}

// Symbols are glyphs of the icon font, so an icon is sized and coloured like text once its code
// point is turned into UTF-8.
void draw_icon(cairo_t* cr, const Fonts& fonts, char32_t symbol, double size, Rgb c, double cx,
               double cy) {
  draw_glyph_centred(cr, {fonts.icons(), size, c}, icon::utf8(symbol), cx, cy);
}

// Icon then word, the pair centred on (cx, cy) within max_width.
void draw_icon_and_word(cairo_t* cr, const Fonts& fonts, char32_t symbol, const std::string& word,
                        double text_size, Rgb c, double cx, double cy, double max_width) {
  // The icon and gap follow the size asked for, not the fitted one: at 40 the icon is 42 and the
  // gap 18 even when a long word is shrunk. Only the word gives way when the pair is too wide.
  const double icon_size = text_size * 1.05, gap = text_size * 0.45;
  const TextStyle icon_style{fonts.icons(), icon_size, c};
  TextStyle text_style{fonts.extra_bold(), text_size, c};
  const double icon_w = text_width(cr, icon_style, icon::utf8(symbol));
  text_style.size = fitted_size(cr, text_style, word, max_width - icon_w - gap);
  // Measured after the word has been fitted, since the old size would give too wide a total and
  // push the pair off centre.
  const double total = icon_w + gap + text_width(cr, text_style, word);
  const double left = cx - total / 2;
  draw_glyph_centred(cr, icon_style, icon::utf8(symbol), left + icon_w / 2, cy);
  draw_text_left(cr, text_style, word, left + icon_w + gap, cy);
}

// A rectangle with small left corners and large right ones: the menu items slide in from the
// left edge like tabs.
void tab_path(cairo_t* cr, double x, double y, double w, double h, double left_r, double right_r) {
  // Starts afresh so no line is drawn from an earlier point. The arcs run clockwise from the top
  // right corner, and cairo joins the end of one to the start of the next, which makes the
  // straight sides; another order would cross the shape.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - right_r, y + right_r, right_r, -kPi / 2, 0);
  cairo_arc(cr, x + w - right_r, y + h - right_r, right_r, 0, kPi / 2);
  cairo_arc(cr, x + left_r, y + h - left_r, left_r, kPi / 2, kPi);
  cairo_arc(cr, x + left_r, y + left_r, left_r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

struct SpecialFace {
  char32_t symbol;
  const char* caption;
  ButtonLook look;
};
// Sort leaves the switch and takes the return below it, so there is a face to return on every
// path. A new special without its own case would be drawn as SORT.
SpecialFace special_face(Special which) {
  switch (which) {
    case Special::AddTime:
      return {icon::clock, "+TIME", kSkyButton};
    case Special::Hint:
      return {icon::lightbulb, "HINT", kSkyButton};
    case Special::Trash:
      return {icon::trash, "TRASH", kSkyButton};
    case Special::Pass:
      return {icon::step_forward, "PASS", kSkyButton};
    case Special::Shuffle:
      return {icon::shuffle, "SHUFFLE", kSlateButton};
    case Special::Sort:
      break;
  }
  return {icon::sort_alpha, "SORT", kSlateButton};
}

// The word is a pointer, to a literal or to the menu table's label, so a face owns no text.
struct ButtonFace {
  char32_t symbol;
  const char* word;
  ButtonLook look;
};
// PlayAgain is the case that falls through to the last return, and so would be any new button left
// out of the switch.
ButtonFace menu_button_face(MenuButton which) {
  switch (which) {
    case MenuButton::Play:
      return {icon::play, "PLAY", kYellowButton};
    case MenuButton::GiveUp:
      return {icon::flag, "GIVE UP", kHudButton};
    case MenuButton::Resume:
      return {icon::play, "RESUME", kYellowButton};
    case MenuButton::Menu:
      return {icon::home, "MENU", kHudButton};
    case MenuButton::Words:
      return {icon::book, "WORDS", kSkyButton};
    case MenuButton::KeepPlaying:
      return {icon::play, "KEEP PLAYING", kYellowButton};
    case MenuButton::PlayAgain:
      break;
  }
  return {icon::refresh, "PLAY AGAIN", kYellowButton};
}

// One lettering size for a whole family of buttons: the largest at which every word fits.
template <typename Which, typename All>
double common_size(cairo_t* cr, const Fonts& fonts, double size, double max_width, const All& all,
                   ButtonFace (*face)(Which)) {
  // Starts from the size asked for and keeps the smallest fit: with 18 asked and fits of 18, 14
  // and 16, the family gets 14. The room comes from the button being drawn, so members share a
  // size only when they are drawn at the same width and height. The colour is left empty because
  // this only measures.
  double common = size;
  for (Which w : all) {
    common =
        std::min(common, fitted_size(cr, {fonts.extra_bold(), size, {}}, face(w).word, max_width));
  }
  return common;
}

// The words and keep-playing buttons take the lettering of the five, so their pictures stay as
// they were (a longer word is fitted on its own button).
constexpr MenuButton kAllMenuButtons[] = {MenuButton::Play, MenuButton::GiveUp, MenuButton::Resume,
                                          MenuButton::Menu, MenuButton::PlayAgain};

// The icon and colours of a title menu item, by what it does; its word is the table's.
ButtonFace menu_item_face(std::size_t row) {
  // The row is an index into the menu table and is not checked, so it must be below the table's
  // size.
  const menu::TitleMenuItem& item = menu::kTitleMenuItems[row];
  switch (item.action) {
    case menu::TitleAction::ShowModeChoice:
      return {icon::play, item.label, kCreamButton};
    case menu::TitleAction::OpenHighScores:
      return {icon::trophy, item.label, kCreamButton};
    case menu::TitleAction::OpenOptions:
      return {icon::cog, item.label, kCreamButton};
    case menu::TitleAction::StartClassic:
      return {icon::clock, item.label, kYellowButton};
    case menu::TitleAction::StartDiscover:
      return {icon::search, item.label, kSkyButton};
    case menu::TitleAction::OpenHelp:
      return {icon::question, item.label, kSkyButton};
    case menu::TitleAction::OpenStatistics:
      return {icon::bar_chart, item.label, kSkyButton};
    case menu::TitleAction::StartDaily:
      return {icon::calendar, item.label, kYellowButton};
    case menu::TitleAction::BackToTop:
      break;
  }
  return {icon::arrow_left, item.label, kSlateButton};
}

// Must agree with the test in family_rows, or draw_menu_item would measure a row against a family
// it is not in.
bool is_corner_item(std::size_t row) {
  return menu::kTitleMenuItems[row].page == menu::TitlePage::Corner;
}

// The rows of the pages, or of the corner: each family shares its lettering, so the items of the
// pages keep theirs.
template <bool kCorner>
constexpr auto family_rows() {
  // The count has to be a constant to be the array's size, hence a lambda run at compile time. The
  // second loop repeats the same test, so it fills exactly n places, in table order: with a corner
  // item in the middle of three rows, the pages get {0, 2} and the corner {1}.
  constexpr std::size_t n = [] {
    std::size_t count = 0;
    for (const menu::TitleMenuItem& item : menu::kTitleMenuItems)
      count += (item.page == menu::TitlePage::Corner) == kCorner ? 1 : 0;
    return count;
  }();
  std::array<std::size_t, n> rows{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < menu::kTitleMenuItems.size(); ++i)
    if ((menu::kTitleMenuItems[i].page == menu::TitlePage::Corner) == kCorner) rows[k++] = i;
  return rows;
}
// Despite the name, this leaves out the corner rows, which have their own list.
constexpr auto kAllMenuItems = family_rows<false>();
constexpr auto kCornerItems = family_rows<true>();

}  // namespace

void draw_special(cairo_t* cr, const Fonts& fonts, double w, double h, Special which) {
  const SpecialFace face = special_face(which);
  const double m = 1.5;
  const BlockStyle block = block_of(face.look, h, h * 0.2);
  draw_block(cr, m, m, w - 2 * m, h - 2 * m, block);
  // Heights on the face are fractions of this, not of h. At h = 100 the lip is 8 and the face 89,
  // so the icon's centre is at 37.1 and the caption's at about 75.4.
  const double face_h = h - 2 * m - block.lip_depth;
  const Rgb ink = face.look.ink;
  const double icon_cy = m + face_h * 0.40;
  draw_icon(cr, fonts, face.symbol, h * 0.42, ink, w / 2, icon_cy);
  if (which == Special::AddTime) {
    // A plus badge on the clock: this special adds seconds.
    const double bx = w / 2 + h * 0.2, by = icon_cy - h * 0.14;
    cairo_arc(cr, bx, by, h * 0.12, 0, 2 * kPi);
    set_colour(cr, colour::yellow);
    cairo_fill(cr);
    draw_icon(cr, fonts, icon::plus, h * 0.15, colour::hud, bx, by);
  }
  const TextStyle caption{fonts.extra_bold(), h * 0.15, ink};
  const double caption_cy = m + face_h * 0.83;
  if (face.look.caption_plate) {
    // White on the sky is hard to read this small (2:1): on the plate it is 6:1.
    TextStyle fitted = caption;
    // The plate is drawn before the caption, so the fitted size has to be known here. It uses the
    // same limit of w - 10 as the caption below, and the two must stay equal for the plate to
    // match the word. At h = 100 an unshrunk caption is 15, its plate 18.75 high and 12 wider than
    // the word.
    fitted.size = fitted_size(cr, caption, face.caption, w - 10);
    const double pw = text_width(cr, fitted, face.caption) + h * 0.12, ph = fitted.size * 1.25;
    rounded_rect(cr, w / 2 - pw / 2, caption_cy - ph / 2, pw, ph, ph * 0.35);
    set_colour(cr, colour::sky_deep);
    cairo_fill(cr);
  }
  draw_text_centred(cr, caption, face.caption, w / 2, caption_cy, w - 10);
}

void draw_command(cairo_t* cr, const Fonts& fonts, double w, double h, Command which) {
  const bool submit = which == Command::Submit;
  const ButtonLook look = submit ? kYellowButton : kCreamButton;
  const double m = 2;
  // The corners follow the shorter side, so a narrow button is not over-rounded. Only the cream
  // CLEAR button has an outline.
  const BlockStyle block = block_of(look, h, std::min(w, h) * 0.18, submit ? 0 : 2.5);
  draw_block(cr, m, m, w - 2 * m, h - 2 * m, block);
  const double face_h = h - 2 * m - block.lip_depth;
  draw_icon(cr, fonts, submit ? icon::check : icon::eraser, h * 0.36, colour::hud, w / 2,
            m + face_h * 0.40);
  draw_text_centred(cr, {fonts.extra_bold(), h * 0.16, colour::hud}, submit ? "SUBMIT" : "CLEAR",
                    w / 2, m + face_h * 0.79, w - 16);
}

void draw_ingame_button(cairo_t* cr, const Fonts& fonts, double w, double h, MenuButton which) {
  const ButtonFace face = menu_button_face(which);
  const double m = 1.5;
  const BlockStyle block = block_of(face.look, h, h * 0.3);
  draw_block(cr, m, m, w - 2 * m, h - 2 * m, block);
  const double face_mid = m + (h - 2 * m - block.lip_depth) / 2;
  // Room for the icon is taken off; the longest word sets the size of all five.
  const double size =
      common_size(cr, fonts, h * 0.36, w - 24 - h * 0.55, kAllMenuButtons, menu_button_face);
  // The shared size was fitted to w - 24 less 0.55h. At 0.36h an icon as wide as its size takes
  // 0.378h and the gap 0.162h, 0.54h together, so the second fit inside this call has nothing to
  // shrink for the five. WORDS and KEEP PLAYING are not in that list and get their own fit here.
  draw_icon_and_word(cr, fonts, face.symbol, face.word, size, face.look.ink, w / 2, face_mid,
                     w - 24);
}

void draw_menu_item(cairo_t* cr, const Fonts& fonts, double w, double h, std::size_t row) {
  const ButtonFace face = menu_item_face(row);
  const double lip = std::max(3.0, h * 0.09), right_r = h * 0.32;
  // The lip is the whole tab filled first; the face, shorter by the lip, is then painted over it
  // and leaves a strip at the bottom. The order matters, as the lip would otherwise cover the
  // face.
  tab_path(cr, 0, 1, w - 1, h - 2, 2, right_r);
  set_colour(cr, face.look.lip);
  cairo_fill(cr);
  tab_path(cr, 0, 1, w - 1, h - 2 - lip, 2, right_r);
  set_colour(cr, face.look.face);
  cairo_fill(cr);
  const double face_mid = 1 + (h - 2 - lip) / 2;
  // Icon in a disc at the left, the word after it, a chevron at the right end.
  const double disc_r = h * 0.27, disc_x = 8 + disc_r;
  cairo_arc(cr, disc_x, face_mid, disc_r, 0, 2 * kPi);
  set_colour(cr, face.look.ink, 0.14);
  cairo_fill(cr);
  draw_icon(cr, fonts, face.symbol, h * 0.3, face.look.ink, disc_x, face_mid);
  const double text_x = disc_x + disc_r + 7, chevron_x = w - 12;
  // What is left between the disc and the chevron. For 300 by 60 the disc ends at 40.4, the text
  // starts at 47.4, the chevron is centred on 288 and 18 is kept clear for it, which leaves 222.6.
  const double room = chevron_x - h * 0.3 - text_x;
  const double size = is_corner_item(row)
                          ? common_size(cr, fonts, h * 0.37, room, kCornerItems, menu_item_face)
                          : common_size(cr, fonts, h * 0.37, room, kAllMenuItems, menu_item_face);
  draw_text_left(cr, {fonts.extra_bold(), size, face.look.ink}, face.word, text_x, face_mid, room);
  draw_icon(cr, fonts, icon::chevron_right, h * 0.2, face.look.ink, chevron_x, face_mid);
}

void draw_submenu_ok(cairo_t* cr, const Fonts& fonts, double w, double h) {
  const double m = 1.5;
  const BlockStyle block = block_of(kHudButton, h, h * 0.3);
  draw_block(cr, m, m, w - 2 * m, h - 2 * m, block);
  draw_icon_and_word(cr, fonts, icon::check, "OK", h * 0.42, colour::cream, w / 2,
                     m + (h - 2 * m - block.lip_depth) / 2, w - 20);
}

void draw_difficulty(cairo_t* cr, const Fonts& fonts, double w, double h, Difficulty which) {
  // Levels count from 1 up to which.levels.
  const int level = which.level;
  // The easiest sky, the hardest slate, the ones between yellow.
  const bool hardest = level == which.levels;
  const ButtonLook look = level == 1 ? kSkyButton : hardest ? kSlateButton : kYellowButton;
  // Chosen here rather than taken from the look, whose ink would be white on the sky face.
  const Rgb ink = hardest ? colour::cream : colour::hud;
  const double m = 1.5;
  const BlockStyle block = block_of(look, h, h * 0.3);
  draw_block(cr, m, m, w - 2 * m, h - 2 * m, block);
  const double face_mid = m + (h - 2 * m - block.lip_depth) / 2;
  const char* word = which.word;
  draw_text_left(cr, {fonts.extra_bold(), h * 0.42, ink}, word, h * 0.45, face_mid, w * 0.55);
  // A pip a level, as many filled as this one's: the difficulty reads without the word too.
  const double r = h * 0.1, step = r * 3, x0 = w - h * 0.4 - (which.levels - 1) * step;
  // The last pip stays 0.4h from the right edge and the others are counted back from it: with
  // three levels at h = 50 they sit at w - 50, w - 35 and w - 20. Filling or stroking clears the
  // path, so no line joins one pip to the next.
  for (int i = 0; i < which.levels; ++i) {
    cairo_arc(cr, x0 + i * step, face_mid, r, 0, 2 * kPi);
    set_colour(cr, ink);
    if (i < level) {
      cairo_fill(cr);
    } else {
      cairo_set_line_width(cr, r * 0.45);
      cairo_stroke(cr);
    }
  }
}

void draw_switch(cairo_t* cr, const Fonts& fonts, double w, double h, bool on) {
  const double m = 2, lip = h * 0.08;
  // Half the block's height, which rounds the ends fully into a pill. The knob is centred one
  // radius in from either end, so at 120 by 50 it moves from 25 to 95.
  const double radius = (h - 2 * m) / 2;
  const ButtonLook look = on ? kSkyButton : kSlateButton;
  draw_block(cr, m, m, w - 2 * m, h - 2 * m, {look.face, look.lip, lip, radius, 0, {}});
  const double face_mid = m + (h - 2 * m - lip) / 2;
  const double knob_r = radius - h * 0.1;
  const double knob_x = on ? w - m - radius : m + radius;
  cairo_arc(cr, knob_x, face_mid, knob_r, 0, 2 * kPi);
  set_colour(cr, on ? colour::white : colour::cream);
  cairo_fill(cr);
  const Rgb ink = on ? colour::hud : colour::cream;
  // The word is centred in the space the knob leaves free, then moved 0.05h towards the knob, away
  // from the rounded end. At 120 by 50, ON is centred on 39.5 and OFF on 80.5, mirror images of
  // each other.
  const double word_cx = on ? m + (w - 2 * m - 2 * radius) / 2 + h * 0.05
                            : w - m - (w - 2 * m - 2 * radius) / 2 - h * 0.05;
  draw_text_centred(cr, {fonts.extra_bold(), h * 0.34, ink}, on ? "ON" : "OFF", word_cx, face_mid);
  if (on) draw_icon(cr, fonts, icon::check, h * 0.3, colour::sky, knob_x, face_mid);
}

void draw_hs_heading(cairo_t* cr, const Fonts& fonts, double w, double h, Record which) {
  const char32_t symbol = which == Record::HighScore  ? icon::trophy
                          : which == Record::BestTime ? icon::clock
                                                      : icon::list;
  const char* word = which == Record::HighScore  ? "HIGH SCORE"
                     : which == Record::BestTime ? "BEST TIME"
                                                 : "MOST WORDS";
  // There is no block behind a heading, so the pair is centred on the full height.
  draw_icon_and_word(cr, fonts, symbol, word, h * 0.56, colour::hud, w / 2, h / 2, w - 4);
}

void draw_hs_category(cairo_t* cr, const Fonts& fonts, double w, double h, const char* title,
                      const char* detail, bool on) {
  const double m = 1.5;
  const ButtonLook look = on ? kHudButton : kCreamButton;
  // The lip depends on the height alone, so the texts and disc stay in place when a category is
  // switched on or off.
  const BlockStyle block = block_of(look, h, h * 0.24, on ? 0 : 2);
  draw_block(cr, m, m, w - 2 * m, h - 2 * m, block);
  const double face_top = m, face_h = h - 2 * m - block.lip_depth;
  // The chosen category also carries a check disc, not only a darker face.
  const double disc_r = h * 0.2, disc_x = m + 8 + disc_r, mid = face_top + face_h / 2;
  cairo_arc(cr, disc_x, mid, disc_r, 0, 2 * kPi);
  if (on) {
    set_colour(cr, colour::yellow);
    cairo_fill(cr);
    draw_glyph_centred(cr, {fonts.icons(), disc_r * 1.2, colour::hud}, icon::utf8(icon::check),
                       disc_x, mid);
  } else {
    set_colour(cr, colour::hud, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // Texts are centred in the room to the right of the disc, not on the button: at 200 by 50 that
  // room runs from 35.5 to 190.5, with its centre at 113.
  const double text_left = disc_x + disc_r + 6, text_w = w - m - 8 - text_left,
               text_cx = text_left + text_w / 2;
  const Rgb ink = look.ink;
  // The detail may be null; the title then stands alone, a little larger and level with the disc.
  // The title itself is not checked.
  if (detail) {
    draw_text_centred(cr, {fonts.extra_bold(), h * 0.3, ink}, title, text_cx,
                      face_top + face_h * 0.33, text_w);
    draw_text_centred(cr, {fonts.extra_bold(), h * 0.24, on ? colour::yellow : colour::slate},
                      detail, text_cx, face_top + face_h * 0.73, text_w);
  } else {
    draw_text_centred(cr, {fonts.extra_bold(), h * 0.34, ink}, title, text_cx, mid, text_w);
  }
}

}  // namespace art
