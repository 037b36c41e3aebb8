#include "dictionary/search_connection.h"

#include <sqlite3.h>
#include <unistd.h>

#include "dictionary/fast_glob.h"
#include "engine/log.h"

namespace dictionary {
namespace {

// SQLite's memory statistics take one process-wide lock around every allocation, so a main-thread
// lookup would wait for a search on another thread (p99 6x slower). Nothing reads them. Turned
// off at program load, before the library initialises, so it holds for every connection.
[[maybe_unused]] const int kMemoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

}  // namespace

WordDatabase open_search_connection(const std::string& installed_path) {
  if (installed_path.empty()) return {};
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(installed_path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    // A missing copy was reported when installing it failed.
    if (::access(installed_path.c_str(), F_OK) == 0)
      engine::logf("word database: cannot open \"%s\" for searching: %s", installed_path.c_str(),
                   raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_close(raw);
    return {};
  }
  register_fast_glob(raw);
  return WordDatabase(raw, sqlite3_close);
}

bool run_statement_with(sqlite3* db, const std::string& sql, RowCallback row, void* user_data) {
  if (!db) return false;
  char* error = nullptr;
  const int result = sqlite3_exec(db, sql.c_str(), row, user_data, &error);
  sqlite3_free(error);
  note_statement_result(db, result);
  return result == SQLITE_OK;
}

}  // namespace dictionary
