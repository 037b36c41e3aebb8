// The fast GLOB must answer every `text GLOB pattern` exactly as SQLite's own GLOB does, and must
// leave the word searches on their covering indexes.
#include "dictionary/fast_glob.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

// unique_ptr does not call this for a null handle. sqlite3_close refuses to close while statements
// are still open, so a Stmt must be destroyed before its Db; in these tests the statements are
// declared after the connection they use.
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

const std::string kAssetDatabase = std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db";

// The word list is opened read-only; an in-memory database is writable.
Db open_database(const std::string& path, bool fast) {
  // Neither mode carries the create flag, so a missing word list gives an error and not a new,
  // empty database.
  const int flags = path == ":memory:" ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // SQLite usually hands back a handle even when opening fails, and it must still be closed, so it
  // is wrapped before rc is looked at.
  Db db(raw);
  // Registration is tried after a successful open. Either failure gives a null Db, which the
  // fixtures assert on.
  if (rc != SQLITE_OK || (fast && !dictionary::register_fast_glob(db.get()))) {
    db.reset();
  }
  return db;
}

// SQL that does not compile leaves raw null and so gives a null Stmt; stepping that yields no row.
Stmt prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
  return Stmt(raw);
}

// An SQL value as bound into a statement.
struct Value {
  // For an integer, bytes holds the decimal digits, which bind() converts; for NULL it is not
  // used.
  enum Kind { kText, kNull, kBlob, kInteger } kind = kText;
  std::string bytes;
};
Value text(std::string bytes) { return {Value::kText, std::move(bytes)}; }
Value blob(std::string bytes) { return {Value::kBlob, std::move(bytes)}; }
Value integer(std::string digits) { return {Value::kInteger, std::move(digits)}; }
const Value kNull{Value::kNull, ""};

// Indexes count from 1. A statement that has been stepped must be reset before it is bound again,
// or SQLite refuses the new value.
void bind(sqlite3_stmt* stmt, int index, const Value& value) {
  const int size = static_cast<int>(value.bytes.size());
  switch (value.kind) {
    case Value::kText:
      // The size is passed explicitly, so a 0 byte inside the text reaches SQLite with what
      // follows it. SQLITE_TRANSIENT makes SQLite copy the bytes, as the Value may be a temporary
      // that is gone before the step.
      sqlite3_bind_text(stmt, index, value.bytes.data(), size, SQLITE_TRANSIENT);
      break;
    case Value::kBlob:
      sqlite3_bind_blob(stmt, index, value.bytes.data(), size, SQLITE_TRANSIENT);
      break;
    case Value::kInteger:
      sqlite3_bind_int64(stmt, index, std::stoll(value.bytes));
      break;
    case Value::kNull:
      sqlite3_bind_null(stmt, index);
      break;
  }
}

// What `text GLOB pattern` gives on `db`: "1", "0", "NULL" or "error: " and the message.
std::string glob_answer(sqlite3* db, const Value& pattern, const Value& subject) {
  // The pattern is parameter 1 and the text parameter 2, the order of the arguments of
  // glob(pattern, text), although the operator is written the other way round.
  const Stmt stmt = prepare(db, "SELECT ?2 GLOB ?1");
  bind(stmt.get(), 1, pattern);
  bind(stmt.get(), 2, subject);
  // A pattern that is too long is found out while the statement runs, so the error appears at the
  // step.
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
    return std::string("error: ") + sqlite3_errmsg(db);
  }
  // The type is asked first because sqlite3_column_text gives a null pointer for NULL, which a
  // std::string cannot be built from.
  if (sqlite3_column_type(stmt.get(), 0) == SQLITE_NULL) {
    return "NULL";
  }
  return reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
}

// The rows of `sql` on `db`, one column, joined by spaces.
std::string rows_of(sqlite3* db, const std::string& sql) {
  const Stmt stmt = prepare(db, sql);
  std::string rows;
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    // Needs a value that is not NULL, so a query that can yield NULL has to turn it into text
    // itself. Each row ends in a space, the last one too: one row holding 1 gives "1 ".
    rows += reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    rows += ' ';
  }
  return rows;
}

// Repeats one pattern item: "[ab]" and 3 give "[ab][ab][ab]", which matches texts of exactly three
// letters.
std::string repeated(const std::string& letter_class, int n) {
  std::string pattern;
  for (int i = 0; i < n; ++i) {
    pattern += letter_class;
  }
  return pattern;
}

