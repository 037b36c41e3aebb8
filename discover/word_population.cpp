#include "discover/word_population.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "common/game_kinds.h"
#include "dictionary/search_connection.h"
#include "dictionary/statement_values.h"
#include "engine/background_work.h"
#include "engine/log.h"

namespace discover {
namespace {

// The largest value of the C library's rand() on the platforms the word lengths were tuned on.
constexpr uint32_t kRandMax = 2147483647u;
// The supply must hold the current word and the two after it while one more is written.
constexpr int kSmallestPopulationCapacity = kWordsAhead + 1;

size_t ring_slot(int index, size_t size) {
  const auto n = static_cast<int>(size);
  return static_cast<size_t>(((index % n) + n) % n);
}

// The row of a difficulty; a name no Discover row has searches as the first difficulty does.
const common::GameKind& search_kind(const std::string& difficulty) {
  const common::GameKind* kind = common::find_game_kind(difficulty);
  if (kind && kind->mode == common::GameMode::Discover) return *kind;
  return *common::nth_of(common::GameMode::Discover, 0);
}

// The search's word length: from a rand()-like percentage, or from a full draw with the lengths
// that failed for this rack left out, as the difficulty's row says.
int draw_length(WordSupply& supply, const std::string& difficulty) {
  const uint32_t v = supply.worker_rng.next() >> 1;  // 0..kRandMax, as rand() gives
  const float c = length_draw_percent(v);
  const common::GameKind& kind = search_kind(difficulty);
  if (kind.draw != common::LengthDraw::LeavingOutFailed) return percent_length(difficulty, c);
  const double r = static_cast<double>(supply.worker_rng.next()) * (1.0 / 4294967296.0) * 100.0;
  return weighted_length(length_weights(difficulty, supply.int_length_not_found), r);
}

// n letter classes: the rack class, with up to one or two positions of the missing class in half
// of the patterns.
std::string draw_pattern(WordSupply& supply, int n) {
  const std::string rack = "[" + supply.str_playable_letters_unique + "]";
  const std::string missing = "[" + supply.str_missing_letters + "]";
  common::DailyRandom& rng = supply.worker_rng;
  std::string pattern;
  if (rng.uniform(0, 1) == 1) {
    int budget = rng.uniform(1, 2);
    for (int i = 0; i < n; ++i) {
      const int f = rng.uniform(0, 1);
      if (budget > 0 && f == 1 && !supply.str_missing_letters.empty()) {
        pattern += missing;
        --budget;
      } else {
        pattern += rack;
      }
    }
  } else {
    for (int i = 0; i < n; ++i) pattern += rack;
  }
  return pattern;
}

// The row's range of the database's difficulty column, both ends included.
std::string difficulty_range(const std::string& difficulty) {
  const common::GameKind& kind = search_kind(difficulty);
  std::string range;
  if (kind.rank_low > 0) range = "difficulty >= " + std::to_string(kind.rank_low) + " AND ";
  return range + "difficulty <= " + std::to_string(kind.rank_high) + " AND ";
}

void store_found_word(WordSupply& supply, const std::string& word) {
  supply.hm_list_words_already_found[ring_slot(supply.int_hm_key_list_words_already_found,
                                               supply.hm_list_words_already_found.size())] = word;
  ++supply.int_hm_key_list_words_already_found;
  const int population = supply.int_word_population.load(std::memory_order_relaxed);
  supply.str_word_population[ring_slot(population, supply.str_word_population.size())] = word;
  // Publishes the entry written above.
  supply.int_word_population.store(population + 1, std::memory_order_release);
}

// One of the rows, uniformly by the worker's generator, among the plain words; none found when
// there is no such row.
void pick_search_row(WordSupply& supply) {
  auto& rows = supply.search_rows;
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [](const std::string& w) { return !dictionary::is_plain_word(w); }),
             rows.end());
  if (rows.empty()) return;
  const int j = supply.worker_rng.uniform(0, static_cast<int>(rows.size()) - 1);
  supply.str_word_to_play = rows[static_cast<size_t>(j)];
  supply.bool_dc_word_found = true;
}

// Records a failed length; true when this was the rack's fifth failure.
bool record_failure(WordSupply& supply, int n) {
  const int before = supply.length_not_found_pos;
  if (before >= 0 && before < kLengthsNotFound) supply.int_length_not_found[before] = n;
  ++supply.length_not_found_pos;
  return before >= kLengthsNotFound - 1;
}

