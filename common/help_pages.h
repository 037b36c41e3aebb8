#pragma once
// How to play each game kind: a few short lines made from the mode's rules table, so a changed
// rule changes its help. The modes make their pages; app/ installs the one source that knows them
// all, so the title screen shows them without including a mode.
#include <functional>
#include <string>
#include <vector>

#include "common/game_kinds.h"

namespace common {

// What the page's small picture of the board shows, in the board's own pictures: the clock as a
// game starts, the word row's tiles, the rack's letters and the specials' buttons.
struct HelpBoardPicture {
  std::string clock;
  // Each a sprite frame of the tile sheets ("L.png", "B_locked.png") or a picture file.
  std::vector<std::string> word;
  // Sixteen letters, the rack's two rows; a space leaves its place empty (a tile played).
  std::string rack;
  // Left to right; after them come Sort and Shuffle, which both modes have.
  std::vector<std::string> specials;
  // What the word row is called in this mode ("Word row", "Hidden word").
  std::string word_caption;
};

struct HelpPage {
  std::string heading;
  std::vector<std::string> lines;
  // No clock: no picture.
  HelpBoardPicture picture;
};

using HelpSource = std::function<HelpPage(const GameKind&)>;

// The page of `kind` from the installed source; a heading alone when none is installed.
HelpPage help_page(const GameKind& kind);
// Installs the source (an empty one uninstalls). Returns the previous one.
HelpSource set_help_source(HelpSource source);

// 5000 as "5,000".
std::string grouped_number(int value);
// Seconds as the rules give them, with no trailing zeros: 0.75 as "0.75", 10 as "10".
std::string seconds_text(double seconds);

}  // namespace common