// Marks the cases whose answer depends on how SQLite was built.
const char* const kBlobRule = "blob rule";

// expected is written as glob_answer() gives it, or is the kBlobRule marker, which
// expected_answer() resolves.
struct GlobCase {
  Value pattern;
  Value subject;
  const char* expected;
};

// The list is built once and its order is fixed; the table test relies on that order for its rows.
// Subjects are picked to tell two readings apart: in "[]-a]" the text "^" lies between ']' and 'a'
// in ASCII, so it would match if the '-' made a range, and the expected 0 shows that it does not.
const std::vector<GlobCase>& glob_cases() {
  static const std::vector<GlobCase> cases = {
      // The game's shape: one class per letter, length first.
      {text("[abc]"), text("a"), "1"},
      {text("[abc]"), text("d"), "0"},
      {text("[abc]"), text("A"), "0"},
      {text("[abc][abc]"), text("ab"), "1"},
      {text("[abc][abc]"), text("abc"), "0"},
      {text("[abc][abc]"), text("a"), "0"},
      {text("[A-Z][a-z]"), text("Qu"), "1"},
      {text("[A-Z]"), text("q"), "0"},
      // Literals, also characters special only inside a class or only in LIKE.
      {text("c[aeiou]t"), text("cat"), "1"},
      {text("cat"), text("Cat"), "0"},
      {text("]"), text("]"), "1"},
      {text("a^-]%_"), text("a^-]%_"), "1"},
      {text("[?][*][[]"), text("?*["), "1"},
      {text("[?]"), text("a"), "0"},
      // Negated classes also take characters outside ASCII, never the end of the text.
      {text("[^abc]"), text("d"), "1"},
      {text("[^abc]"), text("a"), "0"},
      {text("[^abc]"), text("\xc3\xa9"), "1"},
      {text("[^abc][^abc]"), text("\xc3\xa9"), "0"},
      {text("[^abc]"), text(""), "0"},
      // Ranges, a '-' first or last, a reversed range, a '-' right after a range.
      {text("[a-c]"), text("b"), "1"},
      {text("[a-c]"), text("d"), "0"},
      {text("[c-a]"), text("b"), "0"},
      {text("[a-]"), text("-"), "1"},
      {text("[a-]x]"), text("-x]"), "1"},
      {text("[-a]"), text("-"), "1"},
      {text("[a-c-e]"), text("-"), "1"},
      {text("[a-c-e]"), text("d"), "0"},
      // ']' first is a member, and the '-' after it is not a range.
      {text("[]a]"), text("]"), "1"},
      {text("[]a]"), text("a"), "1"},
      {text("[^]a]"), text("]"), "0"},
      {text("[^]a]"), text("b"), "1"},
      {text("[]-a]"), text("-"), "1"},
      {text("[]-a]"), text("^"), "0"},
      // Unterminated classes match nothing.
      {text("[abc"), text("a"), "0"},
      {text("["), text(""), "0"},
      {text("a[^"), text("ab"), "0"},
      // '*' and '?'.
      {text("*"), text(""), "1"},
      {text("a*"), text("abc"), "1"},
      {text("a*c"), text("ac"), "1"},
      {text("*[xyz]"), text("abz"), "1"},
      {text("[abc]*"), text("dab"), "0"},
      {text("?"), text("a"), "1"},
      {text("?"), text(""), "0"},
      {text("?"), text("\xc3\xa9"), "1"},
      {text("??"), text("\xc3\xa9"), "0"},
      {text("?b"),
       text("\xc3\xa9"
            "b"),
       "1"},
      {text("[abc]?"), text("a\xc3\xa9"), "1"},
      {text("??"),
       text("\xc3\xa9"
            "a"),
       "1"},
      {text("?"), text("ab"), "0"},
      {text("[^x][^x]"), text("abc"), "0"},
      // Empty pattern or text.
      {text(""), text(""), "1"},
      {text(""), text("a"), "0"},
      {text("a"), text(""), "0"},
      // Bytes outside ASCII, well-formed or not.
      {text("caf\xc3\xa9"), text("caf\xc3\xa9"), "1"},
      {text("[\xc3\xa9]"), text("\xc3\xa9"), "1"},
      {text("[a\xc3\xa9]"), text("a"), "1"},
      {text("[abc]"), text("\xc3\xa9"), "0"},
      {text("[abc][abc]"), text("\xc3\xa9"), "0"},
      {text("[abc][abc]"), text("a\xc3\xa9"), "0"},
      {text("?"), text("\x80"), "1"},
      {text("[^a]"), text("\xff"), "1"},
      {text("[a]"), text("\xc3"), "0"},
      // A text or pattern stops at its first 0 byte.
      {text("ab"), text(std::string("ab\0c", 4)), "1"},
      {text("[ab][ab]"), text(std::string("ab\0c", 4)), "1"},
      {text("[ab][ab][ab]"), text(std::string("ab\0a", 4)), "0"},
      {text(std::string("a\0b", 3)), text("a"), "1"},
      // Patterns beyond the compiled length, and the pattern length limit.
      {text(repeated("[ab]", 64)), text(std::string(64, 'a')), "1"},
      {text(repeated("[ab]", 70)), text(std::string(70, 'b')), "1"},
      {text(std::string(50000, 'a')), text(std::string(50000, 'a')), "1"},
      {text(std::string(50001, 'a')), text("a"), "error: LIKE or GLOB pattern too complex"},
      // NULL, numbers and blobs.
      {kNull, text("a"), "NULL"},
      {text("a"), kNull, "NULL"},
      {kNull, kNull, "NULL"},
      {text("1?"), integer("12"), "1"},
      {integer("12"), text("12"), "1"},
      {blob("ab"), text("ab"), kBlobRule},
      {text("[ab][ab]"), blob("ab"), kBlobRule},
  };
  return cases;
}

