#pragma once
// The word database: installing the packaged copy, opening it and running statements with a row
// call-back. Each board keeps its own connection.
#include <memory>
#include <string>

struct sqlite3;

namespace dictionary {

// Name of the packaged asset and of the installed copy in the writable directory.
inline constexpr const char* kDatabaseFileName = "quibloftly.db";

// An open connection. Shared ownership so that a thread still searching can keep a replaced
// connection alive; it is closed when its last owner lets go.
using WordDatabase = std::shared_ptr<sqlite3>;

// What a database file is to the game: usable (a `words` table with its four columns and at least
// one row, not cut short) with its stamp (PRAGMA user_version, set by the build from the word
// list), missing, or broken with the reason in a phrase.
struct DatabaseCheck {
  enum class State { Usable, Missing, Broken } state = State::Missing;
  int stamp = 0;
  std::string reason;
};
DatabaseCheck check_word_database(const std::string& path);

// Makes `installed_path` a usable copy of the packaged database. A usable copy with the package's
// stamp is left as it is; a missing one is copied; a broken one, or one with another stamp (an
// older word list), is logged in one line and copied again (the installed copy holds no player
// data). The copy is written under a new unique name and renamed when complete, so a failed copy
// (no space, no permission, missing asset) leaves nothing a later run would take for a complete
// one, and a link planted in the folder is never written through. A package that is itself
// unusable is never installed (one line). Returns true when a usable installed copy exists.
bool install_word_database(const std::string& installed_path);

// Whether words can be looked up, as the last install or open found it, for the screens that
// must tell the player why they cannot (any thread).
struct DatabaseStatus {
  enum class State {
    // Nothing has tried yet.
    Unknown,
    Usable,
    // The installed copy is missing or broken and could not be installed (a full disk, a
    // read-only folder, a package that is missing or damaged).
    CannotInstall,
    // Installed, but SQLite could not open it.
    CannotOpen,
  } state = State::Unknown;
  // The log line's reason, as a phrase ("No space left on device").
  std::string reason;
  // The reason in the player's words, short enough for a line on screen ("the disk is full");
  // empty when usable.
  std::string player_reason;
  bool usable() const { return state == State::Usable; }
};
DatabaseStatus database_status();

// Installs the database if needed and opens the installed copy: `path` receives the installed
// path, `pdb` the new connection (replacing, and so releasing, what it held) and `open_result` the
// open call's result code. Without an installed copy no connection is opened (`pdb` is empty) and
// every statement on it finds nothing.
void open_word_database(std::string& path, WordDatabase& pdb, int& open_result);
// Does open_word_database's work ahead (the title's idle frames): the connection is kept for the
// next board that opens the same installed copy, which then opens nothing itself. One is kept at
// a time; main thread only.
void open_word_database_ahead();

// Row call-back of sqlite3_exec: column count, column texts (NULL for SQL NULL) and names.
using RowCallback = int (*)(void* user_data, int columns, char** texts, char** names);

// Runs one statement on `db`, delivering every row to `row` before it returns. The error text is
// released unread. Returns false when the statement failed or there is no connection; callers
// treat that exactly like a statement that returned no row.
bool run_statement(sqlite3* db, const std::string& sql, RowCallback row);

// A statement's result code: a database whose pages are damaged (SQLite's "malformed" or "not a
// database") is said in one log line per file for the life of the process, since the words on
// those pages can no longer be found. Every statement of the game passes its result here. Any
// thread.
void note_statement_result(sqlite3* db, int result);

// Column `index` of a row as text; SQL NULL (or a missing column) reads as the empty string.
std::string column_text(int columns, char** texts, int index);

}  // namespace dictionary
