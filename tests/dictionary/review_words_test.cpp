// What the end-of-round review reads from the word database: the words a rack could have made
// that were not played, and the meanings of a list of words.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/definitions.h"
#include "dictionary/hint_candidates.h"
#include "dictionary/missed_words.h"
#include "dictionary/word_database.h"
#include "engine/file_utils.h"
#include "engine/log.h"

namespace {

using dictionary::HintCandidates;
using dictionary::WordDatabase;
using Words = std::vector<std::string>;

// Checks two readers of the word database, missed_words and read_meanings, against answers worked
// out independently or written into small databases. The MissedWords tests share one read-only
// connection and one pool loaded from it, and compare the pool's answers with a plain scan of the
// same table. The WordMeanings tests each open their own database. Two of them also swap
// process-wide state, the log sink and in one case the asset root and search paths, and put it
// back before the first ASSERT on the results, since a failed ASSERT leaves the test at once.
WordDatabase open_asset_database() {
  sqlite3* raw = nullptr;
  sqlite3_open_v2((std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db").c_str(), &raw,
                  SQLITE_OPEN_READONLY, nullptr);
  return WordDatabase(raw, sqlite3_close);
}

// The callback has to be captureless to convert to the C function pointer sqlite3_exec takes, so
// the vector travels through the void pointer. It returns 0 because any other value would stop the
// query after that row. A NULL column arrives as a null pointer and is stored as an empty string.
Words rows_of(const WordDatabase& db, const std::string& sql) {
  Words rows;
  sqlite3_exec(
      db.get(), sql.c_str(),
      [](void* out, int, char** texts, char**) {
        static_cast<Words*>(out)->push_back(texts[0] ? texts[0] : "");
        return 0;
      },
      &rows, nullptr);
  return rows;
}

// Spends the rack's letters one by one and fails as soon as a letter is overdrawn. With one r in
// the rack, a word with two takes its count from 1 to 0 and then to -1, so it does not fit. Both
// strings must be lowercase a to z, because each character indexes the 26 counts directly.
bool fits(const std::string& word, const std::string& rack) {
  std::array<int, 26> left{};
  for (char c : rack) ++left[c - 'a'];
  for (char c : word) {
    if (--left[c - 'a'] < 0) return false;
  }
  return true;
}

// The connection and the pool are made once for the whole suite, so the table is not read again
// for each test; tests must treat both as read-only. The pool covers lengths 3 to 16: 3 is the
// smallest minimum a case asks for, and 16 is the size of every rack used here.
class MissedWords : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = new WordDatabase(open_asset_database());
    pool_ = new HintCandidates(HintCandidates::load(*db_, 3, 16));
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: the pool goes before the connection it was loaded from is closed.
    delete pool_;
    delete db_;
  }
  // Every clean, easy word the rack can spell, from the table itself: what the review must offer.
  static Words spellable(const std::string& rack, int shortest) {
    Words all;
    for (const std::string& word :
         rows_of(*db_, "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40")) {
      // No upper length check is needed: a word longer than the rack must overdraw some letter, so
      // fits turns it down.
      if (static_cast<int>(word.size()) >= shortest && fits(word, rack)) all.push_back(word);
    }
    return all;
  }
  // Plain pointers, so that no database is opened during static initialisation, only when the
  // suite starts.
  static inline WordDatabase* db_ = nullptr;
  static inline HintCandidates* pool_ = nullptr;
};

