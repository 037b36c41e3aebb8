// The hint and target searches on quibloftly.db with SQLite's own GLOB (glob:0) and with the
// fast one (glob:1), run through sqlite3_exec as the boards run them. Each benchmark reports the
// median, 99th percentile and worst single statement in microseconds.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "dictionary/fast_glob.h"
#include "dictionary/statement_values.h"

namespace {

const std::string kDatabase = std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db";

sqlite3* open_words(bool fast) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(kDatabase.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        (fast && !dictionary::register_fast_glob(db))) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// One connection for each GLOB, kept for the whole run like a board's.
sqlite3* words_database(bool fast) {
    static sqlite3* const builtin = open_words(false);
    static sqlite3* const replaced = open_words(true);
    return fast ? replaced : builtin;
}

int ignore_row(void*, int, char**, char**) {
    return 0;
}

// Times the statements round robin, one per iteration.
void run_statements(benchmark::State& state, const std::vector<std::string>& statements) {
    sqlite3* db = words_database(state.range(0) != 0);
    if (db == nullptr) {
        state.SkipWithError(("cannot open " + kDatabase).c_str());
        return;
    }
    std::vector<double> micros;
    size_t next = 0;
    for (auto _ : state) {
        const std::string& sql = statements[next++ % statements.size()];
        const auto start = std::chrono::steady_clock::now();
        sqlite3_exec(db, sql.c_str(), ignore_row, nullptr, nullptr);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
}

// Sixteen letters drawn by English letter frequency, like the tiles.
std::string random_rack(std::mt19937& rng) {
    static const std::vector<double> weights = {8.2, 1.5, 2.8, 4.3, 12.7, 2.2, 2.0, 6.1, 7.0, 0.2, 0.8, 4.0, 2.4,
                                                6.7, 7.5, 1.9, 0.1, 6.0, 6.3, 9.1, 2.8, 1.0, 2.4, 0.2, 2.0, 0.1};
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::string rack;
    for (int i = 0; i < 16; ++i) {
        rack += static_cast<char>('a' + pick(rng));
    }
    return rack;
}

// The class of the rack's letters, or of the letters it lacks.
std::string letter_class(const std::string& rack, bool present) {
    std::string letters;
    for (char c = 'a'; c <= 'z'; ++c) {
        if ((rack.find(c) != std::string::npos) == present) {
            letters += c;
        }
    }
    return "[" + letters + "]";
}

// `count` words such as a long game has played.
std::string played_list(int count) {
    static const std::string pool[] = {"rain", "tile", "stone", "notes", "alert", "train", "learn",
                                       "tones", "earns", "rinse", "lines", "rates", "stare", "tears"};
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        words.push_back(pool[i % 14] + std::string(static_cast<size_t>(i / 14), 's'));
    }
    return dictionary::quoted_list(words.data(), count);
}

std::string hint_statement(const std::string& cls, int n, const std::string& played) {
    std::string sql = "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40 AND word GLOB '";
    for (int i = 0; i < n; ++i) {
        sql += cls;
    }
    return sql + "' AND word NOT IN (" + played + ") AND word NOT IN () AND word NOT IN () AND word NOT IN () LIMIT 1;";
}

// A rack of consonants spells nothing, so the statement scans every hint candidate and finds no row.
// range(1): words played before.
void BM_GlobHintSpellsNothing(benchmark::State& state) {
    const std::string played = played_list(static_cast<int>(state.range(1)));
    std::vector<std::string> statements;
    for (int n = 4; n <= 6; ++n) {
        statements.push_back(hint_statement("[bcdfghklmnprstvw]", n, played));
    }
    run_statements(state, statements);
}
BENCHMARK(BM_GlobHintSpellsNothing)->ArgsProduct({{0, 1}, {0, 200}})->ArgNames({"glob", "played"})->Iterations(600);

void BM_GlobHintRandomRacks(benchmark::State& state) {
    std::mt19937 rng(7);
    const std::string played = played_list(30);
    std::vector<std::string> statements;
    for (int i = 0; i < 300; ++i) {
        statements.push_back(hint_statement(letter_class(random_rack(rng), true), 4 + i % 3, played));
    }
    run_statements(state, statements);
}
BENCHMARK(BM_GlobHintRandomRacks)->DenseRange(0, 1)->ArgName("glob")->Iterations(900);

struct TargetLevel {
    const char* range;
    std::vector<int> lengths;  // in proportion to how often the worker draws them
};

// range(1): 0 easy, 1 medium, 2 hard; patterns built as the worker builds them, 60 words found before.
void BM_GlobTargetSearch(benchmark::State& state) {
    static const std::vector<TargetLevel> levels = {
        {"difficulty <= 20 AND ", {3, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 7}},
        {"difficulty >= 20 AND difficulty <= 35 AND ", {4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 7, 8}},
        {"difficulty >= 35 AND difficulty <= 55 AND ", {5, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 9}},
    };
    const TargetLevel& level = levels[static_cast<size_t>(state.range(1))];
    const std::string found = played_list(60);
    std::mt19937 rng(11);
    std::vector<std::string> statements;
    for (int i = 0; i < 300; ++i) {
        const std::string rack = random_rack(rng);
        const int n = level.lengths[rng() % level.lengths.size()];
        int budget = (rng() % 2 == 0) ? 0 : 1 + static_cast<int>(rng() % 2);
        std::string pattern;
        for (int p = 0; p < n; ++p) {
            const bool missing = budget > 0 && rng() % 2 == 1;
            budget -= missing ? 1 : 0;
            pattern += letter_class(rack, !missing);
        }
        statements.push_back(std::string("SELECT word FROM words WHERE vulgar = 'false' AND ") + level.range +
                             "word GLOB '" + pattern + "' AND word NOT IN (" + found + ") ORDER BY RANDOM() LIMIT 1;");
    }
    run_statements(state, statements);
}
BENCHMARK(BM_GlobTargetSearch)->ArgsProduct({{0, 1}, {0, 1, 2}})->ArgNames({"glob", "level"})->Iterations(600);

}  // namespace
