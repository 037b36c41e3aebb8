// A hint asked for by the board, and the highlight of its tiles.
#include <optional>
#include <string>

#include "classic/classic.h"
#include "classic/classic_hint_source.h"
#include "classic/classic_state.h"

namespace classic {

void Classic::lets_get_that_hint() {
  ClassicHintSource hints(state());
  if (std::optional<Popup> none = game_->search_hint(hints)) popup(*none);
  highlight_hint(game_->str_hint);
}

void Classic::highlight_hint(const std::string& word) {
  reset_highlighted_tiles();
  std::string rack = game_->rack_letters();
  for (char c : word) {
    const size_t at = rack.find(c);
    if (at == std::string::npos) continue;
    highlight_tile(static_cast<int>(at));
    rack[at] = ' ';
  }
}

void Classic::highlight_tile(int index) {
  ClassicGame& g = *game_;
  if (index < 0 || index >= g.int_current_playable_tiles) return;
  if (engine::Sprite* tile = tile_sprite(index))
    tile->set_sprite_frame(g.tile_letter[index] + "_hint.png");
  g.tile_highlighted[index] = true;
}

void Classic::reset_highlighted_tiles() {
  ClassicGame& g = *game_;
  for (int i = 0; i < g.int_current_playable_tiles; ++i) {
    if (!g.tile_highlighted[i]) continue;
    if (engine::Sprite* tile = tile_sprite(i)) tile->set_sprite_frame(g.tile_letter[i] + ".png");
    g.tile_highlighted[i] = false;
  }
}

}  // namespace classic