TEST_F(MissedWords, AreEveryWordTheRackSpellsThatWasNotPlayedLongestFirst) {
  struct Case {
    const char* rack;
    Words played;
    int shortest;
  };
  const Case cases[] = {
      {"aerstlinoudcmpgh", {}, 4},
      {"aerstlinoudcmpgh", {"stone", "ratio"}, 4},
      {"eeeeaaaattttsssr", {"tease"}, 3},  // many repeats: only as often as the rack holds them
      {"qqqqzzzzxxxxjjjj", {}, 4},        // spells nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rack);
    // The limit is set far beyond what a rack should yield, so that the whole list is compared and
    // not a cut one.
    const Words missed = dictionary::missed_words(*pool_, c.rack, c.played, c.shortest, 100000);
    Words expected;
    for (const std::string& word : spellable(c.rack, c.shortest)) {
      if (std::find(c.played.begin(), c.played.end(), word) == c.played.end())
        expected.push_back(word);
    }
    // Sorted as a copy: the sets are compared without regard to order, while the original order is
    // still needed for the length check below.
    Words sorted_missed = missed;
    std::sort(sorted_missed.begin(), sorted_missed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted_missed, expected);
    // The comparison is strict, so words of equal length may stand in any order; only a longer
    // word after a shorter one fails.
    EXPECT_TRUE(std::is_sorted(missed.begin(), missed.end(),
                               [](const std::string& a, const std::string& b) {
                                 return a.size() > b.size();
                               }));
  }
}

TEST_F(MissedWords, StopAtTheLimitWithTheLongestAndNeverOfferAVulgarWord) {
  const std::string rack = "BITCHESRAPEOLNDU";  // upper case as the tiles carry it
  // Proves that the table holds such a word. Otherwise the zero counts below could come from its
  // absence and not from the filter.
  ASSERT_FALSE(rows_of(*db_, "SELECT word FROM words WHERE word = 'bitch'").empty());
  const Words all = dictionary::missed_words(*pool_, rack, {}, 4, 100000);
  for (const char* vulgar : {"bitch", "rape", "bitches"}) {
    EXPECT_EQ(std::count(all.begin(), all.end(), vulgar), 0) << vulgar;
  }
  // More than 12 words are needed for the limit to cut anything, and for begin() + 12 to stay
  // inside the list.
  ASSERT_GT(all.size(), 12u);
  const Words first = dictionary::missed_words(*pool_, rack, {}, 4, 12);
  EXPECT_EQ(first, Words(all.begin(), all.begin() + 12));
  EXPECT_TRUE(dictionary::missed_words(*pool_, rack, {}, 4, 0).empty());
}

// The review lists one form of each base, the longest: "painted", not "paints" nor "paint" too.
TEST_F(MissedWords, ForTheReviewAreOneFormOfEachBaseTheLongest) {
  const std::string rack = "aerstlinoudcmpgh";
  const Words all = dictionary::missed_words(*pool_, rack, {}, 4, 100000);
  // The overload that also takes the database is the one that folds forms together; the call
  // above, with the pool alone, keeps them all.
  const Words listed = dictionary::missed_words(*db_, *pool_, rack, {}, 4, 100000);
  const auto has = [](const Words& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
  };
  const std::vector<Words> families = {
      {"painted", "paints", "paint"}, {"planted", "plants", "plant"}, {"tracing", "traced", "trace"}};
  for (const Words& family : families) {
    SCOPED_TRACE(family[0]);
    // Each form must be in the unfolded list first, so that its absence from the folded one can
    // only be due to the folding.
    for (const std::string& form : family) ASSERT_TRUE(has(all, form)) << form;
    EXPECT_TRUE(has(listed, family[0]));
    for (std::size_t i = 1; i < family.size(); ++i) EXPECT_FALSE(has(listed, family[i])) << family[i];
  }
  // No base twice, the order kept, and every word spelled the same as the rack allows.
  const Words bases = dictionary::read_bases(*db_, listed);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    // A word without a base counts under its own spelling, so it also clashes with a listed word
    // that has it as base.
    const std::string key = bases[i].empty() ? listed[i] : bases[i];
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_NE(key, bases[j].empty() ? listed[j] : bases[j]) << listed[i] << " " << listed[j];
    }
    EXPECT_TRUE(has(all, listed[i]));
  }
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
                             [](const std::string& a, const std::string& b) {
                               return a.size() > b.size();
                             }));
  // A short list is the first of the long one, however many forms its batches pass over.
  EXPECT_EQ(dictionary::missed_words(*db_, *pool_, rack, {}, 4, 10),
            Words(listed.begin(), listed.begin() + 10));
  EXPECT_TRUE(dictionary::missed_words(*db_, *pool_, rack, {}, 4, 0).empty());
  // Without meanings every word stands for itself.
  EXPECT_EQ(dictionary::missed_words(nullptr, *pool_, rack, {}, 4, 100000), all);
}

