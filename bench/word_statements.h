#pragma once
// Statement text and timing shared by the word database benchmarks, so the built-in and the fast
// GLOB are timed on the same racks, patterns and exclusion lists as the plain statement forms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/timings.h"
#include "dictionary/statement_values.h"
#include "discover/word_supply.h"

namespace bench_words {

// A rack of consonants that spells nothing: a hint search over it scans every candidate.
inline const std::string kSpellsNothing = "[bcdfghklmnprstvw]";

inline const std::string& database_path() {
  static const std::string path = std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db";
  return path;
}

// quibloftly.db read-only, or nullptr when it cannot be opened.
inline sqlite3* open_database() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database_path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// Marks the benchmark skipped when there is no database; true then.
inline bool skipped_without(benchmark::State& state, sqlite3* db) {
  if (db == nullptr) {
    state.SkipWithError(("cannot open " + database_path()).c_str());
  }
  return db == nullptr;
}

inline int count_row(void* rows, int, char**, char**) {
  ++*static_cast<int*>(rows);
  return 0;
}

// Times the statements round robin, one per iteration, and reports the median, 99th percentile and
// worst single statement in microseconds. Returns the rows they found.
inline int run_statements(benchmark::State& state, sqlite3* db,
                          const std::vector<std::string>& statements) {
  if (skipped_without(state, db)) {
    return 0;
  }
  std::vector<double> micros;
  size_t next = 0;
  int rows = 0;
  for (auto _ : state) {
    const std::string& sql = statements[next++ % statements.size()];
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, sql.c_str(), count_row, &rows, nullptr);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  bench_timing::report_percentiles(state, std::move(micros), "us");
  return rows;
}

// Sixteen letters drawn by English letter frequency, like the tiles.
inline std::string random_rack(std::mt19937& rng) {
  static const std::vector<double> weights = {8.2, 1.5, 2.8, 4.3, 12.7, 2.2, 2.0, 6.1, 7.0,
                                              0.2, 0.8, 4.0, 2.4, 6.7,  7.5, 1.9, 0.1, 6.0,
                                              6.3, 9.1, 2.8, 1.0, 2.4,  0.2, 2.0, 0.1};
  std::discrete_distribution<int> pick(weights.begin(), weights.end());
  std::string rack;
  for (int i = 0; i < 16; ++i) {
    rack += static_cast<char>('a' + pick(rng));
  }
  return rack;
}

// The class of the rack's letters, or of the letters it lacks.
inline std::string letter_class(const std::string& rack, bool present) {
  std::string letters;
  for (char c = 'a'; c <= 'z'; ++c) {
    if ((rack.find(c) != std::string::npos) == present) {
      letters += c;
    }
  }
  return "[" + letters + "]";
}

// `count` words such as a long game has played, as a quoted list.
inline std::string played_list(int count) {
  static const std::string pool[] = {"rain",  "tile",  "stone", "notes", "alert", "train", "learn",
                                     "tones", "earns", "rinse", "lines", "rates", "stare", "tears"};
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    words.push_back(pool[i % 14] + std::string(static_cast<size_t>(i / 14), 's'));
  }
  return dictionary::quoted_list(words.data(), count);
}

// A hint search for an `n`-letter word of `cls` letters, `played` excluded.
inline std::string hint_statement(const std::string& cls, int n, const std::string& played) {
  std::string sql =
      "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40 AND word GLOB '";
  for (int i = 0; i < n; ++i) {
    sql += cls;
  }
  return sql + "' AND word NOT IN (" + played +
         ") AND word NOT IN () AND word NOT IN () AND word NOT IN () LIMIT 1;";
}

// The hint searches of lengths 4 to 6 on a rack that spells nothing.
inline std::vector<std::string> spells_nothing_hints(const std::string& played) {
  std::vector<std::string> statements;
  for (int n = 4; n <= 6; ++n) {
    statements.push_back(hint_statement(kSpellsNothing, n, played));
  }
  return statements;
}

// Hint searches on 300 random racks, lengths 4 to 6 in turn.
inline std::vector<std::string> random_rack_hints(const std::string& played) {
  std::mt19937 rng(7);
  std::vector<std::string> statements;
  for (int i = 0; i < 300; ++i) {
    statements.push_back(hint_statement(letter_class(random_rack(rng), true), 4 + i % 3, played));
  }
  return statements;
}

struct TargetLevel {
  const char* range;
  std::vector<int> lengths;  // in proportion to how often the worker draws them
};

// 0 easy, 1 medium, 2 hard.
inline const TargetLevel& target_level(int64_t index) {
  static const std::vector<TargetLevel> levels = {
      {"difficulty <= 20 AND ", {3, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 7}},
      {"difficulty >= 20 AND difficulty <= 35 AND ",
       {4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 7, 8}},
      {"difficulty >= 35 AND difficulty <= 55 AND ",
       {5, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 9}},
  };
  return levels[static_cast<size_t>(index)];
}

// A target pattern of `n` classes of the rack's letters, up to two of them of the letters it lacks.
inline std::string target_pattern(const std::string& rack, int n, std::mt19937& rng) {
  int budget = (rng() % 2 == 0) ? 0 : 1 + static_cast<int>(rng() % 2);
  std::string pattern;
  for (int p = 0; p < n; ++p) {
    const bool missing = budget > 0 && rng() % 2 == 1;
    budget -= missing ? 1 : 0;
    pattern += letter_class(rack, !missing);
  }
  return pattern;
}

// 300 target searches at `level`, patterns built as the worker builds them, 60 words found before.
inline std::vector<std::string> target_statements(const TargetLevel& level) {
  const std::string found = played_list(60);
  std::mt19937 rng(11);
  std::vector<std::string> statements;
  for (int i = 0; i < 300; ++i) {
    const std::string rack = random_rack(rng);
    const int n = level.lengths[rng() % level.lengths.size()];
    statements.push_back(std::string("SELECT word FROM words WHERE vulgar = 'false' AND ") +
                         level.range + "word GLOB '" + target_pattern(rack, n, rng) +
                         "' AND word NOT IN (" + found + ") ORDER BY word;");
  }
  return statements;
}

// `count` words a Discover game could hide, from the `offset`th on in word order.
inline std::vector<std::string> game_words(int count, int offset) {
  std::vector<std::string> words;
  sqlite3* db = open_database();
  if (db == nullptr) return words;
  const std::string sql =
      "SELECT word FROM words WHERE vulgar = 'false' AND difficulty <= 55 AND length(word) "
      "BETWEEN 3 AND 9 ORDER BY word LIMIT " +
      std::to_string(count) + " OFFSET " + std::to_string(offset) + ";";
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int, char** texts, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(texts[0] ? texts[0] : "");
        return 0;
      },
      &words, nullptr);
  sqlite3_close(db);
  return words;
}

// A rack's distinct letters and the letters it lacks, as the Discover board derives them.
inline void set_rack(discover::WordSupply& supply, const std::string& rack) {
  supply.str_playable_letters_unique.clear();
  supply.str_missing_letters.clear();
  for (char c = 'a'; c <= 'z'; ++c)
    (rack.find(c) != std::string::npos ? supply.str_playable_letters_unique
                                       : supply.str_missing_letters) += c;
}

}  // namespace bench_words
