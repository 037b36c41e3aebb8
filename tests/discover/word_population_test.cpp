// The Discover word supply: word lengths, patterns, the exclusion list, the upkeep's joins and
// counts, exhaustion, capacities, thread failures and repeatability, on small word databases.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "dictionary/word_database.h"
#include "discover/word_population.h"
#include "engine/background_work.h"
#include "engine/log.h"
#include "shell/runtime.h"

namespace {

using discover::WordSupply;

constexpr const char* kRack = "aeilnrst";
constexpr const char* kMissing = "bcdfghjkmopquvwxyz";
constexpr const char* kAllLetters = "abcdefghijklmnopqrstuvwxyz";

struct Row {
  std::string word;
  int difficulty;
  bool vulgar = false;
};

// Easy words the rack spells, some with one or two letters it lacks, and words no easy search may
// return: vulgar, medium, hard and too hard.
const std::vector<Row> kSmallDictionary = {
    {"tea", 10},      {"sea", 10},       {"art", 10},    {"rain", 10},    {"tile", 10},
    {"star", 10},     {"rest", 10},      {"line", 10},   {"nest", 10},    {"stair", 10},
    {"train", 10},    {"slate", 10},     {"listen", 10}, {"silent", 10},  {"retinal", 10},
    {"bait", 10},     {"cart", 12},      {"mast", 15},   {"pine", 20},    {"paint", 20},
    {"blast", 18},    {"sin", 10, true}, {"snail", 30},  {"saltier", 45}, {"rails", 90},
    {"entrails", 40}, {"latrines", 50},
};

// A word database file of its own, removed with the fixture.
class WordDbFile {
 public:
  explicit WordDbFile(const std::vector<Row>& rows) {
    dir_ = shell::make_temp_dir("quib-words");
    path_ = dir_ + "quibloftly.db";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    std::string sql = "BEGIN; CREATE TABLE words (word, spelling, difficulty, vulgar);";
    for (const Row& row : rows)
      sql += "INSERT INTO words VALUES ('" + row.word + "', '', " + std::to_string(row.difficulty) +
             ", '" + (row.vulgar ? "true" : "false") + "');";
    sql += "COMMIT;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  ~WordDbFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string dir_, path_;
};

// Words of every length from 3 to 9 at every difficulty, `per_length` of each, spelled from any
// letters: with both classes set to the whole alphabet no search fails while fewer than
// `per_length` words of a length are excluded.
std::vector<Row> plentiful_dictionary(int per_length) {
  std::vector<Row> rows;
  for (int length = 3; length <= 9; ++length)
    for (int difficulty : {10, 30, 45})
      for (int k = 0; k < per_length; ++k) {
        std::string word(static_cast<size_t>(length), 'a');
        word[0] = static_cast<char>('a' + k);
        word[1] = static_cast<char>('a' + difficulty / 5);
        rows.push_back({word, difficulty});
      }
  return rows;
}

struct Statement {
  std::string range;
  std::vector<std::string> classes;
  std::vector<std::string> excluded;
};

Statement parse(const std::string& sql) {
  static const std::regex shape(
      "SELECT word FROM words WHERE vulgar = 'false' AND (.*)word GLOB '([^']*)' AND word NOT IN "
      "\\(([^)]*)\\) ORDER BY word;");
  std::smatch m;
  Statement s;
  if (!std::regex_match(sql, m, shape)) {
    ADD_FAILURE() << "unexpected statement: " << sql;
    return s;
  }
  s.range = m[1];
  const std::string pattern = m[2];
  static const std::regex klass("\\[([a-z]*)\\]");
  for (auto it = std::sregex_iterator(pattern.begin(), pattern.end(), klass);
       it != std::sregex_iterator(); ++it)
    s.classes.push_back((*it)[1]);
  const std::string list = m[3];
  static const std::regex quoted("'([a-z]+)'");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted);
       it != std::sregex_iterator(); ++it)
    s.excluded.push_back((*it)[1]);
  return s;
}

