// Installing, opening and querying the word database, and the statement-value guard.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/statement_values.h"
#include "dictionary/word_database.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "shell/runtime.h"

namespace {

// Checks how the packaged word database is copied to the writable folder, opened and queried, and
// how words are checked and quoted for SQL statements. The install tests work on real files in
// temporary folders: package builds the asset with SQLite, open_word_database installs and opens
// it, and the results are read back from the disk, the connection and the captured log. Query
// tests send rows through collect_row into the global g_rows, which has to be cleared before each
// statement. The quoting test needs no files and uses a database in memory.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the function returns.
void write_all(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
// F_OK asks only whether the path exists, not whether it can be read. access follows symbolic
// links, so a link left behind that points to an existing device also counts as existing.
bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// A packaged asset folder and a writable folder of our own, with the log captured.
class WordDatabaseInstall : public ::testing::Test {
 public:
  // Gives the test empty asset and writable folders. It is also called in the middle of a test, to
  // get a new pair of folders after a case has damaged the old one.
  void SetUp() override {
    assets = shell::make_temp_dir("quib-assets");
    writable = shell::make_temp_dir("quib-data");
    auto& files = engine::FileUtils::instance();
    saved_root = files.asset_root();
    saved_paths = files.search_paths();
    files.set_asset_root(assets);
    files.set_search_paths({});
    files.set_writable_path(writable);
    // Each line is copied into a string, because a string_view does not own its characters and may
    // not outlive the call.
    engine::set_log_sink([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
    engine::set_log_sink(nullptr);
    auto& files = engine::FileUtils::instance();
    files.set_asset_root(saved_root);
    files.set_search_paths(saved_paths);
  }
  std::string installed() const { return writable + "quibloftly.db"; }
  // Writes the packaged asset as a real database of (word, spelling, difficulty, vulgar) rows.
  void package(const std::string& rows_sql,
               const std::string& columns = "word, spelling, difficulty, vulgar") {
    // The asset goes straight into the temporary asset folder. A failing ASSERT in here ends only
    // this helper, not the test that called it.
    const std::string path = assets + "quibloftly.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE words (" + columns + ");" + rows_sql;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  std::string assets, writable, saved_root;
  std::vector<std::string> saved_paths;
  std::vector<std::string> log;
};

TEST_F(WordDatabaseInstall, FirstUseCopiesThePackagedBytesAndLaterUsesLeaveTheCopyAlone) {
  package("INSERT INTO words VALUES ('cats', 'common', 20, 'false');");
  std::string path;
  dictionary::WordDatabase db;
  // SQLITE_OK is 0, so starting at -1 shows that the call itself stored the result.
  int result = -1;
  dictionary::open_word_database(path, db, result);
  EXPECT_EQ(path, installed());
  EXPECT_EQ(result, SQLITE_OK);
  EXPECT_NE(db, nullptr);
  // Serialized: the connection carries its own mutex, so the Discover worker and the main thread
  // may share one.
  EXPECT_NE(sqlite3_db_mutex(db.get()), nullptr);
  EXPECT_EQ(read_all(installed()), read_all(assets + "quibloftly.db"));
  EXPECT_FALSE(exists(dictionary::temporary_install_path(installed())));

  // A copy that differs from the package (an older release, say) is kept as it is.
  db.reset();
  // Plain text is enough here, since only the bytes of the file are compared afterwards. Copying
  // the package again would replace them.
  write_all(installed(), "an older copy");
  dictionary::open_word_database(path, db, result);
  EXPECT_EQ(read_all(installed()), "an older copy");
  EXPECT_TRUE(log.empty());
}

// Each case breaks a different step: reading the asset, writing the unfinished copy, or creating a
// file in the folder. The outcome must be the same for all three.
TEST_F(WordDatabaseInstall, AFailedCopyLeavesNoFileAndLogsOneLine) {
  package("INSERT INTO words VALUES ('cats', 'common', 20, 'false');");
  struct Case {
    const char* name;
    std::function<void(WordDatabaseInstall&)> arrange;
  };
  const Case cases[] = {
      {"packaged asset missing",
       [](WordDatabaseInstall& t) { ::unlink((t.assets + "quibloftly.db").c_str()); }},
      {"disk full",
       [](WordDatabaseInstall& t) {
         // The unfinished copy lands on a device that takes no bytes.
         ASSERT_EQ(
             ::symlink("/dev/full", dictionary::temporary_install_path(t.installed()).c_str()), 0);
       }},
      {"writable path is not a folder",
       [](WordDatabaseInstall& t) {
         // A path below a regular file cannot be created, so the installation fails there. The
         // member t.writable changes along with the engine's path, so that installed() names the
         // place where the copy would have gone.
         const std::string file = t.writable + "plain-file";
         write_all(file, "x");
         t.writable = file + "/";
         engine::FileUtils::instance().set_writable_path(t.writable);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(*this);
    // Lines from the previous case or from arranging this one must not enter the count below.
    log.clear();
    std::string path;
    dictionary::WordDatabase db;
    // Starts as success, so the check further down passes only if the failing call overwrites it.
    int result = SQLITE_OK;
    dictionary::open_word_database(path, db, result);
    EXPECT_EQ(db, nullptr);
    EXPECT_NE(result, SQLITE_OK);
    EXPECT_FALSE(exists(installed()));
    EXPECT_FALSE(exists(dictionary::temporary_install_path(installed())));
    // One line of ours (the engine may add its own about the folder).
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("word database:", 0) == 0; }),
              1);
    // After a failed installation the handle is null, and run_statement must answer false to that,
    // so callers can go on without a database.
    EXPECT_FALSE(dictionary::run_statement(db.get(), "select 1", nullptr));
    // The case has spoilt its folders, so the next one starts with new ones and a freshly written
    // package.
    SetUp();
    package("INSERT INTO words VALUES ('cats', 'common', 20, 'false');");
  }
}

// Nothing is packaged before the first call, so it fails for want of the asset. The second call
// uses the same variables and must succeed, which shows that a failure is not remembered.
TEST_F(WordDatabaseInstall, AFailedCopyIsRetriedByTheNextBoard) {
  std::string path;
  dictionary::WordDatabase db;
  int result = 0;
  dictionary::open_word_database(path, db, result);
  EXPECT_EQ(db, nullptr);
  package("INSERT INTO words VALUES ('cats', 'common', 20, 'false');");
  dictionary::open_word_database(path, db, result);
  EXPECT_NE(db, nullptr);
  EXPECT_EQ(read_all(installed()), read_all(assets + "quibloftly.db"));
}

// Rows reach the call-back as text; NULL reads as the empty string.
std::vector<std::string> g_rows;
// Has the signature of a sqlite3_exec call-back and joins the columns with a bar, so a NULL
// spelling gives "arcane||90". Returning 0 lets SQLite go on to the next row; any other value
// would abort the statement.
int collect_row(void*, int columns, char** texts, char**) {
  std::string row;
  for (int i = 0; i < columns; ++i)
    row += (i ? "|" : "") + dictionary::column_text(columns, texts, i);
  g_rows.push_back(row);
  return 0;
}

TEST_F(WordDatabaseInstall, PlainLookupsFindVulgarAndHardWordsAndFailWithoutTheSpellingColumn) {
  package(
      "INSERT INTO words VALUES ('cats', 'common', 20, 'false');"
      "INSERT INTO words VALUES ('rude', 'common', 30, 'true');"
      "INSERT INTO words VALUES ('arcane', NULL, 90, 'false');");
  std::string path;
  dictionary::WordDatabase db;
  int result = 0;
  dictionary::open_word_database(path, db, result);
  struct Case {
    const char* word;
    const char* row;  // nullptr: no row
  };
  for (const Case& c : {Case{"cats", "cats|common|20"}, Case{"rude", "rude|common|30"},
                        Case{"arcane", "arcane||90"}, Case{"dogs", nullptr}}) {
    SCOPED_TRACE(c.word);
    g_rows.clear();
    const std::string sql =
        std::string("select word, spelling, difficulty from words where word = '") + c.word +
        "' limit 1";
    // True means that the statement ran, not that it found something: "dogs" also gives true and
    // leaves g_rows empty.
    EXPECT_TRUE(dictionary::run_statement(db.get(), sql, collect_row));
    if (c.row) {
      // The size is asserted first, because reading g_rows[0] from an empty vector would be
      // undefined.
      ASSERT_EQ(g_rows.size(), 1u);
      EXPECT_EQ(g_rows[0], c.row);
    } else {
      EXPECT_TRUE(g_rows.empty());
    }
  }

  // A table without the spelling column: the same statement fails and delivers nothing.
  db.reset();
  ::unlink(installed().c_str());
  ::unlink((assets + "quibloftly.db").c_str());
  package("INSERT INTO words VALUES ('cats', 20, 'false');", "word, difficulty, vulgar");
  // Both files were deleted beforehand. An installed copy is kept as it is, so replacing only the
  // asset would have opened the old table with the spelling column.
  dictionary::open_word_database(path, db, result);
  g_rows.clear();
  // SQLite rejects an unknown column while preparing the statement, before any row is read, so the
  // call-back is not reached.
  EXPECT_FALSE(dictionary::run_statement(
      db.get(), "select word, spelling, difficulty from words where word = 'cats' limit 1",
      collect_row));
  EXPECT_TRUE(g_rows.empty());
}

TEST(StatementValues, OnlyPlainLowercaseWordsPassTheCheck) {
  struct Case {
    const char* text;
    bool plain;
  };
  // The empty word, capitals, quotes, spaces and digits are all refused. The accented letter is
  // two UTF-8 bytes, both outside a to z.
  for (const Case& c :
       {Case{"cats", true}, Case{"z", true}, Case{"", false}, Case{"Cats", false},
        Case{"it's", false}, Case{"ca ts", false}, Case{"caf\xc3\xa9", false}, Case{"a1", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(dictionary::is_plain_word(c.text), c.plain);
  }
}

TEST(StatementValues, QuotedWordsExcludeExactlyThemselves) {
  EXPECT_EQ(dictionary::quoted_literal("cats"), "'cats'");
  EXPECT_EQ(dictionary::quoted_literal("it's"), "'it''s'");
  // The second word holds a quote, a closing bracket and a comment mark. Without doubling its
  // quote, the literal would end after x, the list would close, and OR 1=1 would let every row
  // through.
  const std::string words[] = {"cats", "x') OR 1=1 --", "it's"};
  // The second argument says how many words to take from the start of the array: none gives an
  // empty string, one gives only 'cats'.
  EXPECT_EQ(dictionary::quoted_list(words, 0), "");
  EXPECT_EQ(dictionary::quoted_list(words, 1), "'cats'");

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db,
                   "CREATE TABLE words (word TEXT);"
                   "INSERT INTO words VALUES ('cats'), ('dogs'), ('it''s'), ('x'') OR 1=1 --');",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  g_rows.clear();
  const std::string sql = "SELECT word FROM words WHERE word NOT IN (" +
                          dictionary::quoted_list(words, 3) + ") ORDER BY word";
  EXPECT_TRUE(dictionary::run_statement(db, sql, collect_row));
  // Three of the four rows match a quoted word exactly and are left out, so only "dogs" remains.
  EXPECT_EQ(g_rows, (std::vector<std::string>{"dogs"}));
  sqlite3_close(db);
}

}  // namespace
