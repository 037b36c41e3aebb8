// The hint candidate index against the statement it stands in for: it may only say "nothing to
// find" when the hint statement returns no row, and the word it answers with is the statement's.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dictionary/fast_glob.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/statement_values.h"
#include "dictionary/word_database.h"
#include "shell/runtime.h"

namespace {

using dictionary::HintCandidates;
using dictionary::WordDatabase;
using dictionary::WordList;
using Words = std::vector<std::string>;

WordDatabase open_database(const std::string& path, int flags = SQLITE_OPEN_READONLY) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  dictionary::register_fast_glob(raw);  // as the game's connections do
  return WordDatabase(raw, sqlite3_close);
}

WordDatabase open_asset_database() {
  return open_database(std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db");
}

// The hint statement's conditions with the pattern for `letters` (distinct, lowercase) and one
// NOT IN list; `limit` 0 returns every row.
std::string hint_query(const std::string& letters, int length, const Words& excluded, int limit) {
  std::string sql =
      "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40 AND word GLOB '";
  for (int i = 0; i < length; ++i) sql += "[" + letters + "]";
  sql += "' AND word NOT IN (" +
         dictionary::quoted_list(excluded.data(), static_cast<int>(excluded.size())) + ")";
  if (limit > 0) sql += " LIMIT " + std::to_string(limit);
  return sql + ";";
}

Words rows_of(const WordDatabase& db, const std::string& sql) {
  Words rows;
  auto collect = [](void* out, int, char** texts, char**) {
    static_cast<Words*>(out)->push_back(texts[0] ? texts[0] : "");
    return 0;
  };
  sqlite3_exec(db.get(), sql.c_str(), collect, &rows, nullptr);
  return rows;
}

bool statement_finds(const WordDatabase& db, const std::string& letters, int length,
                     const Words& excluded) {
  return !rows_of(db, hint_query(letters, length, excluded, 1)).empty();
}

bool index_finds(const HintCandidates& index, const WordDatabase& db, const std::string& letters,
                 int length, const Words& excluded) {
  const WordList lists[] = {WordList(excluded)};
  return index.may_find(db, length, dictionary::letter_mask(letters), lists);
}

// The statement's row ("" for none) and the index's answer, side by side.
struct Answers {
  std::string statement;
  std::optional<std::string> index;
};
Answers first_rows(const HintCandidates& index, const WordDatabase& db, const std::string& letters,
                   int length, const Words& excluded) {
  const Words rows = rows_of(db, hint_query(letters, length, excluded, 1));
  const WordList lists[] = {WordList(excluded)};
  return {rows.empty() ? "" : rows[0],
          index.first_match(db, length, dictionary::letter_mask(letters), lists)};
}

// Sixteen letters' distinct set: either drawn from the whole alphabet (most racks spell something)
// or from a handful of letters (many spell nothing of some length).
std::string random_class(std::mt19937& rng) {
  std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  std::shuffle(alphabet.begin(), alphabet.end(), rng);
  const int pool = rng() % 2 ? 26 : 2 + static_cast<int>(rng() % 6);
  std::string letters;
  for (int i = 0; i < 16; ++i) letters += alphabet[rng() % pool];
  std::sort(letters.begin(), letters.end());
  letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
  return letters;
}

TEST(HintCandidates, AnswersLikeTheStatementOnThePackagedDatabase) {
  const WordDatabase db = open_asset_database();
  ASSERT_NE(db, nullptr);
  const HintCandidates index = HintCandidates::load(db, 4, 6);
  ASSERT_TRUE(index.loaded());
  ASSERT_GT(index.size(), 5000u);

  std::mt19937 rng(20240611);
  int found = 0, not_found = 0, emptied = 0;
  for (int rack = 0; rack < 80; ++rack) {
    const std::string letters = random_class(rng);
    for (int length = 4; length <= 6; ++length) {
      SCOPED_TRACE(testing::Message() << "[" << letters << "] x " << length);
      const bool finds = statement_finds(db, letters, length, {});
      EXPECT_EQ(index_finds(index, db, letters, length, {}), finds);
      (finds ? found : not_found)++;
      // A few words left: excluding them all leaves nothing, excluding all but one leaves that one.
      Words all = rows_of(db, hint_query(letters, length, {}, 0));
      if (all.empty() || all.size() > 40) continue;
      all.push_back("zzzzzz");  // a word of no concern to the search changes nothing
      EXPECT_FALSE(statement_finds(db, letters, length, all));
      EXPECT_FALSE(index_finds(index, db, letters, length, all));
      ++emptied;
      const Words but_one(all.begin() + 1, all.end());
      EXPECT_TRUE(statement_finds(db, letters, length, but_one));
      EXPECT_TRUE(index_finds(index, db, letters, length, but_one));
    }
  }
  // The word itself: the statement's first row, as the exclusions take away one row after
  // another.
  int compared = 0;
  for (int rack = 0; rack < 60; ++rack) {
    const std::string letters = random_class(rng);
    for (int length = 4; length <= 6; ++length) {
      Words excluded = {"zzzz"};
      for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(testing::Message()
                     << "[" << letters << "] x " << length << " round " << round);
        const Answers a = first_rows(index, db, letters, length, excluded);
        ASSERT_TRUE(a.index.has_value());
        EXPECT_EQ(*a.index, a.statement);
        ++compared;
        if (a.statement.empty()) break;
        // Sometimes the word found, sometimes one that was already out of the way.
        excluded.push_back(round % 3 == 2 ? excluded[excluded.size() / 2] : a.statement);
      }
    }
  }
  EXPECT_GT(compared, 400);
  // Both answers and the exclusions were really put to the test.
  EXPECT_GT(found, 40);
  EXPECT_GT(not_found, 40);
  EXPECT_GT(emptied, 10);
}

