/*
 * Builds the list of pictures and sheet frames for one art folder without drawing anything yet.
 * folder_catalog adds the plain pictures itself, has add_buttons and add_overlay_pictures append
 * to the same vector, then fills each sheet from a helper that returns its frames. An entry pairs
 * a name and a size from FolderSizes with a lambda that passes its width and height on to a draw
 * function. The lambdas run after these functions have returned, so they copy loop values and
 * refer to Fonts, which the caller keeps alive. Game kinds and title menu rows come from shared
 * tables, so a new row there adds its pictures here.
 */
#include "tools/art/catalog.h"

#include <cmath>

#include "common/game_kinds.h"
#include "menu/title_menu_items.h"
#include "tools/art/buttons.h"
#include "tools/art/screens.h"
#include "tools/art/tiles.h"

namespace art {
namespace {

// Frames of the ten drop-zone segments. Sizes follow the resting positions the menu gives
// them around a drop zone of dw x dh: bars span the edge stretches between the corner pieces
// (the menu leaves 10 units between the zone and the frame), corners are (10 + arm) square.
std::vector<Artwork> segment_frames(const FolderSizes& s) {
  constexpr int kGap = 10;
  // With the 960-wide sizes the zone is 160 x 104 and the arm 14, so a corner piece is 24 square;
  // the 1024-wide sizes have an arm of 16 and corners of 26.
  const int dw = s.drop_zone.w, dh = s.drop_zone.h, arm = s.segment_thickness, corner = kGap + arm;
  // The menu truncates the thirds and halves of the zone toward zero; these lengths close the gaps.
  const int third_h = static_cast<int>(std::ceil(dh / 3.0));
  // For a height of 104 the upper bar is ceil(34.67) = 35 and this one 104 - ceil(39.67) = 64. The
  // 5 comes on top of the third, so the two bars add up to 99 and neither length is simply the
  // rest of the other.
  const int right_lower_h = dh - static_cast<int>(std::ceil(dh / 3.0 + 5));
  const int third_w = static_cast<int>(std::ceil(dw / 3.0));
  // The left third is what remains after two thirds rounded up: for a width of 160 it is 160 - 107
  // = 53, while the right third is rounded up to 54. The middle third of this edge has no bar.
  const int bottom_left_w = dw - static_cast<int>(std::ceil(2 * dw / 3.0));
  // Integer division rounds the lower half down, so an odd height gives its spare unit to the
  // upper half: 105 would give 53. Only the upper half of the left edge has a bar.
  const int left_upper_h = dh - dh / 2;
  struct Piece {
    DesignSize size;
    SegmentShape shape;
  };
  // The order is part of the result: the position sets both the frame's number and the colour
  // index. Inserting or moving a piece renames and recolours the ones after it.
  const Piece pieces[10] = {
      {{dw, arm}, SegmentShape::Bar},                    // top edge
      {{corner, corner}, SegmentShape::CornerTopRight},  // above-right of the top-right corner
      {{arm, third_h}, SegmentShape::Bar},               // right edge, upper third
      {{arm, right_lower_h}, SegmentShape::Bar},         // right edge, lower part
      {{corner, corner},
       SegmentShape::CornerBottomRight},                   // below-right of the bottom-right corner
      {{third_w, arm}, SegmentShape::Bar},                 // bottom edge, right third
      {{bottom_left_w, arm}, SegmentShape::Bar},           // bottom edge, left third
      {{corner, corner}, SegmentShape::CornerBottomLeft},  // below-left of the bottom-left corner
      {{arm, left_upper_h}, SegmentShape::Bar},            // left edge, upper half
      {{corner, corner}, SegmentShape::CornerTopLeft},     // above-left of the top-left corner
  };
  std::vector<Artwork> frames;
  for (int i = 0; i < 10; ++i) {
    // Copied because the array is gone by the time the lambda runs.
    const Piece piece = pieces[i];
    // Names count from 1 while the colour index counts from 0, so segment1.png is drawn with
    // colour index 0 and segment10.png with 9.
    frames.push_back({"segment" + std::to_string(i + 1) + ".png", piece.size,
                      [piece, arm, i](cairo_t* cr, double w, double h) {
                        draw_segment(cr, w, h, piece.shape, arm, i);
                      }});
  }
  return frames;
}

// Makes 26 frames for each suffix and face pair, all of the rack tile's size. The suffix alone
// keeps the faces of one letter apart, so it must differ between the pairs of a sheet: 'A' with
// "_hint" becomes A_hint.png.
std::vector<Artwork> letter_frames(const FolderSizes& s, const Fonts& fonts,
                                   std::initializer_list<std::pair<const char*, TileFace>> faces) {
  std::vector<Artwork> frames;
  for (const auto& [suffix, face] : faces) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      frames.push_back({std::string(1, letter) + suffix + ".png", s.tile,
                        [&fonts, letter, face](cairo_t* cr, double w, double h) {
                          draw_letter_tile(cr, fonts, w, h, letter, face);
                        }});
    }
  }
  return frames;
}

