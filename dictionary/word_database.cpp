#include "dictionary/word_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dictionary/fast_glob.h"
#include "engine/file_utils.h"
#include "engine/log.h"

namespace dictionary {
namespace {

bool file_exists(const std::string& path) {
  std::FILE* probe = std::fopen(path.c_str(), "r");
  if (!probe) return false;
  std::fclose(probe);
  return true;
}

// Writes the bytes to `path` and makes sure they reached the disk. Returns the errno of the first
// failure, 0 on success.
int write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return errno;
  int failure = 0;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
    failure = errno;
  if (!failure && std::fflush(out) != 0) failure = errno;
  if (!failure && ::fsync(::fileno(out)) != 0) failure = errno;
  if (std::fclose(out) != 0 && !failure) failure = errno;
  return failure;
}

}  // namespace

std::string temporary_install_path(const std::string& installed_path) {
  return installed_path + ".part";
}

bool install_word_database(const std::string& installed_path) {
  if (file_exists(installed_path)) return true;
  auto bytes = engine::FileUtils::instance().read_asset(kDatabaseFileName);
  if (!bytes || bytes->empty()) {
    // An empty copy would be taken for the real one by every later run; install nothing instead.
    engine::logf("word database: packaged \"%s\" is missing or empty; words cannot be looked up",
                 kDatabaseFileName);
    return false;
  }
  const std::string temporary = temporary_install_path(installed_path);
  int failure = write_whole_file(temporary, *bytes);
  if (!failure && std::rename(temporary.c_str(), installed_path.c_str()) != 0) failure = errno;
  if (failure) {
    std::remove(temporary.c_str());
    engine::logf("word database: cannot install \"%s\": %s; words cannot be looked up",
                 installed_path.c_str(), std::strerror(failure));
    return false;
  }
  return true;
}

void open_word_database(std::string& path, WordDatabase& pdb, int& open_result) {
  path = engine::FileUtils::instance().writable_path() + kDatabaseFileName;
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
  if (open_result == SQLITE_OK) register_fast_glob(raw);
  pdb = WordDatabase(raw, sqlite3_close);
}

bool run_statement(sqlite3* db, const std::string& sql, RowCallback row) {
  if (!db) return false;
  char* error = nullptr;
  const int result = sqlite3_exec(db, sql.c_str(), row, nullptr, &error);
  sqlite3_free(error);
  return result == SQLITE_OK;
}

std::string column_text(int columns, char** texts, int index) {
  if (index < 0 || index >= columns || !texts || !texts[index]) return {};
  return texts[index];
}

}  // namespace dictionary
