/*
 * Looks a word up by binding it to a prepared statement and stepping that once, since one row is
 * enough to answer.
 */
#include "dictionary/word_check.h"

#include <sqlite3.h>

#include "dictionary/statement_values.h"
#include "dictionary/word_database.h"

namespace dictionary {

bool is_listed_word(sqlite3* db, std::string_view word) {
  if (!db || !is_plain_word(word)) return false;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "select 1 from words where word = ?1 limit 1", -1, &statement,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return false;
  }
  // SQLITE_STATIC makes SQLite read the caller's bytes without copying them, so `word` must stay
  // valid until the finalize.
  sqlite3_bind_text(statement, 1, word.data(), static_cast<int>(word.size()), SQLITE_STATIC);
  const int step = sqlite3_step(statement);
  sqlite3_finalize(statement);
  note_statement_result(db, step);
  return step == SQLITE_ROW;
}

}  // namespace dictionary