std::vector<Artwork> title_tile_frames(const FolderSizes& s, const Fonts& fonts) {
  // Position i also selects the size in FolderSizes::title_tiles and the tile that draw_title_tile
  // draws, so the three orders must agree. The second L is called L2 because two frames of one
  // sheet cannot share a name: index 8 gives title_tile_L2.png.
  static const char* const kNames[kTitleTileCount] = {"Q", "U", "I",  "B", "L", "O",
                                                      "F", "T", "L2", "Y", "EX"};
  std::vector<Artwork> frames;
  for (int i = 0; i < kTitleTileCount; ++i) {
    frames.push_back(
        {std::string("title_tile_") + kNames[i] + ".png", s.title_tiles[i],
         [&fonts, i](cairo_t* cr, double w, double h) { draw_title_tile(cr, fonts, w, h, i); }});
  }
  return frames;
}

// The table supplies the frame name and, through the page, the size. The lambda keeps only the row
// number, which draw_menu_item uses to find the same row again, so both must index the same table.
std::vector<Artwork> menu_item_frames(const FolderSizes& s, const Fonts& fonts) {
  // One for each row of the title menu's table; the corner's small buttons at their own size.
  std::vector<Artwork> frames;
  for (std::size_t row = 0; row < menu::kTitleMenuItems.size(); ++row) {
    const menu::TitleMenuItem& item = menu::kTitleMenuItems[row];
    frames.push_back({item.picture,
                      item.page == menu::TitlePage::Corner ? s.menu_corner_item : s.menu_item,
                      [&fonts, row](cairo_t* cr, double w, double h) {
                        draw_menu_item(cr, fonts, w, h, row);
                      }});
  }
  return frames;
}

std::vector<Artwork> high_score_frames(const FolderSizes& s, const Fonts& fonts) {
  std::vector<Artwork> frames;
  const std::pair<const char*, Record> headings[] = {
      {"hs_high_score_heading.png", Record::HighScore},
      {"hs_best_time_heading.png", Record::BestTime},
      {"hs_most_words_heading.png", Record::MostWords}};
  for (const auto& [name, record] : headings) {
    frames.push_back({name, s.hs_heading, [&fonts, record](cairo_t* cr, double w, double h) {
                        draw_hs_heading(cr, fonts, w, h, record);
                      }});
  }
  // Holds pointers only, so the names and labels must outlive the drawing; here they are string
  // literals or come from the game kinds table.
  struct Category {
    const char* name;
    const char* title;
    const char* detail;
    bool on;
  };
  // Classic's on and off, Discover's off, then one for each difficulty of the game kinds.
  std::vector<Category> categories = {
      {common::game_kind("classic").records_category, "CLASSIC", nullptr, true},
      {"hs_category_classic_off.png", "CLASSIC", nullptr, false},
      {"hs_category_discover_off.png", "DISCOVER", nullptr, false},
  };
  // Each Discover kind adds a lit button under its own file name, with its label as the detail;
  // the unlit Discover button above is shared and has no detail.
  for (const common::GameKind& kind : common::kGameKinds)
    if (kind.mode == common::GameMode::Discover)
      categories.push_back({kind.records_category, "DISCOVER", kind.label, true});
  for (const Category& c : categories) {
    // The whole Category is captured by value, since the vector it comes from ends with this
    // function.
    frames.push_back({c.name, s.hs_category, [&fonts, c](cairo_t* cr, double w, double h) {
                        draw_hs_category(cr, fonts, w, h, c.title, c.detail, c.on);
                      }});
  }
  return frames;
}