class WordPopulation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Truly concurrent: nothing holds the worker back between frames.
    engine::BackgroundWork::instance().set_frame_synchronous(false);
    engine::set_log_sink([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    engine::BackgroundWork::instance().set_frame_synchronous(false);
    engine::set_log_sink(nullptr);
  }

  // A game on `db` with the test rack, statements recorded.
  void start_game(WordSupply& supply, const WordDbFile& db, const char* rack = kRack,
                  const char* missing = kMissing) {
    discover::attach_word_database(supply, db.path());
    discover::reset_for_new_game(supply);
    supply.worker_rng.seed(7);
    supply.str_playable_letters_unique = rack;
    supply.str_missing_letters = missing;
    supply.on_statement = [this](const std::string& sql) { statements.push_back(sql); };
  }
  // One run of the upkeep, then let the worker it may have started finish.
  bool upkeep(const std::shared_ptr<WordSupply>& owned, const std::string& difficulty = "easy") {
    const bool keep = discover::maintain_sustainable_word_population(owned, difficulty);
    engine::BackgroundWork::instance().settle();
    return keep;
  }

  std::vector<std::string> statements;
  std::vector<std::string> log;
};

TEST(WordLengths, EasyAndMediumTablesAtTheirEdges) {
  struct Case {
    const char* difficulty;
    float c;
    int length;
  };
  const Case cases[] = {
      {"easy", 0, 4},        {"easy", 40, 4},   {"easy", 40.001f, 5},  {"easy", 80, 5},
      {"easy", 80.001f, 3},  {"easy", 85, 3},   {"easy", 85.001f, 6},  {"easy", 95, 6},
      {"easy", 95.001f, 7},  {"easy", 100, 7},  {"medium", 0, 5},      {"medium", 38, 5},
      {"medium", 38.01f, 6}, {"medium", 76, 6}, {"medium", 76.01f, 4}, {"medium", 86, 4},
      {"medium", 86.01f, 7}, {"medium", 95, 7}, {"medium", 95.01f, 8}, {"medium", 100, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.difficulty) + " C=" + std::to_string(c.c));
    EXPECT_EQ(discover::percent_length(c.difficulty, c.c), c.length);
  }
  // The draw's ends: rand() = 0 gives C = 0, RAND_MAX gives exactly 100 (7 easy, 8 medium).
  EXPECT_EQ(discover::length_draw_percent(0), 0.0f);
  EXPECT_EQ(discover::length_draw_percent(2147483647u), 100.0f);
  EXPECT_EQ(discover::percent_length("easy", discover::length_draw_percent(2147483647u)), 7);
  EXPECT_EQ(discover::percent_length("medium", discover::length_draw_percent(2147483647u)), 8);
}

TEST(WordLengths, HardDrawLeavesOutFailedLengthsAndKeepsTheOthersInProportion) {
  const auto none = discover::length_weights("hard", {0, 0, 0, 0, 0});
  EXPECT_EQ(none.j, 0);
  EXPECT_EQ(none.m, 100);
  const auto six_seven = discover::length_weights("hard", {6, 7, 0, 0, 0});
  EXPECT_DOUBLE_EQ(six_seven.j, 0.8);
  EXPECT_DOUBLE_EQ(six_seven.m, 500);
  // A length that failed twice is left out once.
  EXPECT_DOUBLE_EQ(discover::length_weights("hard", {6, 6, 0, 0, 0}).j, 0.4);
  // Lengths the hard table never draws change nothing.
  EXPECT_EQ(discover::length_weights("hard", {3, 4, 0, 0, 0}).j, 0);

  struct Case {
    const char* name;
    discover::LengthWeights weights;
    double r;
    int length;
  };
  const Case cases[] = {
      {"none", none, 0, 6},         {"none", none, 40, 6},        {"none", none, 40.01, 7},
      {"none", none, 80, 7},        {"none", none, 80.01, 5},     {"none", none, 85, 5},
      {"none", none, 85.01, 8},     {"none", none, 95, 8},        {"none", none, 95.01, 9},
      {"none", none, 100, 9},       {"6,7", six_seven, 0, 6},     {"6,7", six_seven, 1e-9, 5},
      {"6,7", six_seven, 25, 5},    {"6,7", six_seven, 25.01, 8}, {"6,7", six_seven, 75, 8},
      {"6,7", six_seven, 75.01, 9}, {"6,7", six_seven, 100, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " R=" + std::to_string(c.r));
    EXPECT_EQ(discover::weighted_length(c.weights, c.r), c.length);
  }
}

