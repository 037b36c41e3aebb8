#include "discover/word_population.h"

namespace discover {

WordSupply::WordSupply(int population_capacity, int exclusion_capacity)
    : str_word_population(static_cast<size_t>(population_capacity < 4 ? 4 : population_capacity)),
      hm_list_words_already_found(
          static_cast<size_t>(exclusion_capacity < 1 ? 1 : exclusion_capacity)) {}

WordSupply::~WordSupply() { join_population_worker(*this); }

const std::string& WordSupply::word_at(int index) const {
  const int n = population_capacity();
  return str_word_population[static_cast<size_t>(((index % n) + n) % n)];
}

std::vector<std::string> WordSupply::words_already_found() const { return {}; }

bool maintain_sustainable_word_population(WordSupply& supply, const std::string&, std::mt19937&) {
  return !supply.bool_dc_max_population_for_current_letters;
}

void join_population_worker(WordSupply& supply) {
  if (supply.population_thread.joinable()) supply.population_thread.join();
  supply.population_thread_active = false;
}

void attach_word_database(WordSupply& supply, const std::string&) {
  join_population_worker(supply);
}

void reset_for_new_game(WordSupply& supply) { join_population_worker(supply); }

void reset_for_new_rack(WordSupply& supply) { join_population_worker(supply); }

void set_word_population(WordSupply& supply, const std::string&, int) {
  supply.bool_dc_population_search_finished = true;
}

int population_search_row(void*, int, char**, char**) { return 0; }

float length_draw_percent(uint32_t v) { return static_cast<float>(v / 21474836.0); }

int easy_medium_length(const std::string&, float) { return 4; }

HardLengthWeights hard_length_weights(const std::array<int, kLengthsNotFound>&) { return {}; }

int hard_length(const HardLengthWeights&, double) { return 6; }

std::string population_statement(const std::string&, const std::string&,
                                 const std::vector<std::string>&) {
  return {};
}

}  // namespace discover
