#pragma once
// Keeping the Discover word supply filled: the board's 0.2 s upkeep step, the worker thread that
// searches the database for hidden words the rack can spell, and the joins.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/game_kinds.h"
#include "discover/word_supply.h"

namespace discover {

// The body of the board's upkeep step (main thread, every 0.2 s). Joins a finished worker and,
// while fewer than three words are ahead, starts one for the missing words with a copy of
// `difficulty`; the worker draws from the supply's own generator. Returns false when the supply
// is exhausted for the current rack: the caller unschedules its step. The worker holds `supply`
// too, so the data both threads touch lives as long as either side needs it.
bool maintain_sustainable_word_population(const std::shared_ptr<WordSupply>& supply,
                                          const std::string& difficulty);

// Joins a worker that is still running or finished and not joined; afterwards no worker runs and
// `population_thread_active` is false. Used by board creation, the soft restart and leaving.
void join_population_worker(WordSupply& supply);

// As join_population_worker, but a worker still searching ends after the statement it is running
// rather than after all its searches: leaving the stage and a new board wait for one statement
// at most.
void stop_population_worker(WordSupply& supply);

// Opens the worker's own read-only connection to the installed database at `installed_path`
// (joining a worker first). Called by each board's creation after the board opened its own.
void attach_word_database(WordSupply& supply, const std::string& installed_path);

// Game start: joins any worker, then empties the supply and the exclusion list and clears the
// failure record and the flags (finished set, exhausted cleared).
void reset_for_new_game(WordSupply& supply);
// Board creation and rack redraw: joins any worker, clears the failure record and the exhausted
// flag. The supply and the exclusion list carry over.
void reset_for_new_rack(WordSupply& supply);

// The worker's body: searches until `count` hidden words were added or the rack failed five
// times, then sets `bool_dc_population_search_finished`.
void set_word_population(WordSupply& supply, const std::string& difficulty, int count);

// Row call-back of the search: keeps every row in `search_rows`; `user_data` is the WordSupply.
int population_search_row(void* user_data, int columns, char** texts, char** names);

// --- the draws, exposed for tests ---
// C = v / 21474836.0 for a draw v in 0..RAND_MAX.
float length_draw_percent(uint32_t v);
// Word length from C (0..100) for a difficulty whose row draws by percentage.
int percent_length(const std::string& difficulty, float c);
// The weights of a difficulty's lengths with the failed ones zeroed: J (the removed weight) and
// the scale M.
struct LengthWeights {
  struct Share {
    int length = 0;
    double weight = 0;
  };
  std::array<Share, common::kMaxLengthShares> shares{};
  size_t count = 0;
  double j = 0;
  double m = 100;
};
LengthWeights length_weights(const std::string& difficulty,
                             const std::array<int, kLengthsNotFound>& failed);
// The word length for R (0..100) under the weights, walking the lengths in the row's order.
int weighted_length(const LengthWeights& weights, double r);
// The search statement for length n, difficulty and pattern classes already chosen.
std::string population_statement(const std::string& difficulty, const std::string& pattern,
                                 const std::vector<std::string>& excluded);

}  // namespace discover
