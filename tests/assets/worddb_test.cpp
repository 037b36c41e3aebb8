// The generated word database: its schema, the plans of the game's statements, and the words a
// player meets. Statements are built here the way the boards build them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

// The tests share one read-only connection, opened once for the suite. The helpers build SQL by
// joining strings, so the words and letters handed to them must not contain an apostrophe.
class WordDatabase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string path = std::string(QUIB_TEST_ASSET_DIR) + "/quibloftly.db";
    // Opening read-only makes a missing file an error instead of creating an empty database.
    // SQLite can hand back a handle even when opening fails, so it is closed before the pointer is
    // cleared.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  // A fatal failure here keeps the test body from running, so no test reaches rows() with a null
  // connection.
  void SetUp() override {
    ASSERT_NE(db_, nullptr) << "cannot open quibloftly.db in " << QUIB_TEST_ASSET_DIR;
  }

  // Runs the SQL and returns each result row as text, with NULL turned into an empty string. A
  // statement that fails is recorded as a test failure and yields the rows gathered before the
  // error, often none. Callers that index [0][0] directly must therefore use a statement that
  // surely gives a row.
  static std::vector<Row> rows(const std::string& sql) {
    std::vector<Row> out;
    char* error = nullptr;
    const int rc = sqlite3_exec(
        db_, sql.c_str(),
        [](void* sink, int n, char** values, char**) {
          // SQLite takes a plain C function pointer here, so the lambda captures nothing and
          // receives the output vector through the void pointer.
          Row row;
          for (int i = 0; i < n; ++i) {
            row.emplace_back(values[i] ? values[i] : "");
          }
          static_cast<std::vector<Row>*>(sink)->push_back(row);
          return 0;
        },
        &out, &error);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
    return out;
  }

  // The last column of EXPLAIN QUERY PLAN holds the readable description. The steps are joined one
  // to a line, so a caller can search the whole plan for a phrase.
  static std::string plan(const std::string& sql) {
    std::string text;
    for (const Row& row : rows("EXPLAIN QUERY PLAN " + sql)) {
      text += row.back() + "\n";
    }
    return text;
  }

  static bool found_by_classic_lookup(const std::string& word) {
    return !rows("select word, spelling, difficulty from words where word = '" + word + "' limit 1")
                .empty();
  }

  // Every word a hint of this length could offer on a rack of these letters: the search is
  // repeated with each answer excluded until it runs dry, as repeated hint requests do.
  static std::set<std::string> all_hints(const std::string& rack, int length) {
    std::set<std::string> hints;
    while (true) {
      std::string sql =
          "SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40 AND word GLOB '";
      for (int i = 0; i < length; ++i) {
        sql += letter_class(rack);
      }
      // SQLite accepts an empty list, and NOT IN () holds for every row, so the three empty lists
      // exclude nothing. The fourth list is empty as well on the first pass and then grows with
      // the hints found.
      sql += "' AND word NOT IN () AND word NOT IN () AND word NOT IN () AND word NOT IN (" +
             quoted(hints) + ") LIMIT 1;";
      const auto found = rows(sql);
      if (found.empty()) {
        return hints;
      }
      // The next query excludes this word, so each pass adds a new one and the loop ends once the
      // matching words are used up. A failing query returns no rows and ends the loop too.
      hints.insert(found[0][0]);
    }
  }

  // Every hidden word a Discover search of this range could pick for a rack of these letters.
  static std::set<std::string> all_targets(const std::string& range, const std::string& rack,
                                           int length) {
    std::set<std::string> targets;
    while (true) {
      std::string sql =
          "SELECT word FROM words WHERE vulgar = 'false' AND " + range + "word GLOB '";
      for (int i = 0; i < length; ++i) {
        sql += letter_class(rack);
      }
      // The random order changes only which word comes first. Because the search is repeated until
      // nothing is left, the resulting set is the same on every run.
      const auto found =
          rows(sql + "' AND word NOT IN (" + quoted(targets) + ") ORDER BY RANDOM() LIMIT 1;");
      if (found.empty()) {
        return targets;
      }
      targets.insert(found[0][0]);
    }
  }

  // Turns a rack into a GLOB class that matches one letter: "stone" becomes [enost]. The class is
  // repeated for each position and does not count letters, so the rack "tape" with length 4 also
  // matches a word that uses t twice.
  static std::string letter_class(std::string letters) {
    // std::unique drops only neighbouring duplicates, so the letters must be sorted first.
    std::sort(letters.begin(), letters.end());
    letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
    return "[" + letters + "]";
  }

  // Builds the inside of a NOT IN list: rain and tile become 'rain', 'tile', and an empty set
  // gives an empty string.
  static std::string quoted(const std::set<std::string>& words) {
    std::string list;
    for (const std::string& word : words) {
      list += (list.empty() ? "'" : ", '") + word + "'";
    }
    return list;
  }

  // Null before the suite is set up, after it is torn down, and when opening failed.
  static inline sqlite3* db_ = nullptr;
};

