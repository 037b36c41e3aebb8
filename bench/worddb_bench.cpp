// Times the four statement forms the game runs on quibloftly.db, built as text and run through
// sqlite3_exec exactly as the boards do. Each benchmark reports the median, 99th percentile and
// worst single statement in microseconds besides Google Benchmark's mean.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kDatabase = std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db";

sqlite3* word_database() {
    static sqlite3* db = [] {
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2(kDatabase.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(handle);
            handle = nullptr;
        }
        return handle;
    }();
    return db;
}

int count_row(void* rows, int, char**, char**) {
    ++*static_cast<int*>(rows);
    return 0;
}

// Times every statement once per iteration, round robin, and reports the spread of single runs.
void run_statements(benchmark::State& state, const std::vector<std::string>& statements) {
    sqlite3* db = word_database();
    if (db == nullptr) {
        state.SkipWithError(("cannot open " + kDatabase).c_str());
        return;
    }
    std::vector<double> micros;
    size_t next = 0;
    int rows = 0;
    for (auto _ : state) {
        const std::string& sql = statements[next++ % statements.size()];
        const auto start = std::chrono::steady_clock::now();
        sqlite3_exec(db, sql.c_str(), count_row, &rows, nullptr);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
    state.counters["rows_per_stmt"] = static_cast<double>(rows) / static_cast<double>(micros.size());
}

std::string quoted_list(const std::vector<std::string>& words) {
    std::string list;
    for (const std::string& word : words) {
        list += (list.empty() ? "'" : ", '") + word + "'";
    }
    return list;
}

// Sixteen letters drawn by English letter frequency, like the game's tiles.
std::string random_rack(std::mt19937& rng) {
    static const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    static const std::vector<double> weights = {8.2, 1.5, 2.8, 4.3, 12.7, 2.2, 2.0, 6.1, 7.0, 0.2, 0.8, 4.0, 2.4,
                                                6.7, 7.5, 1.9, 0.1, 6.0, 6.3, 9.1, 2.8, 1.0, 2.4, 0.2, 2.0, 0.1};
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::string rack;
    for (int i = 0; i < 16; ++i) {
        rack += letters[pick(rng)];
    }
    return rack;
}

std::string letter_class(const std::string& rack) {
    std::string distinct = rack;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return "[" + distinct + "]";
}

std::string missing_class(const std::string& rack) {
    std::string missing;
    for (char c = 'a'; c <= 'z'; ++c) {
        if (rack.find(c) == std::string::npos) {
            missing += c;
        }
    }
    return "[" + missing + "]";
}

std::vector<std::string> some_words(int count) {
    static const std::vector<std::string> pool = {"rain", "tile", "stone", "notes", "alert", "train", "learn",
                                                  "tones", "earns", "rinse", "lines", "rates", "stare", "tears"};
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        words.push_back(pool[static_cast<size_t>(i) % pool.size()] + std::string(static_cast<size_t>(i / 14), 's'));
    }
    return words;
}

std::string hint_statement(const std::string& cls, int n, const std::vector<std::string>& excluded) {
    std::string sql = "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40 AND word GLOB '";
    for (int i = 0; i < n; ++i) {
        sql += cls;
    }
    const std::string list = quoted_list(excluded);
    return sql + "' AND word NOT IN (" + list + ") AND word NOT IN () AND word NOT IN () AND word NOT IN () LIMIT 1;";
}

void BM_ClassicLookup(benchmark::State& state) {
    std::vector<std::string> statements;
    for (const char* word : {"colour", "color", "quibble", "zzyzx", "rain", "aardvark", "xqj", "strengths"}) {
        statements.push_back(std::string("select word, spelling, difficulty from words where word = '") + word +
                             "' limit 1");
    }
    run_statements(state, statements);
}
BENCHMARK(BM_ClassicLookup);

