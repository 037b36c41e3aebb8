#pragma once
// How to play each game kind: a few short lines made from the mode's rules table, so a changed
// rule changes its help. The modes make their pages; app/ installs the one source that knows them
// all, so the title screen shows them without including a mode.
#include <functional>
#include <string>
#include <vector>

#include "common/game_kinds.h"

namespace common {

struct HelpPage {
  std::string heading;
  std::vector<std::string> lines;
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
