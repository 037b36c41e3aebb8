/*
 * Read-only lookups that turn the board's state into the current word, the rack's text and picture
 * names, and a difficulty name into its settings keys.
 */
#include "discover/discover_state.h"

#include <cctype>

#include "common/game_kinds.h"

namespace discover {

std::string current_hidden_word(const DiscoverState& state) {
  const WordSupply& supply = state.supply;
  // With three words stored, positions 0 to 2 pass and 3 gives an empty word, which the tile code
  // counts as zero slots.
  if (supply.int_population_position < 0 ||
      supply.int_population_position >= supply.int_word_population.load())
    return {};
  return supply.current_word();
}

bool next_hidden_word_ready(const DiscoverState& state) {
  return state.supply.int_population_position + 1 < state.supply.int_word_population.load();
}

std::string rack_letters(const DiscoverState& state) {
  std::string rack;
  for (int i = 0; i < state.int_hm_current_playable_tiles; ++i) rack += state.tile_letter_hm[i];
  // The cast to unsigned char matters because tolower is undefined for negative char values other
  // than EOF.
  for (char& c : rack) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return rack;
}

std::string picture_letter(char letter) {
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
}

const SpecialKeys* special_keys_for(const std::string& difficulty) {
  // The keys of every row, named as the Discover specials are.
  static constexpr auto by_row = [] {
    std::array<SpecialKeys, common::kGameKinds.size()> keys{};
    for (size_t i = 0; i < keys.size(); ++i) {
      const common::SpecialKeySet& set = common::kGameKinds[i].special_keys;
      // Order matters: entries 0, 1 and 2 become time, hint and pass.
      keys[i] = {set[0], set[1], set[2]};
    }
    return keys;
  }();
  for (size_t i = 0; i < by_row.size(); ++i) {
    const common::GameKind& kind = common::kGameKinds[i];
    // Both tables share the index i, and the static table keeps the returned pointer valid after
    // the call.
    if (kind.mode == common::GameMode::Discover && difficulty == kind.name) return &by_row[i];
  }
  return nullptr;
}

}  // namespace discover