// Both connections on an empty in-memory database: SQLite's own GLOB and the fast one.
class FastGlob : public ::testing::Test {
 public:
  void SetUp() override {
    // The plain connection is the reference, so the expected answers are themselves checked
    // against the SQLite in use.
    plain = open_database(":memory:", false);
    fast = open_database(":memory:", true);
    ASSERT_TRUE(plain && fast);
  }
  Db plain;
  Db fast;
};

std::string expected_answer(const GlobCase& c) {
  // Compares pointers, not text: a case is marked by using the kBlobRule constant itself.
  if (c.expected == kBlobRule) {
    // Built with this option, SQLite answers 0 as soon as one operand is a blob. Without it the
    // blob's bytes are read as text, so "ab" matches "ab" and the answer is 1.
    return sqlite3_compileoption_used("LIKE_DOESNT_MATCH_BLOBS") ? "0" : "1";
  }
  return c.expected;
}

TEST_F(FastGlob, AnswersEveryCaseLikeTheBuiltIn) {
  for (const GlobCase& c : glob_cases()) {
    // Cut to 40 bytes, because some patterns are 50,000 bytes long.
    SCOPED_TRACE("pattern '" + c.pattern.bytes.substr(0, 40) + "' text '" +
                 c.subject.bytes.substr(0, 40) + "'");
    const std::string expected = expected_answer(c);
    EXPECT_EQ(glob_answer(plain.get(), c.pattern, c.subject), expected);
    EXPECT_EQ(glob_answer(fast.get(), c.pattern, c.subject), expected);
    // sqlite3_strglob takes C strings and knows neither NULL nor blobs, so those cases are left
    // out. A one-character answer means "1" or "0", which leaves out the error case. The function
    // returns 0 for a match, hence the comparison with 0.
    if (c.pattern.kind == Value::kText && c.subject.kind == Value::kText && expected.size() == 1) {
      EXPECT_EQ(sqlite3_strglob(c.pattern.bytes.c_str(), c.subject.bytes.c_str()) == 0,
                expected == "1");
    }
  }
}