// Each range ends in AND because all_targets() pastes it directly before the GLOB condition.
// Neighbouring ranges share their boundary, so a word of difficulty 20 is both easy and medium,
// and one of 35 both medium and hard.
const char* const kEasy = "difficulty <= 20 AND ";
const char* const kMedium = "difficulty >= 20 AND difficulty <= 35 AND ";
const char* const kHard = "difficulty >= 35 AND difficulty <= 55 AND ";

// Column 1 of table_info is the column name. The comparison is exact, so an added, missing or
// reordered column fails as well.
TEST_F(WordDatabase, TableHasTheColumnsTheGameReads) {
  std::vector<std::string> columns;
  for (const Row& row : rows("PRAGMA table_info(words)")) {
    columns.push_back(row[1]);
  }
  EXPECT_EQ(columns, (std::vector<std::string>{"word", "spelling", "difficulty", "vulgar"}));
}

// The game installs the package again when its installed copy carries another stamp.
TEST_F(WordDatabase, CarriesTheStampOfItsWordList) {
  // SQLite reports a user_version of 0 for a database in which none was ever set, so 0 cannot
  // serve as a stamp.
  const std::string stamp = rows("PRAGMA user_version")[0][0];
  EXPECT_NE(stamp, "0");
  EXPECT_GT(std::stoll(stamp), 0);
}

TEST_F(WordDatabase, EveryRowHoldsValuesTheStatementsCanMatch) {
  // GLOB is case-sensitive and tiles carry a to z only.
  EXPECT_EQ(rows("SELECT count(*) FROM words WHERE word GLOB '*[^a-z]*' OR length(word) NOT "
                 "BETWEEN 2 AND 16")[0][0],
            "0");
  // The statements compare vulgar with the text 'false', so a row holding any other spelling of it
  // would silently drop out of hints and targets.
  EXPECT_EQ(rows("SELECT count(*) FROM words WHERE vulgar NOT IN ('false', 'true')")[0][0], "0");
  EXPECT_EQ(
      rows("SELECT count(*) FROM words WHERE spelling NOT IN ('american', 'british', 'common')")[0]
                                                                                                [0],
      "0");
  EXPECT_EQ(
      rows(
          "SELECT count(*) FROM words WHERE difficulty NOT IN (10, 20, 35, 40, 50, 55, 60, 70, 80)")
          [0][0],
      "0");
  // SQLite can store text in a column meant for numbers, and text sorts after every number, so the
  // range conditions would treat such a row wrongly without any error.
  EXPECT_EQ(rows("SELECT count(*) FROM words WHERE typeof(difficulty) <> 'integer'")[0][0], "0");
  // Enough words at every level that no Discover difficulty runs dry.
  for (const char* range : {"difficulty <= 20", "difficulty >= 20 AND difficulty <= 35",
                            "difficulty >= 35 AND difficulty <= 55"}) {
    SCOPED_TRACE(range);
    EXPECT_GT(std::stoi(rows(std::string("SELECT count(*) FROM words WHERE vulgar = 'false' AND ") +
                             range)[0][0]),
              10000);
  }
}

