#include "discover/discover_state.h"

#include <cctype>

#include "common/settings_keys.h"

namespace discover {

std::string current_hidden_word(const DiscoverState& state) {
  const WordSupply& supply = state.supply;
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
  for (char& c : rack) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return rack;
}

std::string picture_letter(char letter) {
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
}

const SpecialKeys* special_keys_for(const std::string& difficulty) {
  static const SpecialKeys easy{common::keys::discover_special_time_count_easy,
                                common::keys::discover_special_hint_count_easy,
                                common::keys::discover_special_pass_count_easy};
  static const SpecialKeys medium{common::keys::discover_special_time_count_medium,
                                  common::keys::discover_special_hint_count_medium,
                                  common::keys::discover_special_pass_count_medium};
  static const SpecialKeys hard{common::keys::discover_special_time_count_hard,
                                common::keys::discover_special_hint_count_hard,
                                common::keys::discover_special_pass_count_hard};
  if (difficulty == "easy") return &easy;
  if (difficulty == "medium") return &medium;
  if (difficulty == "hard") return &hard;
  return nullptr;
}

}  // namespace discover
