#pragma once
// A read-only connection for searches that run off the main thread, so they never hold up the
// board's own connection, and running a statement with call-back data.
#include <string>

#include "dictionary/word_database.h"

namespace dictionary {

// Opens the installed copy at `installed_path` read-only, with the fast GLOB. Empty when the file
// is missing or cannot be opened (never creates one; one line is logged); every statement on an
// empty connection finds nothing.
WordDatabase open_search_connection(const std::string& installed_path);

// As run_statement, with `user_data` handed to every call of `row`.
bool run_statement_with(sqlite3* db, const std::string& sql, RowCallback row, void* user_data);

}  // namespace dictionary