void start_worker(const std::shared_ptr<WordSupply>& shared, const std::string& difficulty) {
  WordSupply& supply = *shared;
  supply.population_thread_active = true;
  // 3 - ahead; never more than three, whatever the position holds.
  const int count =
      std::clamp(supply.int_population_position -
                     supply.int_word_population.load(std::memory_order_acquire) + kWordsAhead,
                 1, kWordsAhead);
  supply.bool_dc_population_search_finished.store(false, std::memory_order_relaxed);

  auto& work = engine::BackgroundWork::instance();
  const uint64_t ticket = work.begin_job();
  auto job = [shared, difficulty, count, ticket] {
    auto& jobs = engine::BackgroundWork::instance();
    jobs.wait_for_turn(ticket);
    set_word_population(*shared, difficulty, count);
    jobs.end_job();
  };
  try {
    supply.population_thread = supply.start_thread
                                   ? supply.start_thread(std::move(job))
                                   : engine::BackgroundWork::start_thread(std::move(job));
    supply.thread_failure_logged = false;
  } catch (const std::system_error& error) {
    work.cancel_job();
    supply.population_thread_active = false;
    supply.bool_dc_population_search_finished.store(true, std::memory_order_relaxed);
    if (!supply.thread_failure_logged) {
      engine::logf("discover: cannot start the word search (%s); trying again", error.what());
      supply.thread_failure_logged = true;
    }
  }
}

}  // namespace

WordSupply::WordSupply(int population_capacity, int exclusion_capacity)
    : str_word_population(
          static_cast<size_t>(std::max(population_capacity, kSmallestPopulationCapacity))),
      hm_list_words_already_found(static_cast<size_t>(std::max(exclusion_capacity, 1))) {}

WordSupply::~WordSupply() {
  // The worker's own reference can be the last one: a thread cannot join itself.
  if (population_thread.joinable() && population_thread.get_id() == std::this_thread::get_id()) {
    population_thread.detach();
    return;
  }
  join_population_worker(*this);
}

const std::string& WordSupply::word_at(int index) const {
  return str_word_population[ring_slot(index, str_word_population.size())];
}

std::vector<std::string> WordSupply::words_already_found() const {
  const int capacity = exclusion_capacity();
  const int key = int_hm_key_list_words_already_found;
  const int first = std::max(0, key - capacity);
  std::vector<std::string> words;
  words.reserve(static_cast<size_t>(key - first));
  for (int i = first; i < key; ++i)
    words.push_back(hm_list_words_already_found[ring_slot(i, hm_list_words_already_found.size())]);
  return words;
}

bool maintain_sustainable_word_population(const std::shared_ptr<WordSupply>& shared,
                                          const std::string& difficulty) {
  WordSupply& supply = *shared;
  if (supply.bool_dc_max_population_for_current_letters.load(std::memory_order_acquire))
    return false;
  const int ahead =
      supply.int_word_population.load(std::memory_order_acquire) - supply.int_population_position;
  if (ahead >= kWordsAhead) {
    join_population_worker(supply);
    return true;
  }
  if (supply.population_thread_active) {
    // Still searching: look again at the next run.
    if (!supply.bool_dc_population_search_finished.load(std::memory_order_acquire)) return true;
    join_population_worker(supply);
    // The run that just ended may have exhausted the rack (a worker started now would record a
    // sixth failure past the end of the record), or filled the supply after `ahead` was read.
    if (supply.bool_dc_max_population_for_current_letters.load(std::memory_order_acquire))
      return false;
    if (supply.int_word_population.load(std::memory_order_acquire) -
            supply.int_population_position >=
        kWordsAhead)
      return true;
  }
  start_worker(shared, difficulty);
  return true;
}

void join_population_worker(WordSupply& supply) {
  if (supply.population_thread.joinable()) {
    // A worker waiting for its turn between frames would never end otherwise.
    engine::BackgroundWork::instance().release_jobs();
    supply.population_thread.join();
  }
  supply.population_thread_active = false;
}

void stop_population_worker(WordSupply& supply) {
  supply.stop_requested.store(true, std::memory_order_release);
  join_population_worker(supply);
  supply.stop_requested.store(false, std::memory_order_relaxed);
}

void attach_word_database(WordSupply& supply, const std::string& installed_path) {
  join_population_worker(supply);
  supply.worker_db = dictionary::open_search_connection(installed_path);
}

