#pragma once
// The title screen's menu items, one row each: its tag, its word as the art spells it, its picture
// in the menu items' sheet, the page it stands on and what it does. An item's place among its
// page's rows is its place on the page (the first stands highest) and in the page's slides (the
// first slides first). The menu lays out, slides, focuses and answers exactly these rows. Plain
// data: the art tool and the asset list read it too.
#include <array>
#include <cstddef>

#include "menu/menu_tags.h"

namespace menu {

// The top items, and the choice of a mode that New Game brings in their place; the corner's
// small buttons, side by side at the bottom left, arrive with the top items, stay, and answer only
// while the top items show.
enum class TitlePage { Top, ModeChoice, Corner };

enum class TitleAction { ShowModeChoice, OpenHighScores, OpenOptions, StartClassic, StartDiscover,
                         BackToTop, OpenHelp, OpenStatistics, StartDaily };

struct TitleMenuItem {
  int tag = 0;
  const char* label = "";
  const char* picture = "";
  TitlePage page = TitlePage::Top;
  TitleAction action = TitleAction::BackToTop;
};

inline constexpr std::array<TitleMenuItem, 9> kTitleMenuItems = {{
    {menu_tags::new_game, "NEW GAME", "menu_new_game.png", TitlePage::Top,
     TitleAction::ShowModeChoice},
    {menu_tags::high_scores, "HIGH SCORES", "menu_high_scores.png", TitlePage::Top,
     TitleAction::OpenHighScores},
    {menu_tags::options, "OPTIONS", "menu_options.png", TitlePage::Top, TitleAction::OpenOptions},
    {menu_tags::classic, "CLASSIC", "menu_classic.png", TitlePage::ModeChoice,
     TitleAction::StartClassic},
    {menu_tags::discover, "DISCOVER", "menu_discover.png", TitlePage::ModeChoice,
     TitleAction::StartDiscover},
    {menu_tags::back, "BACK", "menu_back.png", TitlePage::ModeChoice, TitleAction::BackToTop},
    {menu_tags::help, "HELP", "menu_help.png", TitlePage::Corner, TitleAction::OpenHelp},
    {menu_tags::statistics, "STATS", "menu_statistics.png", TitlePage::Corner,
     TitleAction::OpenStatistics},
    {menu_tags::daily, "DAILY", "menu_daily.png", TitlePage::Corner, TitleAction::StartDaily},
}};

// The place of row `index` among the rows of its page (0 the first).
inline constexpr std::size_t place_on_page(std::size_t index) {
  std::size_t place = 0;
  for (std::size_t i = 0; i < index; ++i)
    place += kTitleMenuItems[i].page == kTitleMenuItems[index].page ? 1 : 0;
  return place;
}

// How many rows a page has.
inline constexpr std::size_t page_size(TitlePage page) {
  std::size_t n = 0;
  for (const TitleMenuItem& item : kTitleMenuItems) n += item.page == page ? 1 : 0;
  return n;
}

}  // namespace menu