// The rack spells plenty with a loaded pool, as the tests above show, so the empty result here
// comes from the pool alone.
TEST_F(MissedWords, FindNothingWithoutAPool) {
  EXPECT_TRUE(dictionary::missed_words(HintCandidates(), "aerstlinoudcmpgh", {}, 4, 10).empty());
}

TEST(WordMeanings, AreReadInTheOrderAskedWithTheLemmaTheyWereFoundUnder) {
  const WordDatabase db = open_asset_database();
  // An inflected form, an unknown word, a base form, a repeat and an empty string: each must keep
  // its own slot in the result, the repeat with its meaning filled in again.
  const Words words = {"filmed", "qzxv", "stone", "filmed", ""};
  const auto meanings = dictionary::read_meanings(db, words);
  ASSERT_EQ(meanings.size(), words.size());
  EXPECT_EQ(meanings[0].base, "film");
  EXPECT_EQ(meanings[0].part, "verb");
  EXPECT_FALSE(meanings[0].meaning.empty());
  EXPECT_TRUE(meanings[1].meaning.empty());
  EXPECT_TRUE(meanings[1].base.empty());
  EXPECT_EQ(meanings[2].base, "stone");
  EXPECT_EQ(meanings[3].meaning, meanings[0].meaning);
  EXPECT_TRUE(meanings[4].meaning.empty());
}

TEST(WordMeanings, ADatabaseWithoutThemGivesTheWordsAloneAndOneLogLine) {
  // A file left by an earlier run would already hold the table, and CREATE TABLE would then fail.
  const auto path = std::filesystem::temp_directory_path() / "quib_meanings_without_table.db";
  std::filesystem::remove(path);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  const WordDatabase db(raw, sqlite3_close);
  ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE words (word TEXT)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::vector<std::string> lines;
  engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  const Words words = {"stone", "film", "rock"};
  const auto meanings = dictionary::read_meanings(db, words);
  const auto none = dictionary::read_meanings(nullptr, words);
  // The sink writes to a local vector by reference, so it must be gone before the test can return.
  engine::set_log_sink(nullptr);
  ASSERT_EQ(meanings.size(), 3u);
  ASSERT_EQ(none.size(), 3u);
  for (const auto& m : meanings) EXPECT_TRUE(m.meaning.empty());
  for (const auto& m : none) EXPECT_TRUE(m.meaning.empty());
  ASSERT_EQ(lines.size(), 2u);  // one per list
  EXPECT_NE(lines[0].find("no such table: definitions"), std::string::npos) << lines[0];
  std::filesystem::remove(path);
}

