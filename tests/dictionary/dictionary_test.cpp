// Installing, opening and querying the word database, and the statement-value guard.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/statement_values.h"
#include "dictionary/word_check.h"
#include "dictionary/word_database.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "shell/runtime.h"

namespace {

// Binary mode keeps the bytes as they are, so two results can be compared byte for byte. A path
// that cannot be opened reads as the empty string, the same as an empty file.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Replaces whatever the file held. The stream is a temporary, so the bytes are flushed and the
// file closed by the end of the statement, before a test opens the path again. A failed write is
// not reported.
void write_all(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }
// The names in a folder, sorted: what an install left behind.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  // directory_iterator gives entries in no set order, so they are sorted before a test compares
  // them with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

// A packaged asset folder and a writable folder of our own, with the log captured.
int g_count = 0;
// A row call-back of the sqlite3_exec form; returning 0 lets the statement go on. It ignores its
// context pointer and counts in g_count, so a test must set that to zero before running the
// statement.
int count_row(void*, int, char**, char**) {
  ++g_count;
  return 0;
}

// A test starts with two new folders and no packaged database. Until it calls package(), the asset
// is missing, which one test uses as its first failure. FileUtils and the log sink are shared by
// the whole process, so SetUp saves the asset root and search paths and TearDown puts them back.
class WordDatabaseInstall : public ::testing::Test {
 public:
  void SetUp() override {
    assets = shell::make_temp_dir("quib-assets");
    writable = shell::make_temp_dir("quib-data");
    auto& files = engine::FileUtils::instance();
    saved_root = files.asset_root();
    saved_paths = files.search_paths();
    files.set_asset_root(assets);
    // Cleared so that search paths left by earlier code play no part in finding the asset.
    files.set_search_paths({});
    files.set_writable_path(writable);
    // The line arrives as a view, so it is copied into a string of our own. The sink holds a
    // pointer to this fixture and must not outlive it.
    engine::set_log_sink([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    // The sink goes first, because it writes into this fixture's log.
    engine::set_log_sink(nullptr);
    auto& files = engine::FileUtils::instance();
    files.set_asset_root(saved_root);
    files.set_search_paths(saved_paths);
    // With an error code, remove_all reports a failure instead of throwing, and a folder that
    // cannot be removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
    std::filesystem::remove_all(writable, ignored);
  }
  // Worked out on each call, so it follows a test that changes writable. Folder and name are
  // joined without a separator, so the folder strings have to end in a slash.
  std::string installed() const { return writable + "quibloftly.db"; }
  // Writes the packaged asset as a real database of (word, spelling, difficulty, vulgar) rows.
  void package(const std::string& rows_sql,
               const std::string& columns = "word, spelling, difficulty, vulgar") {
    // The file is opened, not replaced. If an earlier asset with a words table is still there,
    // CREATE TABLE fails, so a test unlinks the old asset before it packages another.
    const std::string path = assets + "quibloftly.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE words (" + columns + ");" + rows_sql;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed here so that the asset is a finished file before an install copies it.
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
  // -1 is not an SQLite result code, so finding SQLITE_OK below proves that the call wrote it.
  int result = -1;
  dictionary::open_word_database(path, db, result);
  EXPECT_EQ(path, installed());
  EXPECT_EQ(result, SQLITE_OK);
  EXPECT_NE(db, nullptr);
  // Serialized: the connection carries its own mutex, so the Discover worker and the main thread
  // may share one.
  EXPECT_NE(sqlite3_db_mutex(db.get()), nullptr);
  // Equal bytes show that the file itself was copied, not rebuilt row by row. The folder listing
  // then shows that no temporary or journal file stayed behind.
  EXPECT_EQ(read_all(installed()), read_all(assets + "quibloftly.db"));
  EXPECT_EQ(names_in(writable), std::vector<std::string>{"quibloftly.db"});

  // A usable copy with the package's stamp is kept as it is, even when its rows differ.
  db.reset();
  {
    // The extra row makes the copy's bytes differ from the package's while user_version stays 0 in
    // both. An install that compared contents instead of stamps would overwrite the copy and lose
    // 'dogs'.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(installed().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "INSERT INTO words VALUES ('dogs', 'common', 20, 'false');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  // Read after the raw connection is closed, so it holds the copy's final bytes.
  const std::string changed = read_all(installed());
  dictionary::open_word_database(path, db, result);
  EXPECT_EQ(read_all(installed()), changed);
  // The log was not cleared in between, so this covers both opens: neither a normal first install
  // nor a reuse says anything.
  EXPECT_TRUE(log.empty());
}

// Each case starts from a sound asset, breaks one thing through arrange, and then must give no
// connection, an error code, no installed file, one log line and a reason for the player.
TEST_F(WordDatabaseInstall, AFailedCopyLeavesNoFileAndLogsOneLine) {
  package("INSERT INTO words VALUES ('cats', 'common', 20, 'false');");
  // arrange takes the fixture itself, because a case may change the packaged file or the writable
  // folder that the checks below use.
  struct Case {
    const char* name;
    std::function<void(WordDatabaseInstall&)> arrange;
    // Why, in the player's words (the screen's line).
    const char* player_reason;
  };
  const Case cases[] = {
      {"packaged asset missing",
       [](WordDatabaseInstall& t) { ::unlink((t.assets + "quibloftly.db").c_str()); },
       "the word list is missing"},
      {"packaged asset is not a database",
       [](WordDatabaseInstall& t) { write_all(t.assets + "quibloftly.db", "plain text"); },
       "the word list is damaged"},
      {"packaged asset has no words table",
       [](WordDatabaseInstall& t) {
         ::unlink((t.assets + "quibloftly.db").c_str());
         // The asset built here has a words table with the single column word, and a table other
         // with one row. The spelling, difficulty and vulgar columns are absent.
         t.package("CREATE TABLE other (x); INSERT INTO other VALUES (1);", "word");
       },
       "the word list is damaged"},
      {"writable path is not a folder",
       [](WordDatabaseInstall& t) {
         // A plain file stands where the folder should be, so no path below it can be created.
         // Unlike permission bits, this also holds when the tests run as root.
         const std::string file = t.writable + "plain-file";
         write_all(file, "x");
         t.writable = file + "/";
         // The fixture's writable only feeds installed(); FileUtils has to be told separately, or
         // the install would still go to the old folder.
         engine::FileUtils::instance().set_writable_path(t.writable);
       },
       "the data folder cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(*this);
    // Cleared after arrange, so that just the lines of the open below are counted.
    log.clear();
    std::string path;
    dictionary::WordDatabase db;
    // Starts as SQLITE_OK, the opposite of what is expected, so the failure code must come from
    // the call.
    int result = SQLITE_OK;
    dictionary::open_word_database(path, db, result);
    EXPECT_EQ(db, nullptr);
    EXPECT_NE(result, SQLITE_OK);
    EXPECT_FALSE(exists(installed()));
    // directory_iterator throws on a path that is not a folder, so this case cannot be listed.
    // Making one side a std::string compares the text and not the pointers.
    if (c.name != std::string("writable path is not a folder")) {
      EXPECT_EQ(names_in(writable), std::vector<std::string>{}) << "a copy was left behind";
    }
    // One line of ours (the engine may add its own about the folder).
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("word database:", 0) == 0; }),
              1);
    // The connection is null here, and run_statement answers that with false.
    EXPECT_FALSE(dictionary::run_statement(db.get(), "select 1", nullptr));
    // The game can tell the player why no word is found.
    const dictionary::DatabaseStatus status = dictionary::database_status();
    EXPECT_EQ(status.state, dictionary::DatabaseStatus::State::CannotInstall);
    EXPECT_FALSE(status.usable());
    EXPECT_FALSE(status.reason.empty());
    EXPECT_EQ(status.player_reason, c.player_reason);
    // The case may have removed the asset or turned writable into a path below a file, so the next
    // one gets new folders and a new asset.
    SetUp();
    package("INSERT INTO words VALUES ('cats', 'common', 20, 'false');");
  }
}

// Nothing is packaged at first, so the first open fails. The second, with the same variables and
// the asset now present, must succeed and turn the status usable, so a failure may not be
// remembered as final.
TEST_F(WordDatabaseInstall, AFailedCopyIsRetriedByTheNextBoard) {
  std::string path;
  dictionary::WordDatabase db;
  int result = 0;
  dictionary::open_word_database(path, db, result);
  EXPECT_EQ(db, nullptr);
  EXPECT_FALSE(dictionary::database_status().usable());
  package("INSERT INTO words VALUES ('cats', 'common', 20, 'false');");
  dictionary::open_word_database(path, db, result);
  EXPECT_NE(db, nullptr);
  EXPECT_EQ(read_all(installed()), read_all(assets + "quibloftly.db"));
  EXPECT_TRUE(dictionary::database_status().usable());
}

// The title's idle frames open the next board's connection: the board takes it and opens none,
// and leaves an idle job to open one for the board after; a copy removed meanwhile is installed
// again rather than read through a connection to a file that is gone.
TEST_F(WordDatabaseInstall, ABoardTakesTheConnectionOpenedAhead) {
  package("INSERT INTO words VALUES ('cats', 'common', 20, 'false');");
  auto& director = engine::Director::instance();
  // The director is shared by the whole process. Idle jobs left by earlier tests would otherwise
  // be counted below.
  director.reset();
  dictionary::open_word_database_ahead();
  // Opening ahead also installs the copy when there is none.
  ASSERT_TRUE(std::filesystem::exists(installed()));
  struct Case {
    const char* what;
    bool remove_copy;
  };
  // The order matters: the first round takes the connection opened above, the second needs a new
  // one opened ahead before it removes the copy.
  for (const Case c : {Case{"the copy still there", false}, Case{"the copy removed", true}}) {
    SCOPED_TRACE(c.what);
    // On POSIX the waiting connection keeps the unlinked file alive and could still read it, so a
    // query alone would not show that the copy is gone. That is why the file's presence is checked
    // after the open.
    if (c.remove_copy) std::filesystem::remove(installed());
    std::string path;
    dictionary::WordDatabase db;
    int result = SQLITE_ERROR;
    dictionary::open_word_database(path, db, result);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(result, SQLITE_OK);
    EXPECT_EQ(path, installed());
    EXPECT_TRUE(std::filesystem::exists(installed()));
    g_count = 0;
    EXPECT_TRUE(dictionary::run_statement(db.get(), "SELECT word FROM words", count_row));
    EXPECT_EQ(g_count, 1);
    // Taken: the next one is opened on an idle frame; opened afresh: none is asked for.
    EXPECT_EQ(director.idle_jobs_waiting(), c.remove_copy ? 0u : 1u);
    // Drops the job the first round left waiting, so the second round's count starts from 0. The
    // connection that job would have opened is opened by hand on the next line.
    director.reset();
    if (!c.remove_copy) dictionary::open_word_database_ahead();
  }
}

// Rows reach the call-back as text; NULL reads as the empty string.
std::vector<std::string> g_rows;
// Joins the columns of a row with bars: 'arcane', NULL, 90 becomes "arcane||90". Rows pile up in
// g_rows until a test clears it.
int collect_row(void*, int columns, char** texts, char**) {
  std::string row;
  for (int i = 0; i < columns; ++i)
    row += (i ? "|" : "") + dictionary::column_text(columns, texts, i);
  g_rows.push_back(row);
  return 0;
}

// The installed copy holds no player data, so one the game cannot use is installed again.
TEST_F(WordDatabaseInstall, ABrokenInstalledCopyIsInstalledAgainWithOneLogLine) {
  package("INSERT INTO words VALUES ('cats', 'common', 20, 'false');");
  // Both the source for the truncated and zeroed plants and the bytes each reinstall must give
  // back. The asset does not change during the loop.
  const std::string good = read_all(assets + "quibloftly.db");
  struct Case {
    const char* name;
    std::function<void(const std::string& installed)> plant;
  };
  const Case cases[] = {
      {"empty", [](const std::string& p) { write_all(p, ""); }},
      {"truncated", [&](const std::string& p) { write_all(p, good.substr(0, good.size() / 2)); }},
      {"zeroed", [&](const std::string& p) { write_all(p, std::string(good.size(), '\0')); }},
      {"text", [](const std::string& p) { write_all(p, "cats\ndogs\n"); }},
      {"other tables",
       [](const std::string& p) {
         // A sound SQLite file, so a check that merely opens it would accept it; its tables have
         // to be looked at.
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE notes (x); INSERT INTO notes VALUES (1);", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
       }},
      {"no spelling column",
       [](const std::string& p) {
         // Here the words table exists and holds a row, so looking for the table's name is not
         // enough either; the missing column must be noticed.
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db,
                      "CREATE TABLE words (word, difficulty, vulgar);"
                      "INSERT INTO words VALUES ('cats', 20, 'false');",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"empty folder", [](const std::string& p) { ::mkdir(p.c_str(), 0755); }},
      {"folder with a file",
       [](const std::string& p) {
         ::mkdir(p.c_str(), 0755);
         write_all(p + "/inside", "x");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets an emptied folder, so one plant cannot affect the next. It also wipes a
    // folder moved aside by an earlier case, so the case with a file inside must stay last for the
    // check after the loop to find it.
    std::filesystem::remove_all(writable);
    std::filesystem::create_directories(writable);
    c.plant(installed());
    log.clear();
    std::string path;
    dictionary::WordDatabase db;
    int result = -1;
    dictionary::open_word_database(path, db, result);
    EXPECT_EQ(result, SQLITE_OK);
    EXPECT_EQ(read_all(installed()), good);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("installing it again"), std::string::npos) << log[0];
    g_rows.clear();
    // Asks through the connection that was handed out, which shows that it reads the new copy and
    // not the planted one.
    EXPECT_TRUE(dictionary::run_statement(
        db.get(), "select word from words where word = 'cats' limit 1", collect_row));
    EXPECT_EQ(g_rows.size(), 1u);
  }
  // A folder that held something is moved aside, not deleted.
  EXPECT_EQ(read_all(installed() + ".folder-1/inside"), "x");
}

// The stamp is the database's user_version. A copy stamped 6 facing a package stamped 7 is
// replaced as a whole; once both say 7, the open leaves it alone and logs nothing.
TEST_F(WordDatabaseInstall, ACopyOfAnotherWordListIsReplacedWhenThePackageStampDiffers) {
  package("INSERT INTO words VALUES ('cats', 'common', 20, 'false'); PRAGMA user_version = 6;");
  std::string path;
  dictionary::WordDatabase db;
  int result = -1;
  dictionary::open_word_database(path, db, result);
  ASSERT_EQ(dictionary::check_word_database(installed()).stamp, 6);

  // A fixed package: a new stamp.
  db.reset();
  ::unlink((assets + "quibloftly.db").c_str());
  package("INSERT INTO words VALUES ('dogs', 'common', 20, 'false'); PRAGMA user_version = 7;");
  // Cleared so that the count below covers the replacement alone.
  log.clear();
  dictionary::open_word_database(path, db, result);
  EXPECT_EQ(read_all(installed()), read_all(assets + "quibloftly.db"));
  EXPECT_EQ(dictionary::check_word_database(installed()).stamp, 7);
  ASSERT_EQ(log.size(), 1u);
  // The line names the stamp of the copy that was replaced, not the new one.
  EXPECT_NE(log[0].find("stamp 6"), std::string::npos) << log[0];
  // Once installed, later boards only open it.
  log.clear();
  dictionary::open_word_database(path, db, result);
  EXPECT_TRUE(log.empty());
}

TEST_F(WordDatabaseInstall, AnInstallNeverWritesThroughALinkPlantedInTheFolder) {
  package("INSERT INTO words VALUES ('cats', 'common', 20, 'false');");
  write_all(writable + "victim", "keep me");
  // Names a temporary file might plausibly take. Opening one of them for writing without care
  // would follow the link and overwrite victim.
  for (const char* name : {"quibloftly.db.part", "quibloftly.db.tmp", "quibloftly.db.tmp-000000"})
    ASSERT_EQ(::symlink((writable + "victim").c_str(), (writable + name).c_str()), 0);
  std::string path;
  dictionary::WordDatabase db;
  int result = -1;
  dictionary::open_word_database(path, db, result);
  EXPECT_EQ(read_all(writable + "victim"), "keep me");
  EXPECT_EQ(read_all(installed()), read_all(assets + "quibloftly.db"));
  // Five names: victim, the three links, still in place, and the installed database.
  EXPECT_EQ(names_in(writable).size(), 5u);
}

// The lookup does not filter on vulgar or difficulty, so 'rude' and 'arcane', with difficulty 90,
// are found like 'cats'. Rules about such words must be applied elsewhere than in this statement.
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
    // A word that is not there is no failure: the statement returns true and the call-back is not
    // run.
    EXPECT_TRUE(dictionary::run_statement(db.get(), sql, collect_row));
    if (c.row) {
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
  // The result of this open is not checked. What counts is that the statement below returns false
  // and hands over no row.
  dictionary::open_word_database(path, db, result);
  g_rows.clear();
  EXPECT_FALSE(dictionary::run_statement(
      db.get(), "select word, spelling, difficulty from words where word = 'cats' limit 1",
      collect_row));
  EXPECT_TRUE(g_rows.empty());
}

// A plain word is one or more bytes from a to z. "z" is the shortest kind that passes; the empty
// string, capitals, digits, spaces, apostrophes and the two bytes of an accented letter fail.
TEST(StatementValues, OnlyPlainLowercaseWordsPassTheCheck) {
  struct Case {
    const char* text;
    bool plain;
  };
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
  // The second word would, if pasted in unquoted form, close the list and turn the rest of the
  // statement into a comment. Quoted, it is just another value.
  const std::string words[] = {"cats", "x') OR 1=1 --", "it's"};
  // The second argument is how many words to take from the front of the array; 0 gives an empty
  // list body.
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
  // All three words are also rows of the table, so if the quoting is exact they exclude themselves
  // and leave 'dogs' alone. A wrong quote would break the statement or change the rows.
  const std::string sql = "SELECT word FROM words WHERE word NOT IN (" +
                          dictionary::quoted_list(words, 3) + ") ORDER BY word";
  EXPECT_TRUE(dictionary::run_statement(db, sql, collect_row));
  EXPECT_EQ(g_rows, (std::vector<std::string>{"dogs"}));
  sqlite3_close(db);
}

TEST(WordCheck, FindsListedWordsOnlyAndNothingWithoutATable) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  EXPECT_FALSE(dictionary::is_listed_word(db, "cats")) << "no table: a failed statement finds none";
  // The second row is the text x' OR '1'='1, stored as a real entry. The case with that word still
  // expects false, so a word that is not plain is refused even when the table holds it.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE words (word TEXT);"
                         "INSERT INTO words VALUES ('cats'), ('x'' OR ''1''=''1');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  struct Case {
    const char* word;
    bool listed;
  };
  // "cat" shows that a prefix of a listed word does not count, and "Cats" that case matters.
  const Case cases[] = {{"cats", true},         {"dogs", false}, {"cat", false},
                        {"Cats", false},        {"", false},     {"x' OR '1'='1", false},
                        {"cats' --", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(dictionary::is_listed_word(db, c.word), c.listed);
  }
  EXPECT_FALSE(dictionary::is_listed_word(nullptr, "cats"));
  sqlite3_close(db);
}

// A database whose table pages are damaged still opens; the statements that meet the damage say
// so in one line for the file, however often they run, instead of quietly finding nothing.
TEST(WordDatabaseDamage, DamagedPagesAreSaidOnceForTheFile) {
  const auto path = std::filesystem::temp_directory_path() / "quib_damaged_pages.db";
  // A file left by an interrupted run would make CREATE TABLE fail.
  std::filesystem::remove(path);
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // The page size has to be set before the first table is created. The 2000 rows carry 18,893
    // bytes of text, so at 1024 bytes a page the table runs well past the page overwritten below.
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA page_size = 1024; CREATE TABLE words (word TEXT, spelling "
                           "TEXT, difficulty INTEGER, vulgar TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 2000) INSERT INTO words SELECT 'w' || i, '', 20, 'false' "
                           "FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  // Garbage over a page of the table, past its first ones.
  {
    // Opened for reading and writing together, because writing alone would empty the file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // Byte 10240 starts the eleventh page. The first page, with the file header and the schema,
    // stays whole, so the database still opens and the statement still compiles.
    file.seekp(1024 * 10);
    const std::string garbage(1024, '\x5a');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  // Takes ownership of raw, which is closed when the test ends.
  const dictionary::WordDatabase db(raw, sqlite3_close);
  std::vector<std::string> lines;
  engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  // The conditions on word and difficulty make the count read the rows themselves, so the scan
  // runs into the garbage page. Three runs fail, yet one line is expected.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(dictionary::run_statement(db.get(), "SELECT count(*) FROM words WHERE word GLOB "
                                                     "'w*' AND difficulty > 0",
                                           nullptr));
  // Reads no table, so it works on the same connection: damage fails the statements that meet it,
  // not the connection.
  EXPECT_TRUE(dictionary::run_statement(db.get(), "SELECT 1", nullptr));
  // The sink refers to the local lines, so it is removed before they go out of scope.
  engine::set_log_sink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("is damaged"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(path.filename().string()), std::string::npos) << lines[0];
  std::filesystem::remove(path);
}

}  // namespace
