#pragma once
// Every asset the game loads: pictures, sprite sheets with the frames read from them, fonts,
// sounds and the word database. One list, for the check at start (a broken install stops with a
// line naming what is missing) and for the asset tests. Code that loads a new asset adds it here.
#include <string>
#include <vector>

#include "common/game_kinds.h"
#include "menu/title_menu_items.h"

namespace app {

// An aggregate, filled by position in the table below as kind, file, frames, so reordering the
// fields means reordering every entry with them.
struct AssetName {
  // For missing_assets only Sheet makes a difference: the file is opened and its contents
  // compared. For the other kinds it is enough that the name resolves to a path.
  enum class Kind { Picture, Sheet, Font, Sound, Database };
  Kind kind;
  // Looked up like the game looks it up: in the art folder, then in the asset root.
  std::string file;
  // Sheets: the frames the game takes from it.
  std::vector<std::string> frames;
};

namespace asset_detail {

// Runs through the whole alphabet for one suffix before taking the next, so {"_locked",
// "_warning", "_error"} gives A_locked.png to Z_locked.png, then the _warning names, then the
// _error names, 78 in all.
inline std::vector<std::string> letter_frames(std::initializer_list<const char*> suffixes) {
  std::vector<std::string> names;
  for (const char* suffix : suffixes) {
    // Stepping a char from 'A' to 'Z' relies on the capitals being contiguous, as they are in
    // ASCII.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      names.push_back(std::string(1, letter) + suffix + ".png");
  }
  return names;
}

// A picture of each row of the game kinds that has one: `picture` picks it from the row.
template <class Pick>
inline std::vector<std::string> kind_pictures(common::GameMode mode, Pick picture) {
  std::vector<std::string> names;
  for (const common::GameKind& kind : common::kGameKinds)
    if (kind.mode == mode && picture(kind)) names.push_back(picture(kind));
  return names;
}

// The title menu's items, each row's picture.
inline std::vector<std::string> title_menu_pictures() {
  std::vector<std::string> names;
  for (const menu::TitleMenuItem& item : menu::kTitleMenuItems) names.push_back(item.picture);
  return names;
}

// Counts from 1 up to and including count, without zero padding: numbered("segment", 10) gives
// segment1.png to segment10.png. A count of 0 or less gives an empty list.
inline std::vector<std::string> numbered(const std::string& stem, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i) + ".png");
  return names;
}

}  // namespace asset_detail

inline const std::vector<AssetName>& asset_manifest() {
  using K = AssetName::Kind;
  using asset_detail::letter_frames;
  using asset_detail::numbered;
  using asset_detail::kind_pictures;
  using asset_detail::title_menu_pictures;
  using common::GameMode;
  auto title_card = [](const common::GameKind& k) { return k.title_card; };
  auto button = [](const common::GameKind& k) { return k.difficulty_button; };
  auto category = [](const common::GameKind& k) { return k.records_category; };
  // The game kinds' pictures stand where the list has them, after the one of their mode.
  auto pictures = [](std::vector<AssetName>& out, const std::vector<std::string>& files) {
    for (const std::string& file : files) out.push_back({AssetName::Kind::Picture, file, {}});
  };
  auto frames_then = [](std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
  };
  static const std::vector<AssetName> names = [&] {
  std::vector<AssetName> out = {
      {K::Picture, "background_blank.png", {}},
      {K::Picture, "background_ingame.png", {}},
      {K::Picture, "morvantix_logo.png", {}},
      {K::Picture, "main_menu/drop_zone.png", {}},
      {K::Picture, "submenu_ok.png", {}},
      {K::Picture, "play_area_bg.png", {}},
      {K::Picture, "command_submit.png", {}},
      {K::Picture, "command_clear.png", {}},
      {K::Picture, "special_freeze.png", {}},
      {K::Picture, "special_hint.png", {}},
      {K::Picture, "special_trash.png", {}},
      {K::Picture, "special_pass.png", {}},
      {K::Picture, "special_shuffle.png", {}},
      {K::Picture, "special_sort.png", {}},
      {K::Picture, "ingame_menu_play.png", {}},
      {K::Picture, "ingame_menu_giveup.png", {}},
      {K::Picture, "ingame_menu_resume.png", {}},
      {K::Picture, "ingame_menu_menu.png", {}},
      {K::Picture, "ingame_menu_playagain.png", {}},
      {K::Picture, "ingame_menu_words.png", {}},
      {K::Picture, "ingame_menu_keepplaying.png", {}},
      {K::Picture, "infinity.png", {}},
  };
  pictures(out, kind_pictures(GameMode::Classic, title_card));
  out.push_back({K::Picture, "quibloftly_title_card_discover.png", {}});
  pictures(out, kind_pictures(GameMode::Discover, title_card));
  out.insert(out.end(), {
      {K::Picture, "popup_bg_default.png", {}},
      {K::Picture, "popup_bg_error.png", {}},
      {K::Picture, "popup_bg_bonus.png", {}},
      {K::Picture, "popup_bg_special.png", {}},
  });
  pictures(out, kind_pictures(GameMode::Discover, button));
  out.insert(out.end(), {
      {K::Picture, "loading.png", {}},
      {K::Picture, "tile_blank.png", {}},
      {K::Sheet, "main_menu/background_segments/background_segments.plist",
       numbered("segment", 10)},
      {K::Sheet, "main_menu/menu_items/menu_items.plist", title_menu_pictures()},
      {K::Sheet,
       "main_menu/logo_letter_tiles/logo_letter_tiles.plist",
       {"title_tile_Q.png", "title_tile_U.png", "title_tile_I.png", "title_tile_B.png",
        "title_tile_L.png", "title_tile_O.png", "title_tile_F.png", "title_tile_T.png",
        "title_tile_L2.png", "title_tile_Y.png", "title_tile_EX.png"}},
      {K::Sheet, "options_switch.plist", {"switch_on_position.png", "switch_off_position.png"}},
      {K::Sheet,
       "high_scores_sprites.plist",
       frames_then(frames_then({"hs_high_score_heading.png", "hs_best_time_heading.png",
                                "hs_most_words_heading.png"},
                               kind_pictures(GameMode::Classic, category)),
                   frames_then({"hs_category_classic_off.png", "hs_category_discover_off.png"},
                               kind_pictures(GameMode::Discover, category)))},
      {K::Sheet, "letter_tiles/letter_tiles.plist", letter_frames({"", "_hint"})},
      {K::Sheet, "letter_tiles/letter_tiles_warning.plist",
       letter_frames({"_locked", "_warning", "_error"})},
      {K::Font, "OpenSans-Semibold.ttf", {}},
      {K::Font, "OpenSans-ExtraBold.ttf", {}},
      {K::Font, "SourceCodePro-Semibold.ttf", {}},
      {K::Font, "Inconsolata-Regular.ttf", {}},
      {K::Font, "Inconsolata-Bold.ttf", {}},
      {K::Font, "fontawesome-webfont.ttf", {}},
      {K::Sound, "sounds/main_menu_button_beep.ogg", {}},
      {K::Sound, "sounds/invalid_word.ogg", {}},
      {K::Sound, "sounds/tile_action2.ogg", {}},
      {K::Sound, "sounds/special_trash.ogg", {}},
      {K::Sound, "sounds/pause.ogg", {}},
      {K::Sound, "sounds/give_up.ogg", {}},
      {K::Sound, "sounds/time_running_out.ogg", {}},
      {K::Database, "quibloftly.db", {}},
  });
  return out;
  }();
  return names;
}

}  // namespace app
