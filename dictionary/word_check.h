#pragma once
// Whether a word is in the words table: one statement with the word bound to it.
#include <string_view>

struct sqlite3;

namespace dictionary {

// True when the table lists `word`. False on no connection, on a statement that fails, and for
// anything but plain lowercase letters, which no entry of the table is.
bool is_listed_word(sqlite3* db, std::string_view word);

}  // namespace dictionary