TEST_F(WordPopulation, PatternsHaveOneClassPerLetterAndAtMostTwoMissingLetters) {
  // No connection: every search fails, five statements per rack.
  for (const char* difficulty : {"easy", "medium", "hard"}) {
    SCOPED_TRACE(difficulty);
    std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();
    WordSupply& supply = *owned;
    supply.str_playable_letters_unique = kRack;
    supply.str_missing_letters = kMissing;
    supply.on_statement = [this](const std::string& sql) { statements.push_back(sql); };
    statements.clear();
    std::map<int, int> missing_positions_seen;
    std::set<size_t> lengths_seen;
    for (uint32_t seed = 0; seed < 60; ++seed) {
      discover::reset_for_new_rack(supply);
      supply.worker_rng.seed(seed);
      discover::set_word_population(supply, difficulty, 3);
      EXPECT_TRUE(supply.bool_dc_max_population_for_current_letters);
      EXPECT_TRUE(supply.bool_dc_population_search_finished);
    }
    ASSERT_EQ(statements.size(), 60u * 5);
    for (size_t i = 0; i < statements.size(); ++i) {
      const Statement s = parse(statements[i]);
      int missing = 0;
      for (const std::string& k : s.classes) {
        EXPECT_TRUE(k == kRack || k == kMissing) << k;
        missing += k == kMissing;
      }
      EXPECT_LE(missing, 2) << statements[i];
      ++missing_positions_seen[missing];
      lengths_seen.insert(s.classes.size());
      const std::string range = std::string(difficulty) == "easy" ? "difficulty <= 20 AND "
                                : std::string(difficulty) == "medium"
                                    ? "difficulty >= 20 AND difficulty <= 35 AND "
                                    : "difficulty >= 35 AND difficulty <= 55 AND ";
      EXPECT_EQ(s.range, range);
    }
    const std::set<size_t> lengths =
        std::string(difficulty) == "easy"     ? std::set<size_t>{3, 4, 5, 6, 7}
        : std::string(difficulty) == "medium" ? std::set<size_t>{4, 5, 6, 7, 8}
                                              : std::set<size_t>{5, 6, 7, 8, 9};
    for (size_t n : lengths_seen) EXPECT_TRUE(lengths.count(n)) << n;
    // Both kinds of pattern occur, with one and with two missing letters.
    EXPECT_GT(missing_positions_seen[0], 0);
    EXPECT_GT(missing_positions_seen[1], 0);
    EXPECT_GT(missing_positions_seen[2], 0);
  }
}

TEST_F(WordPopulation, HardSearchesNeverRetryALengthThatFailedForTheRack) {
  std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();
  WordSupply& supply = *owned;
  supply.str_playable_letters_unique = kRack;
  supply.str_missing_letters = kMissing;
  supply.on_statement = [this](const std::string& sql) { statements.push_back(sql); };
  for (uint32_t seed = 0; seed < 40; ++seed) {
    discover::reset_for_new_rack(supply);
    statements.clear();
    supply.worker_rng.seed(seed);
    discover::set_word_population(supply, "hard", 3);
    std::set<size_t> failed;
    for (const std::string& sql : statements) {
      const size_t n = parse(sql).classes.size();
      EXPECT_FALSE(failed.count(n)) << "length " << n << " searched again, seed " << seed;
      failed.insert(n);
    }
    EXPECT_EQ(supply.length_not_found_pos, 5);
  }
}

TEST_F(WordPopulation, FoundWordsFitTheDifficultyAndAreNeverHiddenTwice) {
  WordDbFile db(kSmallDictionary);
  std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();
  WordSupply& supply = *owned;
  start_game(supply, db);
  std::map<std::string, Row> rows;
  for (const Row& r : kSmallDictionary) rows[r.word] = r;
  // Soft restarts until no rack finds a word any more: every easy word is hidden once at most.
  std::vector<std::string> hidden;
  for (int rack = 0; rack < 30; ++rack) {
    discover::reset_for_new_rack(supply);
    supply.worker_rng.seed(static_cast<uint32_t>(rack));
    const int before = supply.int_word_population;
    discover::set_word_population(supply, "easy", 3);
    for (int i = before; i < supply.int_word_population; ++i) hidden.push_back(supply.word_at(i));
  }
  ASSERT_FALSE(hidden.empty());
  std::set<std::string> distinct(hidden.begin(), hidden.end());
  EXPECT_EQ(distinct.size(), hidden.size());
  for (const std::string& w : hidden) {
    SCOPED_TRACE(w);
    ASSERT_TRUE(rows.count(w));
    EXPECT_LE(rows[w].difficulty, 20);
    EXPECT_FALSE(rows[w].vulgar);
  }
  EXPECT_EQ(supply.words_already_found(), hidden);
  // Every statement excluded every word hidden before it.
  size_t found_before = 0;
  for (const std::string& sql : statements) {
    const Statement s = parse(sql);
    ASSERT_GE(s.excluded.size(), found_before);
    found_before = s.excluded.size();
    EXPECT_EQ(s.excluded, std::vector<std::string>(
                              hidden.begin(), hidden.begin() + static_cast<long>(found_before)));
  }
}