std::vector<Artwork> switch_frames(const FolderSizes& s, const Fonts& fonts) {
  std::vector<Artwork> frames;
  for (bool on : {true, false}) {
    // The frame name and the drawn state come from the same flag, so they cannot drift apart.
    frames.push_back(
        {on ? "switch_on_position.png" : "switch_off_position.png", s.options_switch,
         [&fonts, on](cairo_t* cr, double w, double h) { draw_switch(cr, fonts, w, h, on); }});
  }
  return frames;
}

// Appends to the caller's vector rather than returning one, because these are separate picture
// files and not frames of a sheet.
void add_buttons(std::vector<Artwork>& out, const FolderSizes& s, const Fonts& fonts) {
  // File names and enum values are tied together only here and need not match in wording:
  // special_freeze.png shows AddTime.
  const std::pair<const char*, Special> specials[] = {
      {"special_freeze.png", Special::AddTime},  {"special_hint.png", Special::Hint},
      {"special_trash.png", Special::Trash},     {"special_pass.png", Special::Pass},
      {"special_shuffle.png", Special::Shuffle}, {"special_sort.png", Special::Sort},
  };
  for (const auto& [name, which] : specials) {
    out.push_back({name, s.special, [&fonts, which](cairo_t* cr, double w, double h) {
                     draw_special(cr, fonts, w, h, which);
                   }});
  }
  for (Command which : {Command::Submit, Command::Clear}) {
    // Anything other than Submit takes the clear name, so a further Command would need a name of
    // its own here.
    out.push_back({which == Command::Submit ? "command_submit.png" : "command_clear.png", s.command,
                   [&fonts, which](cairo_t* cr, double w, double h) {
                     draw_command(cr, fonts, w, h, which);
                   }});
  }
  const std::pair<const char*, MenuButton> buttons[] = {
      {"ingame_menu_play.png", MenuButton::Play},
      {"ingame_menu_giveup.png", MenuButton::GiveUp},
      {"ingame_menu_resume.png", MenuButton::Resume},
      {"ingame_menu_menu.png", MenuButton::Menu},
      {"ingame_menu_playagain.png", MenuButton::PlayAgain},
      {"ingame_menu_words.png", MenuButton::Words},
      {"ingame_menu_keepplaying.png", MenuButton::KeepPlaying},
  };
  for (const auto& [name, which] : buttons) {
    out.push_back({name, s.ingame_button, [&fonts, which](cairo_t* cr, double w, double h) {
                     draw_ingame_button(cr, fonts, w, h, which);
                   }});
  }
  // The difficulty menu's buttons: one for each Discover row, its level its place in the table.
  const int levels = static_cast<int>(common::count_of(common::GameMode::Discover));
  for (int n = 0; n < levels; ++n) {
    // The pointer is dereferenced unchecked; that holds because n stays below the count for the
    // same mode.
    const common::GameKind& kind = *common::nth_of(common::GameMode::Discover, size_t(n));
    // Levels count from 1, so with three Discover rows the first button is level 1 of 3 and the
    // last 3 of 3. Reordering the table changes the pips as well as the order.
    const Difficulty which{n + 1, levels, kind.label};
    out.push_back({kind.difficulty_button, s.difficulty,
                   [&fonts, which](cairo_t* cr, double w, double h) {
                     draw_difficulty(cr, fonts, w, h, which);
                   }});
  }
  out.push_back({"submenu_ok.png", s.submenu_ok,
                 [&fonts](cairo_t* cr, double w, double h) { draw_submenu_ok(cr, fonts, w, h); }});
}

