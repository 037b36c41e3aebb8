#pragma once
// SQLite's RANDOM() from a seeded sequence, so that statements ordered by RANDOM() pick the same
// rows on every run with the same seed. Registered per connection; SQLite's own RANDOM() draws
// from a process-wide generator that the game's seed does not reach.
#include <cstdint>

struct sqlite3;

namespace dictionary {

// Replaces random() on `db` with a sequence that starts from `seed`; registering again restarts
// it from the new seed. Use the connection from one thread at a time. Returns false when the
// function could not be registered (the connection keeps SQLite's own; one line is logged).
bool register_seeded_random(sqlite3* db, uint64_t seed);

}  // namespace dictionary
