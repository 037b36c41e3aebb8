// A hint asked for by the board; its highlight is the tiles' (classic_tiles.cpp).
#include <optional>
#include <string>

#include "classic/classic.h"
#include "classic/classic_hint_source.h"
#include "classic/classic_state.h"

namespace classic {

void Classic::lets_get_that_hint() {
  ClassicHintSource hints(state());
  if (std::optional<Popup> none = game_->search_hint(hints)) popup(*none);
  tiles().highlight_hint(game_->str_hint);
}

}  // namespace classic
