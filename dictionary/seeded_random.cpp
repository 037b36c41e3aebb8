#include "dictionary/seeded_random.h"

#include <sqlite3.h>

#include "engine/log.h"

namespace dictionary {
namespace {

// splitmix64: one multiply-xorshift step per value, every seed well mixed.
uint64_t next_value(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

void seeded_random(sqlite3_context* ctx, int, sqlite3_value**) {
  auto* state = static_cast<uint64_t*>(sqlite3_user_data(ctx));
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(next_value(*state)));
}

void destroy_state(void* state) { delete static_cast<uint64_t*>(state); }

}  // namespace

bool register_seeded_random(sqlite3* db, uint64_t seed) {
  if (db == nullptr) return false;
  auto* state = new uint64_t(seed);
  // Not deterministic: every call gives a new value. SQLite frees the state of a replaced
  // registration, and frees `state` itself when registering fails.
  const int rc = sqlite3_create_function_v2(db, "random", 0, SQLITE_UTF8, state, seeded_random,
                                            nullptr, nullptr, destroy_state);
  if (rc != SQLITE_OK) {
    engine::logf(
        "word database: cannot register the seeded RANDOM() (%s); searches are not "
        "repeatable",
        sqlite3_errmsg(db));
    return false;
  }
  return true;
}

}  // namespace dictionary