void reset_for_new_rack(WordSupply& supply) {
  join_population_worker(supply);
  supply.bool_dc_max_population_for_current_letters.store(false, std::memory_order_relaxed);
  supply.length_not_found_pos = 0;
  supply.int_length_not_found.fill(0);
}

void reset_for_new_game(WordSupply& supply) {
  reset_for_new_rack(supply);
  std::fill(supply.hm_list_words_already_found.begin(), supply.hm_list_words_already_found.end(),
            std::string());
  std::fill(supply.str_word_population.begin(), supply.str_word_population.end(), std::string());
  supply.int_hm_key_list_words_already_found = 0;
  supply.int_word_population.store(0, std::memory_order_relaxed);
  supply.int_population_position = 0;
  supply.bool_dc_population_search_finished.store(true, std::memory_order_relaxed);
}

void set_word_population(WordSupply& supply, const std::string& difficulty, int count) {
  int found = 0;
  do {
    const int n = draw_length(supply, difficulty);
    const std::string pattern = draw_pattern(supply, n);
    const std::string sql = population_statement(difficulty, pattern, supply.words_already_found());
    if (supply.on_statement) supply.on_statement(sql);
    supply.bool_dc_word_found = false;
    supply.str_word_to_play.clear();
    supply.search_rows.clear();
    // A failed statement counts as no row, even after it delivered some; so does a search without
    // rack letters. Rows that are not plain lowercase words are never picked.
    const bool ran =
        !supply.str_playable_letters_unique.empty() &&
        dictionary::run_statement_with(supply.worker_db.get(), sql, population_search_row, &supply);
    if (ran) pick_search_row(supply);
    if (ran && supply.bool_dc_word_found) {
      store_found_word(supply, supply.str_word_to_play);
      ++found;
    } else if (record_failure(supply, n)) {
      supply.bool_dc_max_population_for_current_letters.store(true, std::memory_order_release);
      break;
    }
  } while (found < count && !supply.stop_requested.load(std::memory_order_acquire));
  // The worker's last store: everything above is visible once the main thread sees it.
  supply.bool_dc_population_search_finished.store(true, std::memory_order_release);
}

int population_search_row(void* user_data, int columns, char** texts, char**) {
  auto* supply = static_cast<WordSupply*>(user_data);
  if (!supply) return 0;
  supply->search_rows.push_back(dictionary::column_text(columns, texts, 0));
  return 0;
}

float length_draw_percent(uint32_t v) {
  return static_cast<float>(std::min(v, kRandMax) / 21474836.0);
}

int percent_length(const std::string& difficulty, float c) {
  const common::GameKind& kind = search_kind(difficulty);
  int up_to = 0;
  int length = 0;
  for (const common::LengthShare& share : kind.lengths) {
    if (share.percent == 0) break;
    up_to += share.percent;
    length = share.length;
    if (c <= static_cast<float>(up_to)) return length;
  }
  return length;
}

LengthWeights length_weights(const std::string& difficulty,
                             const std::array<int, kLengthsNotFound>& failed) {
  const common::GameKind& kind = search_kind(difficulty);
  LengthWeights weights;
  for (const common::LengthShare& share : kind.lengths) {
    if (share.percent == 0) break;
    double weight = share.percent / 100.0;
    if (std::find(failed.begin(), failed.end(), share.length) != failed.end()) {
      weights.j += weight;
      weight = 0;
    }
    weights.shares[weights.count++] = {share.length, weight};
  }
  // Every length failed cannot happen (the fifth failure ends the rack); keep M finite anyway.
  weights.m = weights.j == 0 ? 100 : weights.j < 1 ? 100 / (1 - weights.j) : 100;
  return weights;
}

int weighted_length(const LengthWeights& weights, double r) {
  double up_to = 0;
  int length = 0;
  for (size_t i = 0; i < weights.count; ++i) {
    up_to += weights.shares[i].weight;
    length = weights.shares[i].length;
    if (r <= up_to * weights.m) return length;
  }
  return length;
}

std::string population_statement(const std::string& difficulty, const std::string& pattern,
                                 const std::vector<std::string>& excluded) {
  std::string sql = "SELECT word FROM words WHERE vulgar = 'false' AND ";
  sql += difficulty_range(difficulty);
  sql += "word GLOB '";
  sql += pattern;
  sql += "' AND word NOT IN (";
  for (size_t i = 0; i < excluded.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += "'" + excluded[i] + "'";
  }
  // Every match, in the words' own order: the worker's generator picks one.
  sql += ") ORDER BY word;";
  return sql;
}

}  // namespace discover