TEST_F(WordPopulation, TheStatementReadsWordForWordAsTheSearchNeedsIt) {
  EXPECT_EQ(discover::population_statement(
                "easy", "[aeilnrst][bcdfghjkmopquvwxyz][aeilnrst][aeilnrst]", {"rain", "tile"}),
            "SELECT word FROM words WHERE vulgar = 'false' AND difficulty <= 20 AND word GLOB "
            "'[aeilnrst][bcdfghjkmopquvwxyz][aeilnrst][aeilnrst]' AND word NOT IN ('rain', 'tile') "
            "ORDER BY word;");
  EXPECT_EQ(
      discover::population_statement("hard", "[ab][ab][ab][ab][ab]", {}),
      "SELECT word FROM words WHERE vulgar = 'false' AND difficulty >= 35 AND difficulty <= "
      "55 AND word GLOB '[ab][ab][ab][ab][ab]' AND word NOT IN () ORDER BY word;");
}

TEST_F(WordPopulation, UpkeepKeepsThreeAheadAndAsksForOneWordAfterAnAdvance) {
  WordDbFile db(plentiful_dictionary(6));
  std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();
  WordSupply& supply = *owned;
  start_game(supply, db, kAllLetters, kAllLetters);
  int threads_started = 0;
  supply.start_thread = [&](std::function<void()> job) {
    ++threads_started;
    return std::thread(std::move(job));
  };

  // Game start: one worker for three words.
  EXPECT_TRUE(discover::maintain_sustainable_word_population(owned, "easy"));
  EXPECT_TRUE(supply.population_thread_active);
  engine::BackgroundWork::instance().settle();
  EXPECT_EQ(supply.int_word_population, 3);
  EXPECT_EQ(statements.size(), 3u);
  // Full: the finished worker is joined, nothing new starts.
  EXPECT_TRUE(upkeep(owned));
  EXPECT_FALSE(supply.population_thread_active);
  EXPECT_FALSE(supply.population_thread.joinable());
  EXPECT_TRUE(upkeep(owned));
  EXPECT_EQ(threads_started, 1);

  // The first word is solved: two ahead, a worker for one word.
  supply.int_population_position = 1;
  EXPECT_TRUE(upkeep(owned));
  EXPECT_EQ(threads_started, 2);
  EXPECT_EQ(supply.int_word_population, 4);
  EXPECT_EQ(statements.size(), 4u);
  // Two solved at once before the next run: a worker for two.
  supply.int_population_position = 3;
  EXPECT_TRUE(upkeep(owned));  // joins the finished worker, starts the next
  EXPECT_EQ(supply.int_word_population, 6);
  EXPECT_EQ(threads_started, 3);
  EXPECT_TRUE(upkeep(owned));
  EXPECT_FALSE(supply.population_thread_active);
  std::set<std::string> words;
  for (int i = 0; i < 6; ++i) words.insert(supply.word_at(i));
  EXPECT_EQ(words.size(), 6u);
}

TEST_F(WordPopulation, FiveFailuresExhaustTheRackAndTheStepUnschedules) {
  // Only a word the rack lacks three letters of: no search of this rack succeeds.
  WordDbFile db({{"quiz", 10}, {"jumpy", 10}});
  std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();
  WordSupply& supply = *owned;
  start_game(supply, db);
  int threads_started = 0;
  supply.start_thread = [&](std::function<void()> job) {
    ++threads_started;
    return std::thread(std::move(job));
  };
  EXPECT_TRUE(upkeep(owned));
  EXPECT_EQ(statements.size(), 5u);
  EXPECT_EQ(supply.length_not_found_pos, 5);
  for (int n : supply.int_length_not_found) EXPECT_TRUE(n >= 3 && n <= 7) << n;
  EXPECT_TRUE(supply.bool_dc_max_population_for_current_letters);
  EXPECT_TRUE(supply.bool_dc_population_search_finished);
  EXPECT_EQ(supply.int_word_population, 0);
  // The next runs tell the board to unschedule and start nothing.
  EXPECT_FALSE(upkeep(owned));
  EXPECT_FALSE(upkeep(owned));
  EXPECT_EQ(threads_started, 1);
  EXPECT_EQ(statements.size(), 5u);

  // A new rack that spells a word: the search starts again, the failure record is fresh.
  discover::reset_for_new_rack(supply);
  EXPECT_FALSE(supply.population_thread_active);
  EXPECT_EQ(supply.length_not_found_pos, 0);
  supply.str_playable_letters_unique = kAllLetters;
  supply.str_missing_letters = kAllLetters;
  while (upkeep(owned) && supply.population_thread_active) {
  }
  EXPECT_EQ(threads_started, 2);
  EXPECT_GE(supply.int_word_population, 1);
  EXPECT_TRUE(supply.word_at(0) == "quiz" || supply.word_at(0) == "jumpy") << supply.word_at(0);
}

