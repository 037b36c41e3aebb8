#include "dictionary/fast_glob.h"

#include <sqlite3.h>

#include <cstdint>
#include <new>

#include "engine/log.h"

namespace dictionary {

namespace {

// Longer patterns (no word is that long) go to SQLite's matcher.
constexpr int kMaxPositions = 64;

// A set of ASCII characters. Character 0 is never a member: it is where a text ends.
class AsciiSet {
 public:
  void add(unsigned c) { bits_[c >> 6] |= std::uint64_t{1} << (c & 63); }
  void add_range(unsigned first, unsigned last) {
    for (unsigned c = first; c <= last; ++c) {
      add(c);
    }
  }
  void invert() {
    bits_[0] = ~bits_[0] & ~std::uint64_t{1};
    bits_[1] = ~bits_[1];
  }
  bool has(unsigned c) const { return (bits_[c >> 6] >> (c & 63)) & 1; }

 private:
  std::uint64_t bits_[2] = {0, 0};
};

// A pattern without '*' whose every item (a literal, '?' or a bracket class, all written in ASCII)
// takes exactly one character, so matching is a length check and one set test per position.
// `fast` is false for every other pattern.
struct CompiledGlob {
  bool fast = false;
  bool any_char = false;  // some item ('?' or '[^...]') also takes characters outside ASCII
  int length = 0;
  AsciiSet positions[kMaxPositions];
};

// Reads the class after its '[' the way SQLite does: a leading '^' inverts it, a leading ']' is a
// member, and "x-y" is a range unless the '-' comes first (also right after a leading ']') or
// last. Returns the position after the closing ']', or nullptr for an unterminated class or a
// byte outside ASCII.
const unsigned char* compile_class(const unsigned char* p, AsciiSet& set, bool& any_char) {
  unsigned c = *p++;
  const bool inverted = c == '^';
  if (inverted) {
    c = *p++;
  }
  if (c == ']') {
    set.add(c);
    c = *p++;
  }
  unsigned prior = 0;
  while (c != 0 && c != ']') {
    if (c >= 0x80) {
      return nullptr;
    }
    if (c == '-' && *p != ']' && *p != 0 && prior > 0) {
      c = *p++;
      if (c >= 0x80) {
        return nullptr;
      }
      set.add_range(prior, c);
      prior = 0;
    } else {
      set.add(c);
      prior = c;
    }
    c = *p++;
  }
  if (c == 0) {
    return nullptr;
  }
  if (inverted) {
    set.invert();
    any_char = true;
  }
  return p;
}

void compile(const unsigned char* p, CompiledGlob& glob) {
  while (*p != 0) {
    if (glob.length == kMaxPositions) {
      return;
    }
    AsciiSet& set = glob.positions[glob.length++];
    const unsigned c = *p++;
    if (c >= 0x80 || c == '*') {
      return;
    }
    if (c == '?') {
      set.add_range(1, 0x7f);
      glob.any_char = true;
    } else if (c == '[') {
      p = compile_class(p, set, glob.any_char);
      if (p == nullptr) {
        return;
      }
    } else {
      set.add(c);
    }
  }
  glob.fast = true;
}

// 1 for a match, 0 for none, -1 when a character outside ASCII meets an item that may take it;
// SQLite's matcher decides those. The text ends at its first 0 byte, which no set holds, so a
// short text fails at its end and the length is checked without a separate call.
int match(const CompiledGlob& glob, const unsigned char* text) {
  const int n = glob.length;
  for (int i = 0; i < n; ++i) {
    const unsigned c = text[i];
    if (c >= 0x80) {
      return glob.any_char ? -1 : 0;
    }
    if (!glob.positions[i].has(c)) {
      return 0;
    }
  }
  return text[n] == 0 ? 1 : 0;
}

void destroy_compiled(void* compiled) { delete static_cast<CompiledGlob*>(compiled); }

bool blobs_never_match() {
  static const bool never = sqlite3_compileoption_used("LIKE_DOESNT_MATCH_BLOBS") != 0;
  return never;
}

// Sets the result of glob(pattern, text) for a pattern that passed the built-in's checks.
void set_match_result(sqlite3_context* ctx, const CompiledGlob* compiled, sqlite3_value* pattern,
                      sqlite3_value* text) {
  if (blobs_never_match() && sqlite3_value_type(text) == SQLITE_BLOB) {
    sqlite3_result_int(ctx, 0);
    return;
  }
  const unsigned char* subject = sqlite3_value_text(text);
  if (subject == nullptr) {
    return;  // NULL, as the built-in gives
  }
  int verdict = compiled != nullptr && compiled->fast ? match(*compiled, subject) : -1;
  if (verdict < 0) {
    verdict = sqlite3_strglob(reinterpret_cast<const char*>(sqlite3_value_text(pattern)),
                              reinterpret_cast<const char*>(subject)) == 0;
  }
  sqlite3_result_int(ctx, verdict);
}

// The first call of a statement: the built-in's checks in its order (its blob rule, the pattern
// length limit, NULL), then the pattern is compiled and kept for the later rows.
void glob_first_row(sqlite3_context* ctx, sqlite3_value** argv) {
  if (blobs_never_match() &&
      (sqlite3_value_type(argv[0]) == SQLITE_BLOB || sqlite3_value_type(argv[1]) == SQLITE_BLOB)) {
    sqlite3_result_int(ctx, 0);
    return;
  }
  const int limit =
      sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
  if (sqlite3_value_bytes(argv[0]) > limit) {
    sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
    return;
  }
  const unsigned char* pattern = sqlite3_value_text(argv[0]);
  if (pattern == nullptr) {
    return;
  }
  auto* compiled = new (std::nothrow) CompiledGlob;
  if (compiled != nullptr) {
    compile(pattern, *compiled);
  }
  set_match_result(ctx, compiled, argv[0], argv[1]);
  if (compiled != nullptr) {
    sqlite3_set_auxdata(ctx, 0, compiled,
                        destroy_compiled);  // last: it may free `compiled` at once
  }
}

// glob(pattern, text). SQLite keeps the auxiliary data only while the pattern stays the same, so
// a compiled pattern has passed the pattern checks already and only the text is looked at.
void fast_glob(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto* compiled = static_cast<const CompiledGlob*>(sqlite3_get_auxdata(ctx, 0));
  if (compiled == nullptr) {
    glob_first_row(ctx, argv);
  } else {
    set_match_result(ctx, compiled, argv[0], argv[1]);
  }
}

}  // namespace

bool register_fast_glob(sqlite3* db) {
  if (db == nullptr) {
    return false;
  }
  const int rc = sqlite3_create_function_v2(db, "glob", 2,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                            nullptr, fast_glob, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    engine::logf("word database: cannot register the fast GLOB (%s); searches use SQLite's own",
                 sqlite3_errmsg(db));
    return false;
  }
  return true;
}

}  // namespace dictionary
