#include "history/history_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <utility>

namespace history {

namespace {

constexpr int kBusyMilliseconds = 2000;

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS games ("
    " id INTEGER PRIMARY KEY,"
    " game_key TEXT NOT NULL UNIQUE,"
    " kind TEXT NOT NULL,"
    " daily TEXT NOT NULL DEFAULT '',"
    " started_at INTEGER NOT NULL,"
    " ended_at INTEGER NOT NULL,"
    " time_played INTEGER NOT NULL,"
    " score INTEGER NOT NULL,"
    " words INTEGER NOT NULL,"
    " longest_word TEXT NOT NULL,"
    " best_word TEXT NOT NULL,"
    " best_word_score INTEGER NOT NULL,"
    " specials_used INTEGER NOT NULL,"
    " seed TEXT NOT NULL,"
    " gave_up INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS games_by_kind ON games(kind, id);";

constexpr const char* kColumns =
    "game_key, kind, daily, started_at, ended_at, time_played, score, words, longest_word, "
    "best_word, best_word_score, specials_used, seed, gave_up";

enum class Found { Missing, File, NotAFile };

Found look(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return Found::Missing;
  return S_ISREG(st.st_mode) ? Found::File : Found::NotAFile;
}

// A connection closed when it goes.
class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { close(); }
  // SQLite's result code.
  int open(const std::string& path, int flags) {
    close();
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, kBusyMilliseconds);
    return rc;
  }
  void close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  sqlite3* get() const { return db_; }
  std::string error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }
  int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  // The integer a one-value statement gives; nullopt-like: false when it fails.
  bool integer(const char* sql, int64_t* value, int* rc_out = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_ROW;
    if (ok) *value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    if (rc_out) *rc_out = ok ? SQLITE_OK : rc;
    return ok;
  }

 private:
  sqlite3* db_ = nullptr;
};

bool damaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// What the file is, once opened.
struct Identity {
  int rc = SQLITE_OK;
  int64_t application_id = 0;
  int64_t version = 0;
  int64_t tables = 0;
};

Identity identify(Connection& db) {
  Identity id;
  if (!db.integer("PRAGMA application_id", &id.application_id, &id.rc)) return id;
  if (!db.integer("PRAGMA user_version", &id.version, &id.rc)) return id;
  db.integer("SELECT count(*) FROM sqlite_master", &id.tables, &id.rc);
  return id;
}

// Why the file is not a history of this game; empty when it is one (or a new, empty file).
std::string foreign(const Identity& id) {
  if (id.application_id == kHistoryApplicationId) return "";
  if (id.application_id == 0 && id.version == 0 && id.tables == 0) return "";
  return "it is not a history of this game";
}

// Moves the file (and a journal beside it) to PATH.corrupt-N; the name, or empty when it could
// not be moved.
std::string keep_aside(const std::string& path) {
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    if (look(aside) != Found::Missing) continue;
    if (std::rename(path.c_str(), aside.c_str()) != 0) return "";
    const std::string journal = path + "-journal";
    if (look(journal) == Found::File) std::rename(journal.c_str(), (aside + "-journal").c_str());
    return aside;
  }
  return "";
}