TEST_F(WordPopulation, AWorkerThatEndsEarlyAfterSomeWordsStillExhaustsTheRack) {
  // Two easy words of four letters; everything else fails.
  WordDbFile db({{"rain", 10}, {"tile", 10}});
  std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();
  WordSupply& supply = *owned;
  start_game(supply, db, kRack, "");
  // A seed whose draws find both words before the fifth failure.
  supply.worker_rng.seed(1);
  for (int run = 0; run < 20 && upkeep(owned); ++run) {
  }
  EXPECT_TRUE(supply.bool_dc_max_population_for_current_letters);
  EXPECT_EQ(supply.length_not_found_pos, 5);
  EXPECT_EQ(supply.int_word_population, 2);
  EXPECT_FALSE(upkeep(owned));
}

TEST_F(WordPopulation, SmallCapacitiesWrapWithoutLosingTheWordsAhead) {
  // Six words of each length, at most four excluded: no search ever fails.
  WordDbFile db(plentiful_dictionary(6));
  std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>(4, 4);
  WordSupply& supply = *owned;
  ASSERT_EQ(supply.population_capacity(), 4);
  ASSERT_EQ(supply.exclusion_capacity(), 4);
  start_game(supply, db, kAllLetters, kAllLetters);
  std::vector<std::string> found_order;
  std::vector<std::string> seen_as_current;
  // An untimed game of 300 words: advance whenever the next word is there.
  for (int step = 0; step < 2000 && supply.int_population_position < 300; ++step) {
    ASSERT_TRUE(upkeep(owned));
    const int population = supply.int_word_population;
    while (static_cast<int>(found_order.size()) < population)
      found_order.push_back(supply.word_at(static_cast<int>(found_order.size())));
    if (supply.int_population_position + 1 < population) {
      seen_as_current.push_back(supply.current_word());
      ++supply.int_population_position;
    }
    // The supply never holds more than three ahead.
    ASSERT_LE(population - supply.int_population_position, 3);
  }
  ASSERT_EQ(supply.int_population_position, 300);
  // Every word was read as current in the order found; none was overwritten before its turn.
  ASSERT_EQ(seen_as_current.size(), 300u);
  for (size_t i = 0; i < seen_as_current.size(); ++i) EXPECT_EQ(seen_as_current[i], found_order[i]);
  // The exclusion list keeps the newest four; no word comes back within four of itself.
  for (size_t i = 0; i < found_order.size(); ++i)
    for (size_t k = 1; k <= 4 && k <= i; ++k) EXPECT_NE(found_order[i], found_order[i - k]) << i;
  for (const std::string& sql : statements) EXPECT_LE(parse(sql).excluded.size(), 4u);
  const std::vector<std::string> newest(found_order.end() - 4, found_order.end());
  EXPECT_EQ(supply.words_already_found(), newest);
  EXPECT_FALSE(supply.bool_dc_max_population_for_current_letters);
}

