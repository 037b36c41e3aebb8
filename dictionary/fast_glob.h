#pragma once
// A faster GLOB for one connection. The hint and target searches scan tens of thousands of words
// with a pattern of one letter class per letter; SQLite's own GLOB re-reads every class for every
// word. This replacement compiles such a pattern once per statement into a length and one
// character set per position, and hands every other pattern to SQLite's own matcher, so every
// result is the one the built-in GLOB gives.
struct sqlite3;

namespace dictionary {

// Replaces glob(pattern, text), and so `text GLOB pattern`, on `db`. Returns false when the
// function could not be registered; the connection then keeps the built-in GLOB.
bool register_fast_glob(sqlite3* db);

}  // namespace dictionary