class HintCandidatesOnFixtures : public ::testing::Test {
 protected:
  void SetUp() override { dir = shell::make_temp_dir("quib-candidates"); }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  // A database made by `sql`, opened as the game opens it.
  WordDatabase make(const std::string& name, const std::string& sql) {
    const std::string path = (dir / name).string();
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return open_database(path, SQLITE_OPEN_READWRITE);
  }
  std::filesystem::path dir;
};

constexpr const char* kTable =
    "CREATE TABLE words (word TEXT, spelling TEXT, difficulty INTEGER, vulgar TEXT);";

TEST_F(HintCandidatesOnFixtures, OddRowsNeverHideARowFromTheSearch) {
  // Rows the search must never lose, or must never find, next to rows that look like them.
  const WordDatabase db = make(
      "odd.db",
      std::string(kTable) +
          "INSERT INTO words VALUES ('abcd', 'c', 10, 'false');"
          "INSERT INTO words VALUES ('abcd', 'c', 12, 'false');"  // twice
          "INSERT INTO words VALUES ('ABCE', 'c', 10, 'false');"
          "INSERT INTO words VALUES ('ab1e', 'c', 10, 'false');"
          "INSERT INTO words VALUES ('abce', 'c', 10, 'true');"
          "INSERT INTO words VALUES ('abcf', 'c', 40, 'false');"
          "INSERT INTO words VALUES ('abcg', 'c', 39, 'false');"
          "INSERT INTO words VALUES (X'61626368', 'c', 10, 'false');"
          "INSERT INTO words VALUES (CAST('abci' || char(0) || 'z' AS TEXT), 'c', 10, 'false');"
          "INSERT INTO words VALUES (NULL, 'c', 10, 'false');"
          "INSERT INTO words VALUES (1234, 'c', 10, 'false');");
  ASSERT_NE(db, nullptr);
  const HintCandidates index = HintCandidates::load(db, 4, 6);
  ASSERT_TRUE(index.loaded());
  struct Case {
    std::string letters;
    Words excluded;
  };
  const Case cases[] = {
      {"abcd", {}},
      {"abcd", {"abcd"}},
      {"abce", {}},
      {"abcef", {}},
      {"abcg", {}},
      {"abcg", {"abcg"}},
      {"abch", {}},
      {"abch", {"abch"}},
      {"abci", {}},
      {"abci", {"abci"}},
      {"abcdgi", {"abcd", "abcg"}},
      {"abcdgi", {"abcd", "abcg", "abci"}},
      {"e", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.letters << "] excluding " << c.excluded.size());
    // "Nothing to find" is only ever said where the statement finds nothing.
    if (statement_finds(db, c.letters, 4, c.excluded)) {
      EXPECT_TRUE(index_finds(index, db, c.letters, 4, c.excluded));
    }
  }
  // The case that needs care: "abci" is stored with a 0 byte after it, so the search sees "abci"
  // while NOT IN ('abci') does not exclude it.
  ASSERT_TRUE(statement_finds(db, "abci", 4, {"abci"}));
  // Plain rows are still ruled out by their letters.
  EXPECT_FALSE(index_finds(index, db, "e", 4, {}));
  EXPECT_FALSE(index_finds(index, db, "abcf", 4, {}));
  // With rows it cannot compare as NOT IN does, it leaves the answer to the statement.
  EXPECT_FALSE(first_rows(index, db, "abcd", 4, {}).index.has_value());
}