// Patterns read from a table change from row to row, so nothing compiled for one row may be used
// for the next.
TEST_F(FastGlob, PatternsFromATableAnswerRowByRow) {
  std::string expected;
  for (const GlobCase& c : glob_cases()) {
    // A failing row would end the whole SELECT, so the error case is kept out here and out of the
    // inserts below by the same test.
    if (std::string(c.expected).rfind("error", 0) != 0) {
      expected += expected_answer(c) + " ";
    }
  }
  for (sqlite3* db : {plain.get(), fast.get()}) {
    // The columns have no type, so SQLite stores the values unconverted: the integer 12 stays an
    // integer and a blob stays a blob.
    sqlite3_exec(db, "CREATE TABLE cases (pattern, subject)", nullptr, nullptr, nullptr);
    const Stmt insert = prepare(db, "INSERT INTO cases VALUES (?1, ?2)");
    for (const GlobCase& c : glob_cases()) {
      if (std::string(c.expected).rfind("error", 0) != 0) {
        bind(insert.get(), 1, c.pattern);
        bind(insert.get(), 2, c.subject);
        sqlite3_step(insert.get());
        // Needed before the next round can bind new values.
        sqlite3_reset(insert.get());
      }
    }
    // coalesce turns a NULL answer into text that rows_of() can read. Ordering by rowid gives the
    // rows in the order of glob_cases(), which is how expected was put together.
    EXPECT_EQ(
        rows_of(db, "SELECT coalesce(subject GLOB pattern, 'NULL') FROM cases ORDER BY rowid"),
        expected);
  }
}

// The built-in alone gives exactly "1 ", with the space rows_of() adds. Anything else, an empty
// result included, counts as a function of the connection's own.
bool has_own_glob(sqlite3* db) {
  return rows_of(db, "SELECT builtin FROM pragma_function_list WHERE name = 'glob' AND narg = 2") !=
         "1 ";
}

TEST_F(FastGlob, ReplacesTheBuiltInOnlyOnItsConnection) {
  EXPECT_TRUE(has_own_glob(fast.get()));
  EXPECT_FALSE(has_own_glob(plain.get()));
  // A null connection is refused with false.
  EXPECT_FALSE(dictionary::register_fast_glob(nullptr));
}

// SQLite refuses to replace a function while a statement runs; the built-in then stays.
TEST_F(FastGlob, FailedRegistrationKeepsTheBuiltInAndLogsOneLine) {
  std::vector<std::string> lines;
  const engine::LogSink previous =
      engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  // Two rows, so that after one step the statement is still in progress and SQLite counts it as
  // running.
  const Stmt running = prepare(plain.get(), "SELECT 1 UNION ALL SELECT 2");
  ASSERT_EQ(sqlite3_step(running.get()), SQLITE_ROW);
  EXPECT_FALSE(dictionary::register_fast_glob(plain.get()));
  // The earlier sink is put back before the checks, as ours refers to a local vector.
  engine::set_log_sink(previous);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_FALSE(has_own_glob(plain.get()));
  // The refused registration must leave a working GLOB behind, so it is asked for an answer as
  // well.
  EXPECT_EQ(glob_answer(plain.get(), text("[ab]"), text("a")), "1");
}

// Racks drawn by English letter frequency, as the tiles are.
std::string random_rack(std::mt19937& rng, int size) {
  // One weight per letter from a to z, in order: the fifth, 12.7, is e. discrete_distribution
  // scales them itself, so they need not add up to 100.
  static const std::vector<double> weights = {8.2, 1.5, 2.8, 4.3, 12.7, 2.2, 2.0, 6.1, 7.0,
                                              0.2, 0.8, 4.0, 2.4, 6.7,  7.5, 1.9, 0.1, 6.0,
                                              6.3, 9.1, 2.8, 1.0, 2.4,  0.2, 2.0, 0.1};
  std::discrete_distribution<int> pick(weights.begin(), weights.end());
  std::string rack;
  for (int i = 0; i < size; ++i) {
    // pick gives 0 to 25. Letters are drawn independently, so a rack may repeat some.
    rack += static_cast<char>('a' + pick(rng));
  }
  return rack;
}

// Gives the letters in alphabetical order, each once. For the rack "tree", present gives "ert" and
// absent gives the other 23 letters.
std::string letters_of(const std::string& rack, bool present) {
  std::string letters;
  for (char c = 'a'; c <= 'z'; ++c) {
    if ((rack.find(c) != std::string::npos) == present) {
      letters += c;
    }
  }
  return letters;
}