// A covering index holds every column the statement needs, so the scan does not have to visit the
// table. The literal words and letter classes only fill in the form; changing the conditions can
// make SQLite choose another index.
TEST_F(WordDatabase, EveryStatementFormUsesItsIndex) {
  struct Case {
    const char* statement;
    const char* plan;
  };
  const Case cases[] = {
      {"select word, spelling, difficulty from words where word = 'stone' limit 1",
       "SEARCH words USING PRIMARY KEY (word=?)"},
      {"select word from words where word = 'stone' limit 1",
       "SEARCH words USING PRIMARY KEY (word=?)"},
      {"SELECT word FROM words WHERE vulgar = 'false' AND difficulty < 40 AND word GLOB "
       "'[aerst][aerst][aerst][aerst]' "
       "AND word NOT IN ('rest') AND word NOT IN ('rate') AND word NOT IN () AND word NOT IN "
       "('tear') LIMIT 1;",
       "SCAN words USING COVERING INDEX words_hint"},
      {"SELECT word FROM words WHERE vulgar = 'false' AND difficulty <= 20 AND word GLOB "
       "'[aeilnrst][bcdfghjkmopquvwxyz][aeilnrst][aeilnrst]' AND word NOT IN ('rain', 'tile') "
       "ORDER BY RANDOM() LIMIT 1;",
       "SCAN words USING COVERING INDEX words_target_easy"},
      {"SELECT word FROM words WHERE vulgar = 'false' AND difficulty >= 20 AND difficulty <= 35 "
       "AND word GLOB "
       "'[aeilnrst][aeilnrst][aeilnrst][aeilnrst][aeilnrst]' AND word NOT IN () ORDER BY RANDOM() "
       "LIMIT 1;",
       "SCAN words USING COVERING INDEX words_target_medium"},
      {"SELECT word FROM words WHERE vulgar = 'false' AND difficulty >= 35 AND difficulty <= 55 "
       "AND word GLOB "
       "'[aeilnrst][aeilnrst][aeilnrst][aeilnrst][aeilnrst][aeilnrst]' AND word NOT IN ('rain') "
       "ORDER BY RANDOM() LIMIT 1;",
       "SCAN words USING COVERING INDEX words_target_hard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    const std::string text = plan(c.statement);
    // Searches for the phrase instead of comparing the whole text, since a plan can have further
    // lines, such as the sorting step for ORDER BY RANDOM().
    EXPECT_NE(text.find(c.plan), std::string::npos) << text;
  }
}

TEST_F(WordDatabase, PlainLookupsFindEveryKindOfWord) {
  struct Case {
    const char* word;
    bool found;
    const char* spelling;  // expected spelling column when found
  };
  const Case cases[] = {
      {"color", true, "american"}, {"colour", true, "british"},
      {"stone", true, "common"},   {"cafe", true, "common"},  // accents folded
      {"donut", true, "american"},                            // an accepted variant spelling
      {"zloty", true, "common"},                              // rare but real
      {"bitch", true, "common"},  // offensive words still count when spelled
      {"qzxv", false, ""},         {"colours", true, "british"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const auto found =
        rows(std::string("select word, spelling, difficulty from words where word = '") + c.word +
             "' limit 1");
    // Fatal, because the spelling check below reads the first row.
    ASSERT_EQ(found.size(), c.found ? 1u : 0u);
    if (c.found) {
      EXPECT_EQ(found[0][1], c.spelling);
    }
    // The shorter form of the lookup, which selects the word alone, must agree with the longer one
    // on whether the word exists.
    EXPECT_EQ(
        rows(std::string("select word from words where word = '") + c.word + "' limit 1").size(),
        c.found ? 1u : 0u);
  }
}

TEST_F(WordDatabase, OffensiveWordsAndTheirInflectionsAreMarked) {
  struct Case {
    const char* word;
    const char* vulgar;
  };
  const Case cases[] = {
      {"bitch", "true"},      // listed
      {"bitchiest", "true"},  // inflection the lists do not name
      {"shittier", "true"},   // doubled consonant
      {"rapes", "true"},      // plural
      {"butter", "false"},    // looks like an inflection of a listed word, but is far more common
      {"scatter", "false"},  {"stone", "false"},
      {"titters", "false"},   // a word of its own, not a form of the listed "tit"
      {"sobbed", "false"},    // a form of an ordinary word a single broad list names
      {"sob", "true"},        // which stays marked itself
      {"riffraff", "true"},   // on no list, but only ever a disparagement
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const auto found = rows(std::string("select vulgar from words where word = '") + c.word + "'");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0], c.vulgar);
  }
}