TEST_F(HintCandidatesOnFixtures, TheWordFoundIsTheFirstRowTheStatementMeets) {
  // A table without an index is read in the order the rows came in, not alphabetically.
  const WordDatabase db =
      make("order.db", std::string(kTable) +
                           "INSERT INTO words VALUES ('dcba', 'c', 10, 'false');"
                           "INSERT INTO words VALUES ('bcad', 'c', 50, 'false');"
                           "INSERT INTO words VALUES ('abcd', 'c', 10, 'false');"
                           "INSERT INTO words VALUES ('dcba', 'c', 20, 'false');"
                           "INSERT INTO words VALUES ('cabd', 'c', 10, 'true');"
                           "INSERT INTO words VALUES ('bbbb', 'c', 10, 'false');"
                           "INSERT INTO words VALUES ('edcba', 'c', 10, 'false');"
                           "INSERT INTO words VALUES ('abcde', 'c', 10, 'false');");
  // The same words behind a covering index of the hint conditions are met alphabetically.
  const WordDatabase indexed =
      make("indexed.db",
           "CREATE TABLE words (word TEXT NOT NULL PRIMARY KEY, spelling TEXT NOT NULL, difficulty "
           "INTEGER NOT NULL, vulgar TEXT NOT NULL) WITHOUT ROWID;"
           "CREATE INDEX words_hint ON words (word, difficulty, vulgar) WHERE vulgar = 'false' AND "
           "difficulty < 40;"
           "INSERT INTO words VALUES ('dcba', 'c', 10, 'false');"
           "INSERT INTO words VALUES ('bcad', 'c', 50, 'false');"
           "INSERT INTO words VALUES ('abcd', 'c', 10, 'false');"
           "INSERT INTO words VALUES ('bbbb', 'c', 10, 'false');"
           "INSERT INTO words VALUES ('edcba', 'c', 10, 'false');"
           "INSERT INTO words VALUES ('abcde', 'c', 10, 'false');");
  struct Case {
    std::string letters;
    int length;
    Words excluded;
    const char* in_table_order;
    const char* alphabetically;
  };
  const Case cases[] = {
      {"abcd", 4, {}, "dcba", "abcd"},
      {"abcd", 4, {"dcba"}, "abcd", "abcd"},
      {"abcd", 4, {"abcd"}, "dcba", "bbbb"},
      {"abcd", 4, {"abcd", "dcba"}, "bbbb", "bbbb"},
      {"abcd", 4, {"abcd", "dcba", "bbbb"}, "", ""},
      {"b", 4, {}, "bbbb", "bbbb"},
      {"acd", 4, {}, "", ""},
      {"abcde", 5, {"abcd"}, "edcba", "abcde"},
      {"abcde", 5, {"abcde"}, "edcba", "edcba"},
      {"abcde", 6, {}, "", ""},
  };
  const HintCandidates by_rows = HintCandidates::load(db, 4, 6);
  const HintCandidates by_index = HintCandidates::load(indexed, 4, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "[" << c.letters << "] x " << c.length << " excluding " << c.excluded.size());
    const Answers rows = first_rows(by_rows, db, c.letters, c.length, c.excluded);
    EXPECT_EQ(rows.statement, c.in_table_order);
    EXPECT_EQ(rows.index, std::optional<std::string>(c.in_table_order));
    const Answers alpha = first_rows(by_index, indexed, c.letters, c.length, c.excluded);
    EXPECT_EQ(alpha.statement, c.alphabetically);
    EXPECT_EQ(alpha.index, std::optional<std::string>(c.alphabetically));
  }
  // Another connection, or a length it was not loaded for: the statement has to answer.
  EXPECT_FALSE(first_rows(by_rows, indexed, "abcd", 4, {}).index.has_value());
  EXPECT_FALSE(first_rows(by_rows, db, "abcdefg", 7, {}).index.has_value());
}