void BM_DiscoverLookup(benchmark::State& state) {
    std::vector<std::string> statements;
    for (const char* word : {"stone", "tones", "notes", "onset", "qzvx", "seton", "steno", "tonse"}) {
        statements.push_back(std::string("select word from words where word = '") + word + "' limit 1");
    }
    run_statements(state, statements);
}
BENCHMARK(BM_DiscoverLookup);

// Random racks, lengths 4 to 6, with state.range(0) words excluded.
void BM_HintSearch(benchmark::State& state) {
    std::mt19937 rng(7);
    const auto excluded = some_words(static_cast<int>(state.range(0)));
    std::vector<std::string> statements;
    for (int i = 0; i < 300; ++i) {
        statements.push_back(hint_statement(letter_class(random_rack(rng)), 4 + i % 3, excluded));
    }
    run_statements(state, statements);
}
BENCHMARK(BM_HintSearch)->Arg(0)->Arg(200);

// The worst case: a rack of sixteen consonants spells nothing, so every statement scans all
// hint candidates and returns no row.
void BM_HintSearchSpellsNothing(benchmark::State& state) {
    const auto excluded = some_words(static_cast<int>(state.range(0)));
    std::vector<std::string> statements;
    for (int n = 4; n <= 6; ++n) {
        statements.push_back(hint_statement("[bcdfghklmnprstvw]", n, excluded));
    }
    run_statements(state, statements);
}
BENCHMARK(BM_HintSearchSpellsNothing)->Arg(0)->Arg(200);

// A whole hint request on a rack that spells nothing, as the Classic board runs it: random
// lengths from 4 to 6 are queried (a given-up length again when drawn) until all three are given up.
void BM_HintRequestSpellsNothing(benchmark::State& state) {
    std::mt19937 rng(5);
    std::vector<std::string> statements;
    for (int n = 4; n <= 6; ++n) {
        statements.push_back(hint_statement("[bcdfghklmnprstvw]", n, {}));
    }
    sqlite3* db = word_database();
    if (db == nullptr) {
        state.SkipWithError(("cannot open " + kDatabase).c_str());
        return;
    }
    int queries = 0;
    int requests = 0;
    for (auto _ : state) {
        bool given_up[3] = {false, false, false};
        while (!(given_up[0] && given_up[1] && given_up[2])) {
            const auto n = static_cast<size_t>(std::uniform_int_distribution<int>(0, 2)(rng));
            int rows = 0;
            sqlite3_exec(db, statements[n].c_str(), count_row, &rows, nullptr);
            given_up[n] = given_up[n] || rows == 0;
            ++queries;
        }
        ++requests;
    }
    state.counters["queries_per_request"] = static_cast<double>(queries) / requests;
}
BENCHMARK(BM_HintRequestSpellsNothing)->Unit(benchmark::kMillisecond);

struct TargetLevel {
    const char* range;
    std::vector<int> lengths;  // in proportion to how often the game draws them
};

// range(0): 0 easy, 1 medium, 2 hard; patterns as the worker builds them, 60 words found before.
void BM_TargetSearch(benchmark::State& state) {
    static const std::vector<TargetLevel> levels = {
        {"difficulty <= 20 AND ", {3, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 7}},
        {"difficulty >= 20 AND difficulty <= 35 AND ", {4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 7, 8}},
        {"difficulty >= 35 AND difficulty <= 55 AND ", {5, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 9}},
    };
    const TargetLevel& level = levels[static_cast<size_t>(state.range(0))];
    const std::string excluded = quoted_list(some_words(60));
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
            pattern += missing ? missing_class(rack) : letter_class(rack);
        }
        statements.push_back(std::string("SELECT word FROM words WHERE vulgar = 'false' AND ") + level.range +
                             "word GLOB '" + pattern + "' AND word NOT IN (" + excluded +
                             ") ORDER BY RANDOM() LIMIT 1;");
    }
    run_statements(state, statements);
}
BENCHMARK(BM_TargetSearch)->DenseRange(0, 2)->ArgName("level");

}  // namespace