TEST_F(WordPopulation, AThreadThatCannotStartIsLoggedOnceAndTriedAgain) {
  WordDbFile db(kSmallDictionary);
  std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();
  WordSupply& supply = *owned;
  start_game(supply, db);
  int attempts = 0;
  supply.start_thread = [&](std::function<void()>) -> std::thread {
    ++attempts;
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  EXPECT_TRUE(upkeep(owned));
  EXPECT_TRUE(upkeep(owned));
  EXPECT_TRUE(upkeep(owned));
  EXPECT_EQ(attempts, 3);
  EXPECT_FALSE(supply.population_thread_active);
  EXPECT_TRUE(supply.bool_dc_population_search_finished);
  EXPECT_EQ(engine::BackgroundWork::instance().running_jobs(), 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot start the word search"), std::string::npos);

  // Threads are back: the next run starts the worker and the words arrive.
  supply.start_thread = nullptr;
  EXPECT_TRUE(upkeep(owned));
  EXPECT_TRUE(upkeep(owned));
  EXPECT_EQ(supply.int_word_population, 3);
  EXPECT_FALSE(supply.population_thread_active);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(WordPopulation, TheSameSeedFindsTheSameWords) {
  WordDbFile db(kSmallDictionary);
  auto game = [&](uint32_t seed, const char* difficulty) {
    std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();
    WordSupply& supply = *owned;
    start_game(supply, db);
    supply.worker_rng.seed(seed);
    std::vector<std::string> words;
    for (int rack = 0; rack < 4; ++rack) {
      discover::reset_for_new_rack(supply);
      for (int run = 0; run < 10 && upkeep(owned, difficulty); ++run) {
        if (supply.int_population_position + 1 < supply.int_word_population)
          ++supply.int_population_position;
      }
    }
    for (int i = 0; i < supply.int_word_population; ++i) words.push_back(supply.word_at(i));
    return words;
  };
  for (const char* difficulty : {"easy", "hard"}) {
    SCOPED_TRACE(difficulty);
    const auto first = game(11, difficulty);
    statements.clear();
    EXPECT_EQ(game(11, difficulty), first);
    if (std::string(difficulty) == "easy") {
      EXPECT_GE(first.size(), 5u);
      // Another seed gives another game.
      bool differs = false;
      for (uint32_t seed = 12; seed < 16 && !differs; ++seed)
        differs = game(seed, difficulty) != first;
      EXPECT_TRUE(differs);
    }
  }
}

TEST_F(WordPopulation, AMissingOrBrokenDatabaseFindsNothingAndExhaustsTheRack) {
  struct Case {
    const char* name;
    std::string contents;  // written as the database file; "-" for no file at all
  };
  const Case cases[] = {
      {"missing", "-"}, {"not a database", "garbage bytes, not SQLite"}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = shell::make_temp_dir("quib-broken");
    const std::string path = dir + "quibloftly.db";
    if (c.contents != "-") {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      std::fwrite(c.contents.data(), 1, c.contents.size(), f);
      std::fclose(f);
    }
    std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();
    WordSupply& supply = *owned;
    discover::attach_word_database(supply, path);
    discover::reset_for_new_game(supply);
    supply.str_playable_letters_unique = kRack;
    supply.str_missing_letters = kMissing;
    EXPECT_TRUE(upkeep(owned));
    EXPECT_FALSE(upkeep(owned));
    EXPECT_EQ(supply.int_word_population, 0);
    EXPECT_EQ(supply.length_not_found_pos, 5);
    // The search never creates the file.
    EXPECT_EQ(std::filesystem::exists(path), c.contents != "-");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
}

// --- the headless frame-synchronous mode ---

TEST_F(WordPopulation, BetweenFramesTheWorkerRunsOnlyWhenTheFrameLoopLetsIt) {
  WordDbFile db(kSmallDictionary);
  std::shared_ptr<WordSupply> owned = std::make_shared<WordSupply>();
  WordSupply& supply = *owned;
  start_game(supply, db);
  auto& work = engine::BackgroundWork::instance();
  work.set_frame_synchronous(true);
  EXPECT_TRUE(discover::maintain_sustainable_word_population(owned, "easy"));
  // Held until the frame boundary: nothing was searched yet, whatever the timing.
  EXPECT_EQ(work.running_jobs(), 1);
  EXPECT_TRUE(statements.empty());
  EXPECT_EQ(supply.int_word_population, 0);
  EXPECT_FALSE(supply.bool_dc_population_search_finished);
  work.settle();
  EXPECT_EQ(work.running_jobs(), 0);
  EXPECT_EQ(supply.int_word_population, 3);

  // Leaving while a worker waits for its turn does not wait for ever.
  supply.int_population_position = 1;
  EXPECT_TRUE(discover::maintain_sustainable_word_population(owned, "easy"));
  EXPECT_TRUE(discover::maintain_sustainable_word_population(owned, "easy"));
  EXPECT_EQ(supply.int_word_population, 3);
  discover::join_population_worker(supply);
  EXPECT_EQ(supply.int_word_population, 4);
  EXPECT_FALSE(supply.population_thread_active);
  EXPECT_EQ(work.running_jobs(), 0);
}

}  // namespace