TEST_F(HintCandidatesOnFixtures, PlainRowsAreRuledOutByTheirExclusionsToo) {
  const WordDatabase db =
      make("plain.db", std::string(kTable) +
                           "INSERT INTO words VALUES ('abcd', 'c', 10, 'false');"
                           "INSERT INTO words VALUES ('dcba', 'c', 10, 'false');"
                           "INSERT INTO words VALUES ('abcde', 'c', 10, 'false');");
  const HintCandidates index = HintCandidates::load(db, 4, 6);
  struct Case {
    int length;
    Words excluded;
    bool finds;
  };
  const Case cases[] = {
      {4, {}, true},
      {4, {"abcd"}, true},
      {4, {"abcd", "dcba"}, false},
      {4, {"dcba", "abcd", "abcd"}, false},
      {4, {"abcd", "abcd"}, true},  // a word listed twice still leaves the other one
      {4, {"abcde", "dcbaa", "abcd"}, true},
      {5, {"abcd", "dcba"}, true},
      {5, {"abcde"}, false},
      {6, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " letters, excluding " << c.excluded.size());
    EXPECT_EQ(statement_finds(db, "abcde", c.length, c.excluded), c.finds);
    EXPECT_EQ(index_finds(index, db, "abcde", c.length, c.excluded), c.finds);
  }
}

TEST_F(HintCandidatesOnFixtures, AnIndexThatCannotSpeakForAConnectionSaysMayFind) {
  const std::string rows =
      std::string(kTable) + "INSERT INTO words VALUES ('abcd', 'c', 10, 'false');";
  const WordDatabase first = make("first.db", rows);
  const WordDatabase second =
      make("second.db", rows + "INSERT INTO words VALUES ('xyzw', 'c', 10, 'false');");
  const WordDatabase no_table = make("no_table.db", "CREATE TABLE other (word TEXT);");
  std::filesystem::path junk = dir / "junk.db";
  {
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("not a database, only some text that is long enough to be read as a header", f);
    std::fclose(f);
  }
  const WordDatabase unreadable = open_database(junk.string(), SQLITE_OPEN_READWRITE);

  // Loaded from another connection: its words say nothing about this one.
  EXPECT_TRUE(
      HintCandidates::load(first, 4, 6).may_find(second, 4, dictionary::letter_mask("wxyz"), {}));
  EXPECT_FALSE(
      HintCandidates::load(second, 4, 6).may_find(second, 4, dictionary::letter_mask("abc"), {}));
  // A read that failed: nothing is known, every search runs (and fails as it would have).
  for (const WordDatabase* db : {&no_table, &unreadable}) {
    const HintCandidates index = HintCandidates::load(*db, 4, 6);
    EXPECT_FALSE(index.loaded());
    EXPECT_TRUE(index.may_find(*db, 4, dictionary::letter_mask("abcd"), {}));
  }
  // Lengths it was not loaded for.
  EXPECT_TRUE(
      HintCandidates::load(first, 4, 6).may_find(first, 7, dictionary::letter_mask("abcd"), {}));
  // No connection at all: no statement can return a row.
  const HintCandidates none = HintCandidates::load(WordDatabase(), 4, 6);
  EXPECT_TRUE(none.loaded());
  EXPECT_EQ(none.size(), 0u);
  EXPECT_FALSE(
      none.may_find(WordDatabase(), 4, dictionary::letter_mask("abcdefghijklmnopqrstuvwxyz"), {}));
}

}  // namespace

namespace {

// Read ahead on the title, the words serve the board's own connection to the same file; a file
// written since (a new install, another word list) is read again, never answered from old words.
TEST_F(HintCandidatesOnFixtures, WordsReadAheadServeOnlyTheSameUnchangedFile) {
  const WordDatabase db = make(
      "ahead.db", std::string(kTable) + "INSERT INTO words VALUES ('abcd', 'c', 10, 'false');");
  const std::string path = (dir / "ahead.db").string();
  ASSERT_TRUE(HintCandidates::load_ahead(path, 4, 6));
  const WordDatabase board = open_database(path);
  const HintCandidates kept = HintCandidates::load(board, 4, 6);
  EXPECT_EQ(kept.size(), 1u);
  // It answers for the board's connection, not only for the one that read it.
  EXPECT_FALSE(kept.may_find(board, 4, dictionary::letter_mask("wxyz"), {}));
  EXPECT_EQ(kept.first_match(board, 4, dictionary::letter_mask("abcd"), {}), "abcd");

  sqlite3_exec(db.get(), "INSERT INTO words VALUES ('wxyz', 'c', 10, 'false');", nullptr, nullptr,
               nullptr);
  const HintCandidates again = HintCandidates::load(board, 4, 6);
  EXPECT_EQ(again.size(), 2u);
  EXPECT_TRUE(again.may_find(board, 4, dictionary::letter_mask("wxyz"), {}));
  // Other lengths are read for themselves.
  EXPECT_EQ(HintCandidates::load(board, 5, 6).size(), 0u);
  EXPECT_FALSE(HintCandidates::load_ahead((dir / "missing.db").string(), 4, 6));
}

}  // namespace
