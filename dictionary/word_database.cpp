#include "dictionary/word_database.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "dictionary/fast_glob.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"

namespace dictionary {
namespace {

// Closes the handle on every return path of the check, including a failed open, after which SQLite
// can still hand back a handle to close.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close(db); }
};

int64_t pragma_value(sqlite3* db, const char* pragma) {
  sqlite3_stmt* statement = nullptr;
  int64_t value = -1;
  if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    value = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return value;
}

// A folder where the copy belongs: an empty one is removed, anything else is moved aside, never
// deleted. False when it stays in the way.
bool clear_folder_in_the_way(const std::string& path) {
  // rmdir refuses a folder that has content, so nothing inside can be lost here.
  if (::rmdir(path.c_str()) == 0) return true;
  for (int n = 1; n <= 100; ++n) {
    const std::string aside = path + ".folder-" + std::to_string(n);
    struct stat st {};
    // lstat also sees a dangling link, so that name counts as taken; with ".folder-1" in use,
    // ".folder-2" is tried next.
    if (::lstat(aside.c_str(), &st) == 0) continue;
    return std::rename(path.c_str(), aside.c_str()) == 0;
  }
  return false;
}

std::mutex& status_mutex() {
  static std::mutex m;
  return m;
}

DatabaseStatus& status_value() {
  static DatabaseStatus status;
  return status;
}

// What a failed copy's reason means to the player.
std::string player_words(const std::string& reason) {
  auto says = [&](int error) { return reason.find(std::strerror(error)) != std::string::npos; };
  if (says(ENOSPC) || says(EDQUOT)) return "the disk is full";
  if (says(EACCES) || says(EPERM) || says(EROFS) || says(ENOTDIR))
    return "the data folder cannot be written";
  return "it cannot be copied";
}

void set_status(DatabaseStatus::State state, std::string reason, std::string player_reason) {
  std::lock_guard<std::mutex> lock(status_mutex());
  status_value() = DatabaseStatus{state, std::move(reason), std::move(player_reason)};
}

// install_word_database, which reports its own outcome.
bool install(const std::string& installed_path);

}  // namespace

DatabaseStatus database_status() {
  std::lock_guard<std::mutex> lock(status_mutex());
  return status_value();
}

DatabaseCheck check_word_database(const std::string& path) {
  DatabaseCheck check;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const bool absent = errno == ENOENT || errno == ENOTDIR;
    check.state = absent ? DatabaseCheck::State::Missing : DatabaseCheck::State::Broken;
    check.reason = std::strerror(errno);
    return check;
  }
  check.state = DatabaseCheck::State::Broken;
  if (S_ISDIR(st.st_mode)) {
    check.reason = "it is a folder";
    return check;
  }
  // SQLite would open a FIFO or a device too, and wait on it or read garbage.
  if (!S_ISREG(st.st_mode)) {
    check.reason = "it is not a regular file";
    return check;
  }
  if (st.st_size == 0) {
    check.reason = "it is empty";
    return check;
  }
  Connection c;
  if (sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    check.reason = c.db ? sqlite3_errmsg(c.db) : "out of memory";
    return check;
  }
  sqlite3_stmt* statement = nullptr;
  const char* probe = "SELECT word, spelling, difficulty, vulgar FROM words LIMIT 1";
  if (sqlite3_prepare_v2(c.db, probe, -1, &statement, nullptr) != SQLITE_OK) {
    check.reason = sqlite3_errmsg(c.db);
    return check;
  }
  const int step = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (step != SQLITE_ROW) {
    check.reason = step == SQLITE_DONE ? "its words table is empty" : sqlite3_errmsg(c.db);
    return check;
  }
  // A copy cut short still opens; its size no longer matches the pages its header counts.
  const int64_t pages = pragma_value(c.db, "PRAGMA page_count");
  const int64_t page_size = pragma_value(c.db, "PRAGMA page_size");
  if (pages <= 0 || page_size <= 0 || pages * page_size > static_cast<int64_t>(st.st_size)) {
    check.reason = "it is cut short";
    return check;
  }
  check.stamp = static_cast<int>(pragma_value(c.db, "PRAGMA user_version"));
  check.state = DatabaseCheck::State::Usable;
  return check;
}

bool install_word_database(const std::string& installed_path) {
  if (!install(installed_path)) return false;
  set_status(DatabaseStatus::State::Usable, {}, {});
  return true;
}

