#include "database_writer.h"

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace worddb {

namespace {

// The game's statements cannot use an index on `word` for GLOB patterns that start with a
// letter class, so every search scans. Each partial index holds exactly the rows one statement
// form may return (its WHERE repeats the statement's own terms, which is what lets SQLite pick
// it), and carries the three columns the statement reads, so the scan never touches the table.
constexpr const char* kSchema = R"sql(
PRAGMA page_size = 4096;
PRAGMA journal_mode = OFF;
PRAGMA synchronous = OFF;
CREATE TABLE words (
    word TEXT NOT NULL PRIMARY KEY,
    spelling TEXT NOT NULL,
    difficulty INTEGER NOT NULL,
    vulgar TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE definitions (
    word TEXT NOT NULL PRIMARY KEY,
    base TEXT NOT NULL,
    part TEXT NOT NULL,
    meaning TEXT NOT NULL
) WITHOUT ROWID;
)sql";

constexpr const char* kIndexes = R"sql(
CREATE INDEX words_hint ON words (word, difficulty, vulgar)
    WHERE vulgar = 'false' AND difficulty < 40;
CREATE INDEX words_target_easy ON words (word, difficulty, vulgar)
    WHERE vulgar = 'false' AND difficulty <= 20;
CREATE INDEX words_target_medium ON words (word, difficulty, vulgar)
    WHERE vulgar = 'false' AND difficulty >= 20 AND difficulty <= 35;
CREATE INDEX words_target_hard ON words (word, difficulty, vulgar)
    WHERE vulgar = 'false' AND difficulty >= 35 AND difficulty <= 55;
ANALYZE;
)sql";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
  throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail(db, "SQL failed");
  }
}

void insert_words(sqlite3* db, const WordMap& words, const std::set<std::string>& vulgar) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO words VALUES (?1, ?2, ?3, ?4)", -1, &raw, nullptr) !=
      SQLITE_OK) {
    fail(db, "cannot prepare insert");
  }
  const Stmt insert(raw);
  exec(db, "BEGIN");
  for (const auto& [word, entry] : words) {  // sorted, so the file is the same on every run
    sqlite3_bind_text(insert.get(), 1, word.c_str(), static_cast<int>(word.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert.get(), 2, spelling_of(entry), -1, SQLITE_STATIC);
    sqlite3_bind_int(insert.get(), 3, entry.difficulty);
    sqlite3_bind_text(insert.get(), 4, vulgar.count(word) ? "true" : "false", -1, SQLITE_STATIC);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
      fail(db, "cannot insert '" + word + "'");
    }
    sqlite3_reset(insert.get());
  }
  exec(db, "COMMIT");
}

void insert_definitions(sqlite3* db, const std::map<std::string, Definition>& definitions) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT INTO definitions VALUES (?1, ?2, ?3, ?4)", -1, &raw,
                         nullptr) != SQLITE_OK) {
    fail(db, "cannot prepare the definitions insert");
  }
  const Stmt insert(raw);
  exec(db, "BEGIN");
  for (const auto& [word, definition] : definitions) {
    sqlite3_bind_text(insert.get(), 1, word.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert.get(), 2, definition.base.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert.get(), 3, part_name(definition.part), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert.get(), 4, definition.meaning.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
      fail(db, "cannot insert the definition of '" + word + "'");
    }
    sqlite3_reset(insert.get());
  }
  exec(db, "COMMIT");
}

// The stamp the game compares with its installed copy to know it holds this very word list: a
// hash of every row, so the same lists give the same stamp and any change gives another.
int32_t list_stamp(const WordMap& words, const std::set<std::string>& vulgar,
                   const std::map<std::string, Definition>& definitions) {
  uint32_t hash = 2166136261u;
  auto mix = [&hash](const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    hash = (hash ^ 0xffu) * 16777619u;
  };
  for (const auto& [word, entry] : words) {
    mix(word);
    mix(spelling_of(entry));
    mix(std::to_string(entry.difficulty));
    mix(vulgar.count(word) ? "true" : "false");
  }
  // The definitions too: a copy installed before them (or with older ones) is replaced.
  for (const auto& [word, definition] : definitions) {
    mix(word);
    mix(definition.base);
    mix(part_name(definition.part));
    mix(definition.meaning);
  }
  // Positive and never 0, the stamp of a database nobody stamped.
  return static_cast<int32_t>(hash & 0x7fffffffu) | 1;
}

void build(const std::filesystem::path& file, const WordMap& words,
           const std::set<std::string>& vulgar,
           const std::map<std::string, Definition>& definitions) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const Db db(raw);
  if (rc != SQLITE_OK) {
    fail(db.get(), "cannot create " + file.string());
  }
  exec(db.get(), kSchema);
  insert_words(db.get(), words, vulgar);
  insert_definitions(db.get(), definitions);
  exec(db.get(), kIndexes);
  exec(db.get(),
       ("PRAGMA user_version = " + std::to_string(list_stamp(words, vulgar, definitions))).c_str());
  exec(db.get(), "VACUUM");  // packs every page, so no free space ships in the file
}

}  // namespace

void write_word_database(const std::filesystem::path& out, const WordMap& words,
                         const std::set<std::string>& vulgar,
                         const std::map<std::string, Definition>& definitions) {
  std::filesystem::path temp = out;
  temp += ".tmp";
  std::filesystem::remove(temp);
  try {
    build(temp, words, vulgar, definitions);
  } catch (...) {
    std::filesystem::remove(temp);
    throw;
  }
  std::filesystem::rename(temp, out);
}

}  // namespace worddb