void add_overlay_pictures(std::vector<Artwork>& out, const FolderSizes& s, const Fonts& fonts) {
  // Classic's card, Discover's before a difficulty is chosen, then one for each difficulty.
  std::vector<std::pair<std::string, std::string>> cards = {
      {common::game_kind("classic").title_card, "CLASSIC"},
      {"quibloftly_title_card_discover.png", "DISCOVER"},
  };
  // The label is joined on with a middle dot, written as its two UTF-8 bytes. The joined text is a
  // new string, which is why the cards hold std::string and not pointers.
  for (const common::GameKind& kind : common::kGameKinds)
    if (kind.mode == common::GameMode::Discover)
      cards.push_back({kind.title_card, std::string("DISCOVER \xC2\xB7 ") + kind.label});
  for (const auto& [name, mode] : cards) {
    // The lambda owns a copy of the mode text, so the pointer from c_str() stays valid for the
    // whole draw call.
    out.push_back({name, s.title_card, [&fonts, mode](cairo_t* cr, double w, double h) {
                     draw_title_card(cr, fonts, w, h, mode.c_str());
                   }});
  }
  const std::pair<const char*, PopupKind> popups[] = {
      {"popup_bg_default.png", PopupKind::Default},
      {"popup_bg_error.png", PopupKind::Error},
      {"popup_bg_bonus.png", PopupKind::Bonus},
      {"popup_bg_special.png", PopupKind::Special},
  };
  for (const auto& [name, kind] : popups) {
    out.push_back({name, s.popup, [&fonts, kind](cairo_t* cr, double w, double h) {
                     draw_popup_plate(cr, fonts, w, h, kind);
                   }});
  }
  out.push_back({"infinity.png", s.infinity,
                 [](cairo_t* cr, double w, double h) { draw_infinity(cr, w, h); }});
  out.push_back({"loading.png", s.loading,
                 [&fonts](cairo_t* cr, double w, double h) { draw_loading(cr, fonts, w, h); }});
}

}  // namespace

// Sizes are copied into the entries, so the FolderSizes object is not needed afterwards. The
// lettered entries keep a reference to the fonts, which is.
FolderArt folder_catalog(const FolderSizes& s, const Fonts& fonts) {
  FolderArt art;
  // A reference, so the helpers below append straight into the art that is returned.
  auto& p = art.pictures;
  p.push_back({"background_blank.png", s.screen,
               [](cairo_t* cr, double w, double h) { draw_background_menu(cr, w, h); }});
  p.push_back({"background_ingame.png", s.screen,
               [](cairo_t* cr, double w, double h) { draw_background_board(cr, w, h); }});
  p.push_back({"morvantix_logo.png", s.logo,
               [&fonts](cairo_t* cr, double w, double h) { draw_logo(cr, fonts, w, h); }});
  p.push_back({"main_menu/drop_zone.png", s.drop_zone,
               [&fonts](cairo_t* cr, double w, double h) { draw_drop_zone(cr, fonts, w, h); }});
  p.push_back({"play_area_bg.png", s.play_area,
               [](cairo_t* cr, double w, double h) { draw_play_area(cr, w, h); }});
  p.push_back({"tile_blank.png", s.tile,
               [](cairo_t* cr, double w, double h) { draw_blank_tile(cr, w, h); }});
  add_buttons(p, s, fonts);
  add_overlay_pictures(p, s, fonts);

  // The helpers run here, but their frames are still undrawn. The five letter faces are split over
  // two sheets: 52 frames in the first and 78 in the second.
  art.sheets = {
      {"main_menu/background_segments/background_segments.plist", segment_frames(s)},
      {"main_menu/menu_items/menu_items.plist", menu_item_frames(s, fonts)},
      {"main_menu/logo_letter_tiles/logo_letter_tiles.plist", title_tile_frames(s, fonts)},
      {"options_switch.plist", switch_frames(s, fonts)},
      {"high_scores_sprites.plist", high_score_frames(s, fonts)},
      {"letter_tiles/letter_tiles.plist",
       letter_frames(s, fonts, {{"", TileFace::Normal}, {"_hint", TileFace::Hint}})},
      {"letter_tiles/letter_tiles_warning.plist", letter_frames(s, fonts,
                                                                {{"_locked", TileFace::Locked},
                                                                 {"_warning", TileFace::Warning},
                                                                 {"_error", TileFace::Error}})},
  };
  return art;
}

}  // namespace art
