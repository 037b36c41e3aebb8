#pragma once
// How to play Discover at one difficulty, made from its rules and its row of the game kinds.
#include "common/game_kinds.h"
#include "common/help_pages.h"

namespace discover {

common::HelpPage help_page(const common::GameKind& kind);

}  // namespace discover