TEST_F(WordDatabase, VulgarWordsAreNeverHintsOrHiddenWords) {
  // The words must be in the table first. Otherwise their absence from hints and targets would
  // prove nothing about the vulgar filter.
  ASSERT_TRUE(found_by_classic_lookup("bitch"));
  ASSERT_TRUE(found_by_classic_lookup("rape"));
  EXPECT_EQ(all_hints("bitch", 5).count("bitch"), 0u);
  EXPECT_EQ(all_hints("rape", 4).count("rape"), 0u);
  EXPECT_EQ(all_targets(kEasy, "rape", 4).count("rape"), 0u);
  EXPECT_EQ(all_targets(kMedium, "bitch", 5).count("bitch"), 0u);
  EXPECT_EQ(all_targets(kHard, "bitch", 5).count("bitch"), 0u);
  // The same searches do offer clean words.
  EXPECT_EQ(all_hints("stone", 5).count("stone"), 1u);
  EXPECT_EQ(all_targets(kEasy, "tape", 4).count("tape"), 1u);
}

TEST_F(WordDatabase, HardWordsCountButAreNeverHints) {
  const auto difficulty = rows("select difficulty from words where word = 'zloty'");
  ASSERT_EQ(difficulty.size(), 1u);
  // The hint search asks for difficulty below 40, so 40 itself is already too hard. This confirms
  // that difficulty is what keeps the word out of the hints below.
  EXPECT_GE(std::stoi(difficulty[0][0]), 40);
  EXPECT_EQ(all_hints("zloty", 5).count("zloty"), 0u);
}

TEST_F(WordDatabase, DefinitionsExplainTheWordsHintsAndHiddenWordsComeFrom) {
  struct Case {
    const char* word;
    const char* base;
    const char* part;
  };
  const Case cases[] = {
      {"filmed", "film", "verb"},   {"geese", "goose", "noun"},
      {"stone", "stone", "noun"},   {"happier", "happy", "adjective"},
      {"annals", "annals", "noun"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const auto found =
        rows(std::string("SELECT base, part, meaning FROM definitions WHERE word = '") + c.word +
             "'");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0], c.base);
    EXPECT_EQ(found[0][1], c.part);
    EXPECT_FALSE(found[0][2].empty());
  }
  // Nearly every word a hint or a hidden word can be has a meaning.
  for (const char* pool : {"difficulty < 40", "difficulty <= 20",
                           "difficulty >= 20 AND difficulty <= 35"}) {
    SCOPED_TRACE(pool);
    const double share = std::stod(
        rows(std::string("SELECT avg(d.word IS NOT NULL) FROM words w LEFT JOIN definitions d "
                         "USING (word) WHERE w.vulgar = 'false' AND ") +
             pool)[0][0]);
    EXPECT_GT(share, 0.97);
  }
}