// A build that ships the words alone (the browser's first board needs no meanings) keeps the
// meanings in their own file beside the assets; a review finds them there, or says once it cannot.
TEST(WordMeanings, AWordDatabaseWithoutThemReadsTheMeaningsFile) {
  const auto dir = std::filesystem::temp_directory_path() / "quib_meanings_file";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto make = [](const std::filesystem::path& path, const char* sql) {
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    return WordDatabase(raw, sqlite3_close);
  };
  const WordDatabase words_only =
      make(dir / "quibloftly.db", "CREATE TABLE words (word TEXT); INSERT INTO words VALUES "
                                  "('stone'), ('filmed')");
  // One shared instance for the whole process: without the restore below, later tests would look
  // for their assets in a deleted directory.
  auto& files = engine::FileUtils::instance();
  const std::string saved_root = files.asset_root();
  const auto saved_paths = files.search_paths();
  files.set_asset_root(dir.string());
  files.set_search_paths({"1920x1080"});
  std::vector<std::string> lines;
  engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  const Words words = {"filmed", "stone", "rock"};
  // Not come yet: the words alone, one line.
  const auto before = dictionary::read_meanings(words_only, words);
  // The returned connection is not kept, so it closes at the end of this statement and the file is
  // complete before it is read.
  make(dir / dictionary::kMeaningsFileName,
       "CREATE TABLE definitions (word TEXT PRIMARY KEY, base TEXT, part TEXT, meaning TEXT);"
       "INSERT INTO definitions VALUES ('filmed', 'film', 'verb', 'make a film'),"
       " ('stone', 'stone', 'noun', 'a lump of rock')");
  // Same connection as before: the earlier miss must not be remembered, and this call must add no
  // log line, not even for "rock", which has no entry.
  const auto after = dictionary::read_meanings(words_only, words);
  engine::set_log_sink(nullptr);
  files.set_asset_root(saved_root);
  files.set_search_paths(saved_paths);
  ASSERT_EQ(before.size(), 3u);
  for (const auto& m : before) EXPECT_TRUE(m.meaning.empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(dictionary::kMeaningsFileName), std::string::npos) << lines[0];
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].base, "film");
  EXPECT_EQ(after[0].meaning, "make a film");
  EXPECT_EQ(after[1].part, "noun");
  EXPECT_TRUE(after[2].meaning.empty());
  std::filesystem::remove_all(dir);
}

// A tampered database with a megabyte of meaning: what the review gets is one line's worth, cut
// between characters (never inside one) and ending in an ellipsis; a meaning at the limit is
// whole.
TEST(WordMeanings, AnOverlongMeaningIsCutToOneLinesWorth) {
  const auto path = std::filesystem::temp_directory_path() / "quib_meanings_overlong.db";
  std::filesystem::remove(path);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  const WordDatabase db(raw, sqlite3_close);
  // The hex of 500000 zero bytes is a million '0' digits; replacing each pair with a two-byte
  // letter gives 500000 letters. The leading 'a' puts each of them at an odd offset, so a cut at
  // 200 bytes would split one. The second row's meaning is 1 + 198 + 1 = 200 characters, while its
  // base and part run to 10000 each.
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TABLE definitions (word TEXT, base TEXT, part TEXT, meaning TEXT);"
                         "INSERT INTO definitions VALUES ('stone', 'stone', 'noun', "
                         "  'a' || replace(hex(zeroblob(500000)), '00', '\xc3\xa9'));"
                         "INSERT INTO definitions VALUES ('rock', hex(zeroblob(5000)), "
                         "  hex(zeroblob(5000)), 'x' || hex(zeroblob(99)) || 'y');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const Words words = {"stone", "rock"};
  const auto meanings = dictionary::read_meanings(db, words);
  ASSERT_EQ(meanings.size(), 2u);
  // "a" and 199 two-byte letters, then the ellipsis.
  EXPECT_EQ(meanings[0].meaning.size(), 1 + 199 * 2 + 3);
  // The ellipsis takes three bytes in UTF-8, which is the 3 in the sizes checked here.
  EXPECT_EQ(meanings[0].meaning.substr(meanings[0].meaning.size() - 3), "\u2026");
  EXPECT_EQ(meanings[0].meaning.substr(1, 2), "\xc3\xa9");
  // 200 characters exactly: kept whole.
  EXPECT_EQ(meanings[1].meaning.size(), 200u);
  // The last character of the stored text is still there, so nothing was dropped at the limit.
  EXPECT_EQ(meanings[1].meaning.back(), 'y');
  // Base and part have shorter limits of their own, 32 and 16, with room for the ellipsis.
  EXPECT_LE(meanings[1].base.size(), 32u + 3);
  EXPECT_LE(meanings[1].part.size(), 16u + 3);
  std::filesystem::remove(path);
}

}  // namespace