namespace {

bool install(const std::string& installed_path) {
  const DatabaseCheck installed = check_word_database(installed_path);
  auto& files = engine::FileUtils::instance();
  const std::string packaged_path = files.full_path_for(kDatabaseFileName);
  const DatabaseCheck packaged =
      packaged_path.empty() ? DatabaseCheck{} : check_word_database(packaged_path);
  const bool package_usable = packaged.state == DatabaseCheck::State::Usable;

  if (installed.state == DatabaseCheck::State::Usable &&
      (!package_usable || installed.stamp == packaged.stamp))
    return true;
  if (!package_usable) {
    const std::string what =
        packaged_path.empty() ? "missing" : "unusable (" + packaged.reason + ")";
    engine::logf("word database: packaged \"%s\" is %s; words cannot be looked up",
                 kDatabaseFileName, what.c_str());
    set_status(DatabaseStatus::State::CannotInstall, "the packaged word list is " + what,
               packaged_path.empty() ? "the word list is missing" : "the word list is damaged");
    return false;
  }
  if (installed.state == DatabaseCheck::State::Broken) {
    engine::logf("word database: the installed copy %s is unusable (%s); installing it again",
                 installed_path.c_str(), installed.reason.c_str());
  } else if (installed.state == DatabaseCheck::State::Usable) {
    engine::logf(
        "word database: the installed copy %s is of another word list (stamp %d, the "
        "package's %d); installing it again",
        installed_path.c_str(), installed.stamp, packaged.stamp);
  }

  const auto bytes = engine::FileUtils::read_file(packaged_path);
  std::string error;
  struct stat st {};
  if (!bytes || bytes->empty()) {
    error = "cannot read the package";
  } else if (::lstat(installed_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
             !clear_folder_in_the_way(installed_path)) {
    error = "a folder is in its place and cannot be moved";
  } else if (engine::FileUtils::write_file_atomically(installed_path, bytes->data(), bytes->size(),
                                                      &error)) {
    return true;
  }
  engine::logf("word database: cannot install \"%s\": %s; words cannot be looked up",
               installed_path.c_str(), error.c_str());
  set_status(DatabaseStatus::State::CannotInstall, error, player_words(error));
  return false;
}

// A connection opened ahead for the next board, and the installed copy it is of.
struct OpenedAhead {
  std::string path;
  WordDatabase db;
};
OpenedAhead& opened_ahead() {
  static auto* ahead = new OpenedAhead();
  return *ahead;
}

}  // namespace

void open_word_database_ahead() {
  std::string path;
  WordDatabase db;
  int result = SQLITE_ERROR;
  opened_ahead() = {};
  open_word_database(path, db, result);
  if (result == SQLITE_OK && db) opened_ahead() = {path, std::move(db)};
}

void open_word_database(std::string& path, WordDatabase& pdb, int& open_result) {
  path = engine::FileUtils::instance().writable_path() + kDatabaseFileName;
  // A copy removed since it was opened ahead is installed again below.
  if (OpenedAhead& ahead = opened_ahead();
      ahead.db && ahead.path == path && ::access(path.c_str(), R_OK) == 0) {
    pdb = std::move(ahead.db);
    ahead = {};
    open_result = SQLITE_OK;
    // The board after this one finds one too, opened on a frame that draws nothing.
    engine::Director::instance().queue_idle_job(open_word_database_ahead);
    return;
  }
  opened_ahead() = {};
  if (!install_word_database(path)) {
    // Opening a missing file would create an empty one; keep no connection instead.
    pdb.reset();
    open_result = SQLITE_CANTOPEN;
    return;
  }
  sqlite3* raw = nullptr;
  open_result = sqlite3_open(path.c_str(), &raw);
  // The hint and target searches scan with letter-class patterns; the compiled matcher answers
  // exactly like SQLite's own GLOB, only faster.
  if (open_result == SQLITE_OK) {
    register_fast_glob(raw);
    // The review of a round reads the meanings of thousands of words at once: mapped, the pages
    // are read in place rather than copied in one system call each.
    sqlite3_exec(raw, "PRAGMA mmap_size = 67108864", nullptr, nullptr, nullptr);
  } else {
    const std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(open_result);
    engine::logf("word database: cannot open %s: %s; words cannot be looked up", path.c_str(),
                 reason.c_str());
    set_status(DatabaseStatus::State::CannotOpen, reason, "it cannot be opened");
  }
  pdb = WordDatabase(raw, sqlite3_close);
}

bool run_statement(sqlite3* db, const std::string& sql, RowCallback row) {
  if (!db) return false;
  char* error = nullptr;
  const int result = sqlite3_exec(db, sql.c_str(), row, nullptr, &error);
  sqlite3_free(error);
  note_statement_result(db, result);
  return result == SQLITE_OK;
}

void note_statement_result(sqlite3* db, int result) {
  const int primary = result & 0xff;
  if (!db || (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB)) return;
  const char* file = sqlite3_db_filename(db, "main");
  const std::string path = file && *file ? file : "the word database";
  static std::mutex told_mutex;
  static std::set<std::string> told;
  {
    std::lock_guard<std::mutex> lock(told_mutex);
    if (!told.insert(path).second) return;
  }
  engine::logf("word database: %s is damaged (%s): the words on its damaged pages cannot be found",
               path.c_str(), sqlite3_errstr(result));
}

std::string column_text(int columns, char** texts, int index) {
  // SQL NULL arrives as a null pointer, from which a std::string must not be built.
  if (index < 0 || index >= columns || !texts || !texts[index]) return {};
  return texts[index];
}

}  // namespace dictionary