// Mostly the game's classes (rack letters, missing letters), with the other items mixed in.
std::string random_pattern(std::mt19937& rng) {
  const std::string rack = random_rack(rng, 16);
  const int length = 1 + static_cast<int>(rng() % 8);
  std::string pattern;
  for (int i = 0; i < length; ++i) {
    // Of 20 equal chances, 13 give a class of the rack's letters and 2 a class of the missing
    // ones. The other five forms get one chance each.
    const unsigned kind = rng() % 20;
    const char letter = static_cast<char>('a' + rng() % 26);
    if (kind < 13) {
      pattern += "[" + letters_of(rack, true) + "]";
    } else if (kind < 15) {
      pattern += "[" + letters_of(rack, false) + "]";
    } else if (kind == 15) {
      pattern += "?";
    } else if (kind == 16) {
      pattern += letter;
    } else if (kind == 17) {
      // Negating the missing letters accepts the rack's letters and also characters outside a to
      // z, such as a capital or an accented letter, so it is not the same as the rack class.
      pattern += "[^" + letters_of(rack, false) + "]";
    } else if (kind == 18) {
      // The two ends are drawn separately, so reversed ranges such as "[t-c]" come up too.
      pattern += std::string("[") + letter + "-" + static_cast<char>('a' + rng() % 26) + "]";
    } else {
      pattern += "*";
    }
  }
  return pattern;
}

// Every two hundredth word of the game's list, and a few texts unlike any word.
std::vector<std::string> sample_words() {
  const Db db = open_database(kAssetDatabase, false);
  // These fixed texts bring what a word list may lack: an empty text, a capital, accented letters,
  // characters with a meaning in patterns, and a byte that does not start a valid UTF-8 character.
  std::vector<std::string> words = {"",
                                    "Stone",
                                    "na\xc3\xafve",
                                    "caf\xc3\xa9",
                                    "a]b",
                                    "x-y",
                                    "\x80"
                                    "bc",
                                    "r?n"};
  // Without the word list just the eight texts above are returned, and the caller's size check
  // then stops the test.
  if (db) {
    const Stmt stmt = prepare(db.get(), "SELECT word FROM words ORDER BY word");
    for (int row = 0; sqlite3_step(stmt.get()) == SQLITE_ROW; ++row) {
      // Rows 0, 200, 400 and so on are kept. With the rows in alphabetical order, the sample is
      // spread over the whole list and is the same on each run.
      if (row % 200 == 0) {
        // Copied at once, since SQLite's pointer is good only until the next step.
        words.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
      }
    }
  }
  return words;
}

// Both connections must be loaded with the same words in the same order, because the scans join
// their matches in the order they meet them and the test compares the joined text.
void load_sample(sqlite3* db, const std::vector<std::string>& words) {
  sqlite3_exec(db, "CREATE TABLE sample (word TEXT)", nullptr, nullptr, nullptr);
  const Stmt insert = prepare(db, "INSERT INTO sample VALUES (?1)");
  for (const std::string& word : words) {
    bind(insert.get(), 1, text(word));
    sqlite3_step(insert.get());
    sqlite3_reset(insert.get());
  }
}

// One prepared scan per connection, re-bound for every pattern, so a pattern compiled for the
// previous binding must not survive into the next.
TEST_F(FastGlob, RandomPatternsSelectTheSameWords) {
  const std::vector<std::string> words = sample_words();
  // With eight fixed texts, more than 1000 entries means that at least 993 came from the list, so
  // it was really read.
  ASSERT_GT(words.size(), 1000u) << "cannot read " << kAssetDatabase;
  load_sample(plain.get(), words);
  load_sample(fast.get(), words);
  // The matches come back as one string, so a single comparison covers the whole sample. When no
  // word matches, group_concat gives NULL.
  const char* sql = "SELECT group_concat(word, ' ') FROM sample WHERE word GLOB ?1";
  const Stmt plain_scan = prepare(plain.get(), sql);
  const Stmt fast_scan = prepare(fast.get(), sql);
  auto selected = [](sqlite3_stmt* scan, const std::string& pattern) {
    // The reset has to come before the bind, and it ends the previous result; that is why the
    // lambda returns a copy of the text and not the pointer.
    sqlite3_reset(scan);
    bind(scan, 1, text(pattern));
    sqlite3_step(scan);
    const unsigned char* rows = sqlite3_column_text(scan, 0);
    return rows == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(rows));
  };
  // A fixed seed makes a failing pattern come up again on the next run with the same standard
  // library.
  std::mt19937 rng(2024);
  int patterns_with_words = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string pattern = random_pattern(rng);
    SCOPED_TRACE(pattern);
    const std::string expected = selected(plain_scan.get(), pattern);
    // Stops at the first difference; the trace above names the pattern.
    ASSERT_EQ(selected(fast_scan.get(), pattern), expected);
    // Counts the patterns that select something. Two empty results agree without proving much, so
    // the check after the loop demands more than 1000 of the 3000.
    patterns_with_words += expected.empty() ? 0 : 1;
  }
  EXPECT_GT(patterns_with_words, 1000) << "too few patterns select a word to compare";
}

