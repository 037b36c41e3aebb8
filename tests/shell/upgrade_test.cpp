// A player of release 1.0.3 upgrades: the game runs on a copy of the data folder that release
// wrote (tests/shell/fixtures/release-1.0.3: its settings with a Classic game's records, the
// games played and the sound turned off; it knew no history). A Classic game played to its end
// keeps every old record and option, starts history.db with the new game, and the Statistics
// screen shows it.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "executable_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(QUIB_SOURCE_DIR) + "/tests/shell/fixtures/release-1.0.3";

// KEY -> "TYPE VALUE" of a settings file.
std::map<std::string, std::string> settings_in(const std::string& file) {
  std::map<std::string, std::string> out;
  std::ifstream in(file);
  std::string key, type, value;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    if (words >> key >> type >> value) out[key] = type + " " + value;
  }
  return out;
}

struct Game {
  std::string kind, longest;
  int score = -1, words = -1, gave_up = -1;
};

std::vector<Game> games_in(const std::string& file) {
  std::vector<Game> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT kind, score, words, longest_word, gave_up FROM games", -1,
                         &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      Game g;
      g.kind = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      g.score = sqlite3_column_int(statement, 1);
      g.words = sqlite3_column_int(statement, 2);
      const unsigned char* longest = sqlite3_column_text(statement, 3);
      g.longest = longest ? reinterpret_cast<const char*>(longest) : "";
      g.gave_up = sqlite3_column_int(statement, 4);
      out.push_back(g);
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return out;
}

class Upgrade : public Executable {};

TEST_F(Upgrade, ARelease103PlayerKeepsTheRecordsAndStartsAHistory) {
  const std::map<std::string, std::string> before = settings_in(kFixture + "/settings.txt");
  ASSERT_EQ(before.at("quiboftly_classic_high_score"), "int 410") << "the fixture changed";
  ASSERT_FALSE(fs::exists(kFixture + "/history.db"));
  fs::copy(kFixture, game_data_dir, fs::copy_options::recursive);

  // New Game, Classic, Play; "band" (160 points, fewer than the old record's 410) and the clock
  // runs out; then the title and its STATS, the third row of the corner.
  const std::string script =
      "wait 3\nkey Return\nwait 1.5\nkey Return\nwait 2\nkey Return\nwait 1\n"
      "key B\nkey A\nkey N\nkey D\nkey Return\nwait 25\ndump -\n"
      "key Escape\nwait 4\nkey Tab\nkey Down\nkey Down\nkey Down\nkey Right\nkey Return\n"
      "wait 0.5\ndump -\nquit\n";
  const Result r = run("--headless --seed 1 --script -", script);
  ASSERT_EQ(r.status, 0) << errors();
  // Each dump is one line of JSON: the game over's, then the Statistics screen's.
  std::vector<std::string> dumps;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') dumps.push_back(line);
  ASSERT_EQ(dumps.size(), 2u) << r.out;
  const std::string& game_over = dumps[0];
  const std::string& statistics = dumps[1];
  EXPECT_NE(game_over.find("\"00160\""), std::string::npos) << "the word did not score";

  // Every old record, count and option is kept; only the games played goes up.
  std::map<std::string, std::string> after = settings_in(game_data_dir + "settings.txt");
  for (const auto& [key, value] : before) {
    SCOPED_TRACE(key);
    if (key == "quibloftly_games_counter") {
      EXPECT_EQ(after[key], "int 2");
    } else if (key.rfind("quibloftly-settings", 0) != 0 && key != "end") {
      EXPECT_EQ(after[key], value);
    }
  }

  // The history holds the new game.
  ASSERT_TRUE(fs::exists(game_data_dir + "history.db"));
  const std::vector<Game> games = games_in(game_data_dir + "history.db");
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].kind, "classic");
  EXPECT_EQ(games[0].score, 160);
  EXPECT_EQ(games[0].words, 1);
  EXPECT_EQ(games[0].longest, "band");
  EXPECT_EQ(games[0].gave_up, 0);

  // And the Statistics screen shows it, beside the old games counted.
  for (const char* text : {"STATISTICS", "Games played: 1", "Best score: 160",
                           "Games started, all kinds: 2"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(statistics.find(std::string("\"") + text + "\""), std::string::npos);
  }
}

}  // namespace