void bind_text(sqlite3_stmt* s, int i, const std::string& text) {
  sqlite3_bind_text(s, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int insert_games(Connection& db, const std::vector<GameRecord>& games) {
  int rc = db.exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  sqlite3_stmt* insert = nullptr;
  const std::string sql = std::string("INSERT OR IGNORE INTO games (") + kColumns +
                          ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
  rc = sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &insert, nullptr);
  for (size_t i = 0; rc == SQLITE_OK && i < games.size(); ++i) {
    const GameRecord& g = games[i];
    bind_text(insert, 1, g.key);
    bind_text(insert, 2, g.kind);
    bind_text(insert, 3, g.daily);
    sqlite3_bind_int64(insert, 4, g.started_at);
    sqlite3_bind_int64(insert, 5, g.ended_at);
    sqlite3_bind_int(insert, 6, g.time_played);
    sqlite3_bind_int(insert, 7, g.score);
    sqlite3_bind_int(insert, 8, g.words);
    bind_text(insert, 9, g.longest_word);
    bind_text(insert, 10, g.best_word);
    sqlite3_bind_int(insert, 11, g.best_word_score);
    sqlite3_bind_int(insert, 12, g.specials_used);
    bind_text(insert, 13, g.seed);
    sqlite3_bind_int(insert, 14, g.gave_up ? 1 : 0);
    rc = sqlite3_step(insert);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  if (rc == SQLITE_OK) rc = db.exec("COMMIT");
  // A failed statement or commit leaves the file as it was before BEGIN.
  if (rc != SQLITE_OK) db.exec("ROLLBACK");
  return rc;
}

}  // namespace

ReadHistory read_history(const std::string& path) {
  ReadHistory out;
  const Found found = look(path);
  if (found == Found::Missing) return out;
  if (found == Found::NotAFile) {
    out.problem = "it is not a file";
    return out;
  }
  Connection db;
  // Read-write, never created: a write cut short by a kill is rolled back by the first
  // connection that can; a read-only one could not read past it.
  if (db.open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK &&
      db.open(path, SQLITE_OPEN_READONLY) != SQLITE_OK) {
    out.problem = db.error();
    return out;
  }
  const Identity id = identify(db);
  if (id.rc != SQLITE_OK) {
    out.problem = db.error();
    return out;
  }
  if (std::string why = foreign(id); !why.empty()) {
    out.problem = why;
    return out;
  }
  if (id.tables == 0) return out;
  sqlite3_stmt* select = nullptr;
  const std::string sql = std::string("SELECT ") + kColumns + " FROM games ORDER BY id";
  int rc = sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &select, nullptr);
  auto text = [&](int column) {
    const unsigned char* t = sqlite3_column_text(select, column);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  };
  while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
    GameRecord g;
    g.key = text(0);
    g.kind = text(1);
    g.daily = text(2);
    g.started_at = sqlite3_column_int64(select, 3);
    g.ended_at = sqlite3_column_int64(select, 4);
    g.time_played = sqlite3_column_int(select, 5);
    g.score = sqlite3_column_int(select, 6);
    g.words = sqlite3_column_int(select, 7);
    g.longest_word = text(8);
    g.best_word = text(9);
    g.best_word_score = sqlite3_column_int(select, 10);
    g.specials_used = sqlite3_column_int(select, 11);
    g.seed = text(12);
    g.gave_up = sqlite3_column_int(select, 13) != 0;
    out.games.push_back(std::move(g));
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_DONE) out.problem = db.error();
  sqlite3_finalize(select);
  return out;
}

namespace {

// One try at the write. `damage` is set when the file turned out damaged: the caller may set it
// aside and try once more on a new file.
WriteOutcome write_once(const std::string& path, const std::vector<GameRecord>& games,
                        bool* damage) {
  WriteOutcome out;
  auto fail = [&](std::string why) {
    out.problem = std::move(why);
    return out;
  };
  Connection db;
  if (db.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
    return fail(db.error());
  const Identity id = identify(db);
  if (id.rc != SQLITE_OK) {
    *damage = damaged(id.rc);
    return fail(db.error());
  }
  if (std::string why = foreign(id); !why.empty()) {
    *damage = true;
    return fail(why);
  }
  if (id.version > kHistorySchemaVersion)
    return fail("it was written by a newer version of the game; it is left as it is");
  // Every commit on the disk before it counts as done.
  db.exec("PRAGMA synchronous = FULL");
  if (id.version < kHistorySchemaVersion) {
    // Made (or brought up to this version) in one transaction with its marks.
    const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                               "PRAGMA application_id = " +
                               std::to_string(kHistoryApplicationId) +
                               "; PRAGMA user_version = " +
                               std::to_string(kHistorySchemaVersion) + "; COMMIT;";
    const int rc = db.exec(create.c_str());
    if (rc != SQLITE_OK) {
      const std::string error = db.error();
      db.exec("ROLLBACK");
      *damage = damaged(rc);
      return fail(error);
    }
  }
  if (const int rc = insert_games(db, games); rc != SQLITE_OK) {
    *damage = damaged(rc);
    return fail(db.error());
  }
  out.ok = true;
  return out;
}

}  // namespace

WriteOutcome write_history(const std::string& path, const std::vector<GameRecord>& games) {
  std::string kept_aside;
  // A folder or a link in the file's place is set aside; SQLite never opens through it.
  if (look(path) == Found::NotAFile) {
    kept_aside = keep_aside(path);
    if (kept_aside.empty()) {
      WriteOutcome out;
      out.problem = "its place is taken by something that is not a file";
      return out;
    }
  }
  bool damage = false;
  WriteOutcome out = write_once(path, games, &damage);
  // Damaged, or another program's: kept for the player, and a new file started, once.
  if (!out.ok && damage && kept_aside.empty()) {
    kept_aside = keep_aside(path);
    if (kept_aside.empty()) {
      out.problem += "; it cannot be moved aside";
    } else {
      out = write_once(path, games, &damage);
    }
  }
  out.kept_aside = kept_aside;
  return out;
}

}  // namespace history