// The game's statements on the real word list.
struct GameStatements : public ::testing::Test {
  void SetUp() override {
    plain = open_database(kAssetDatabase, false);
    fast = open_database(kAssetDatabase, true);
    ASSERT_TRUE(plain && fast) << "cannot open " << kAssetDatabase;
  }
  Db plain;
  Db fast;
};

// pattern is pasted between quotes and must contain none; played is a list of words that are
// already quoted, separated by commas. SQLite accepts the empty lists, and NOT IN () is true for
// every word.
std::string hint_statement(const std::string& pattern, const std::string& played) {
  return "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40 AND word GLOB '" +
         pattern + "' AND word NOT IN (" + played +
         ") AND word NOT IN () AND word NOT IN () AND word NOT IN () LIMIT 1;";
}

// range must be empty or end in " AND ", as it is placed directly before the GLOB condition. The
// random order makes the chosen word differ between runs, so the tests compare the plan of these
// statements and not their rows.
std::string target_statement(const char* range, const std::string& pattern) {
  return std::string("SELECT word FROM words WHERE vulgar = 'false' AND ") + range + "word GLOB '" +
         pattern + "' AND word NOT IN ('rain', 'tile') ORDER BY RANDOM() LIMIT 1;";
}

std::string query_plan(sqlite3* db, const std::string& sql) {
  const Stmt stmt = prepare(db, "EXPLAIN QUERY PLAN " + sql);
  std::string plan;
  while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
    // Column 3 of EXPLAIN QUERY PLAN is the readable description of a step; the columns before it
    // are numbers.
    plan += reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 3));
    plan += "; ";
  }
  return plan;
}

TEST_F(GameStatements, KeepTheirCoveringIndexes) {
  // Four classes, the second holding the 18 letters that the other three leave out. The pattern
  // starts with a class, so there is no fixed prefix by which SQLite could narrow an index search.
  const std::string pattern = "[aeilnrst][bcdfghjkmopquvwxyz][aeilnrst][aeilnrst]";
  const std::vector<std::string> statements = {
      hint_statement(pattern, "'rain'"),
      target_statement("difficulty <= 20 AND ", pattern),
      target_statement("difficulty >= 20 AND difficulty <= 35 AND ", pattern),
      target_statement("difficulty >= 35 AND difficulty <= 55 AND ", pattern),
  };
  for (const std::string& sql : statements) {
    SCOPED_TRACE(sql);
    const std::string plan = query_plan(fast.get(), sql);
    // Equal plans show that replacing the function did not change SQLite's choice. The next check
    // is needed as well, because two equally poor plans would also be equal.
    EXPECT_EQ(plan, query_plan(plain.get(), sql));
    EXPECT_NE(plan.find("USING COVERING INDEX"), std::string::npos) << plan;
  }
}

TEST_F(GameStatements, HintSearchesFindTheSameWord) {
  std::mt19937 rng(3);
  std::vector<std::string> racks = {"bcdfghklmnprstvw"};  // spells nothing
  // With the fixed rack this makes 11 racks, each tried at lengths 4, 5 and 6: 33 statements.
  for (int i = 0; i < 10; ++i) {
    racks.push_back(random_rack(rng, 16));
  }
  for (const std::string& rack : racks) {
    for (int n = 4; n <= 6; ++n) {
      const std::string sql =
          hint_statement(repeated("[" + letters_of(rack, true) + "]", n), "'rain', 'tile'");
      SCOPED_TRACE(sql);
      // LIMIT 1 without an order returns the first match of the scan, so the same word on both
      // sides needs the same scan order as well as the same matches. A rack that spells nothing
      // gives an empty string on both.
      EXPECT_EQ(rows_of(fast.get(), sql), rows_of(plain.get(), sql));
    }
  }
}

}  // namespace
