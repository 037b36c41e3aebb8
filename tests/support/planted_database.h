#pragma once
// Word databases that tests plant as the installed copy. They carry the packaged database's stamp,
// so the game takes them for its own copy and does not install the package over them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "dictionary/word_database.h"

// Writes a word database holding only these words (all clean and easy).
inline void write_database(const std::string& path, const std::vector<std::string>& words) {
  const int stamp =
      dictionary::check_word_database(std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db").stamp;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  std::string sql =
      "CREATE TABLE words (word TEXT, spelling TEXT, difficulty INTEGER, vulgar "
      "TEXT); PRAGMA user_version = " +
      std::to_string(stamp) + ";";
  for (const auto& w : words)
    sql += "INSERT INTO words VALUES ('" + w + "', 'common', 10, 'false');";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}