TEST_F(WordDatabase, EveryDefinitionIsOneCleanLineOfAListedWord) {
  EXPECT_EQ(rows("SELECT count(*) FROM definitions d LEFT JOIN words w USING (word) "
                 "WHERE w.word IS NULL OR w.vulgar <> 'false'")[0][0],
            "0");
  // Nor is a clean word explained by a lemma offensive in itself; an ordinary word that only a
  // broad list names still explains its forms.
  for (const char* lemma : {"bitch", "rape", "shit", "whore"}) {
    SCOPED_TRACE(lemma);
    EXPECT_EQ(rows(std::string("SELECT count(*) FROM definitions WHERE base = '") + lemma + "'")[0][0],
              "0");
  }
  EXPECT_EQ(rows("SELECT base FROM definitions WHERE word = 'swallowed'"),
            (std::vector<Row>{{"swallow"}}));
  EXPECT_EQ(rows("SELECT count(*) FROM definitions WHERE meaning = '' OR length(meaning) > 120 "
                 "OR instr(meaning, char(10)) > 0 OR part NOT IN ('noun', 'verb', 'adjective', "
                 "'adverb') OR base GLOB '*[^a-z]*'")[0][0],
            "0");
  for (const char* word : {"bitch", "rape", "bitchiest"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(rows(std::string("SELECT word FROM definitions WHERE word = '") + word + "'")
                    .empty());
  }
}

// The text a player reads: the definition alone, cut where a reader expects, never a slur.
TEST_F(WordDatabase, MeaningsAreCleanLinesCutAtABoundary) {
  EXPECT_EQ(rows("SELECT count(*) FROM definitions WHERE instr(meaning, '\"') > 0 OR meaning LIKE "
                 "' %' OR meaning LIKE '% ' OR meaning GLOB '*[a-z]...'")[0][0],
            "0");
  EXPECT_GT(std::stoi(rows("SELECT count(*) FROM definitions WHERE meaning LIKE '%\u2026'")[0][0]),
            500);
  // A cut leaves no parenthesis open and ends on no little word.
  for (const Row& row : rows("SELECT word, meaning FROM definitions WHERE meaning LIKE '%\u2026'")) {
    SCOPED_TRACE(row[0] + ": " + row[1]);
    const std::string& meaning = row[1];
    EXPECT_EQ(std::count(meaning.begin(), meaning.end(), '('),
              std::count(meaning.begin(), meaning.end(), ')'));
    const std::string kept = meaning.substr(0, meaning.size() - std::string("\u2026").size());
    const std::string last = kept.substr(kept.rfind(' ') + 1);
    for (const char* little : {"a", "an", "the", "of", "to", "in", "and", "or", "with", "for"}) {
      EXPECT_NE(last, little);
    }
  }
  // (A sexual sense is shown only for a word that has no other: "harlot".)
  for (const char* marker :
       {"ethnic slur", "offensive term", "obscene term", "disparaging term", "derogatory term"}) {
    SCOPED_TRACE(marker);
    EXPECT_EQ(rows(std::string("SELECT count(*) FROM definitions WHERE meaning LIKE '%") + marker +
                   "%'")[0][0],
              "0");
  }
}

TEST_F(WordDatabase, MeaningsOfOrdinaryWordsAreTheirCommonSense) {
  struct Case {
    const char* word;
    const char* base;
    const char* meaning_starts;
  };
  const Case cases[] = {
      {"shrimps", "shrimp", "any of various edible decapod crustaceans"},
      {"barbers", "barber", "a hairdresser"},
      {"moon", "moon", "the natural satellite of the Earth"},
      {"hoping", "hope", "expect and wish"},
      {"dotes", "dote", "be foolish or senile"},
      {"putts", "putt", "strike (a golf ball)"},
      {"trapped", "trap", ""},  // an ordinary word a broad list names explains its forms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const auto found =
        rows(std::string("SELECT base, meaning FROM definitions WHERE word = '") + c.word + "'");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0], c.base);
    EXPECT_EQ(found[0][1].rfind(c.meaning_starts, 0), 0u) << found[0][1];
  }
  // No word is explained by a letter or an abbreviation its spelling merely starts with.
  for (const char* word : {"hers", "its", "lest", "pets", "bees", "sites"}) {
    SCOPED_TRACE(word);
    const auto found = rows(std::string("SELECT base FROM definitions WHERE word = '") + word + "'");
    if (!found.empty()) {
      EXPECT_GT(found[0][0].size(), 2u);
    }
  }
}

}  // namespace
