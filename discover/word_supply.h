#pragma once
// The Discover word supply: the hidden words found for the current rack, the words already hidden
// in this game, the failure record of the searches and the worker thread that fills it. It is held
// by a shared_ptr on both sides: the board's state keeps one for the board's life and each running
// worker holds another.
//
// Threads. The worker writes the supply while the main thread plays. What crosses the threads is
// made visible in order with atomics, never a lock:
//  - a new hidden word is written into its entry before `int_word_population` is increased
//    (release store; the main thread's loads acquire), so every entry below the count is complete;
//  - `bool_dc_max_population_for_current_letters` is stored before
//    `bool_dc_population_search_finished`, which is the worker's last store (both release);
//  - everything else (letter strings, failure record, exclusion list, `str_word_to_play`,
//    `bool_dc_word_found`, the worker's generators and connection) belongs to the worker while it
//    runs and to the main thread otherwise; thread start and join order those accesses.
// The main thread writes the letter strings and resets the supply only while no worker runs: it
// joins first, always through join_population_worker (never `population_thread.join()` directly;
// in the headless frame-synchronous mode a worker may still be waiting for its turn).
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/daily_random.h"
#include "dictionary/word_database.h"

namespace discover {

// Capacities of the supply of hidden words and of the list of words already hidden.
inline constexpr int kWordPopulationCapacity = 500;
inline constexpr int kWordsAlreadyFoundCapacity = 2000;
// The upkeep keeps the current hidden word and two more ready.
inline constexpr int kWordsAhead = 3;
// A rack whose searches failed this many times has no more hidden words.
inline constexpr int kLengthsNotFound = 5;

struct WordSupply {
  // Capacities are fixed for the supply's life (tests use small ones). Both lists are rings
  // indexed by ever-growing counters: the supply keeps the newest `population_capacity` words
  // (only the current word and the ones after it are ever read), the exclusion list the newest
  // `exclusion_capacity` hidden words, so a game can go on for ever and no index passes an end.
  explicit WordSupply(int population_capacity = kWordPopulationCapacity,
                      int exclusion_capacity = kWordsAlreadyFoundCapacity);
  WordSupply(const WordSupply&) = delete;
  WordSupply& operator=(const WordSupply&) = delete;
  // Joins a worker still running.
  ~WordSupply();

  // The hidden word number `index` (0-based, counted over the whole game); valid for the current
  // word and every later one below `int_word_population`.
  const std::string& word_at(int index) const;
  // The current hidden word (entry `int_population_position`).
  const std::string& current_word() const { return word_at(int_population_position); }
  // Words hidden in this game that the next search still excludes, oldest first.
  std::vector<std::string> words_already_found() const;
  int population_capacity() const { return static_cast<int>(str_word_population.size()); }
  int exclusion_capacity() const { return static_cast<int>(hm_list_words_already_found.size()); }

  // --- the supply (ring of hidden words) ---
  std::vector<std::string> str_word_population;
  std::atomic<int> int_word_population{0};
  // Main thread only.
  int int_population_position = 0;

  // --- words hidden in this game (ring; the exclusion list of the search) ---
  std::vector<std::string> hm_list_words_already_found;
  int int_hm_key_list_words_already_found = 0;

  // --- the last search (worker) ---
  // Every word the statement returned, in the order of the words themselves; the search picks
  // one with `worker_rng`, so the pick never rests on the order SQLite happens to visit rows in.
  std::vector<std::string> search_rows;
  std::string str_word_to_play;
  bool bool_dc_word_found = false;

  // --- failed searches for the current rack ---
  std::array<int, kLengthsNotFound> int_length_not_found{};
  int length_not_found_pos = 0;

  // --- worker state ---
  std::atomic<bool> bool_dc_population_search_finished{true};
  std::atomic<bool> bool_dc_max_population_for_current_letters{false};
  // Set by the main thread to end a worker after the statement it is running (leaving, a new
  // board); the worker reads it between statements.
  std::atomic<bool> stop_requested{false};
  // Main thread only.
  bool population_thread_active = false;
  std::thread population_thread;

  // --- the rack's letters, lowercase, alphabetical (main thread, while no worker runs) ---
  std::string str_playable_letters_unique;
  std::string str_missing_letters;

  // --- what the worker searches with ---
  // Read-only connection to the installed database, used by the worker alone (see
  // attach_word_database); empty: every search fails.
  dictionary::WordDatabase worker_db;
  // The worker's own generator: lengths, patterns and the word picked among the rows. Set once a
  // game at its start (from the game's draws) and carried from one worker to the next, so the
  // searches of a game run in the same order with the same draws however the player's pace
  // spreads them over workers.
  common::DailyRandom worker_rng;

  // --- test hooks ---
  // Starts a thread running the job; empty: std::thread. May throw std::system_error.
  std::function<std::thread(std::function<void()>)> start_thread;
  // Sees every statement the worker runs (on the worker thread).
  std::function<void(const std::string&)> on_statement;
  // Set after a thread could not be created, so the failure is logged once until one starts.
  bool thread_failure_logged = false;
};

}  // namespace discover
