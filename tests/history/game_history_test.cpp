// The history of games: kept in its own SQLite file, written where the settings are, never lost
// by a failing save, a damaged file or a kill.
#include "history/game_history.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/log_capture.h"
#include "engine/settings_store.h"
#include "engine/temp_dir.h"
#include "history/history_file.h"

namespace {

using history::GameHistory;
using history::GameRecord;

GameRecord game(int n, const std::string& kind = "classic") {
  GameRecord g;
  g.key = "game-" + std::to_string(n);
  g.kind = kind;
  g.started_at = 1799064000 + n * 100;
  g.ended_at = g.started_at + 40;
  g.time_played = 1500 + n;
  g.score = 160 * n;
  g.words = n;
  g.longest_word = "quibble";
  g.best_word = "quibble";
  g.best_word_score = 490;
  g.specials_used = n % 3;
  g.seed = n % 2 ? "" : "7";
  g.daily = n % 4 == 0 ? "2027-01-05" : "";
  g.gave_up = n % 5 == 0;
  return g;
}

// Runs a statement on a file of its own connection; SQLite's result code.
int exec_on(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open(path.c_str(), &db);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc;
}

std::string integrity(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "";
          return 0;
        },
        &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

class GameHistoryTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    store().load_from(dir.file("settings.txt"));
    store().set_background_saves(GetParam());
    history().set_path(path());
  }
  void TearDown() override {
    store().reset();
    history().reset();
  }
  static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
  static GameHistory& history() { return GameHistory::instance(); }
  std::string path() const { return dir.file("history.db"); }
  // The history as the next run of the game finds it.
  void restart() {
    store().wait_for_saves();
    history().set_path(path());
  }

  engine_test::TempDir dir;
  engine_test::LogCapture log;
};

TEST_P(GameHistoryTest, GamesAreKeptWholeAcrossARestart) {
  EXPECT_TRUE(history().games().empty());
  EXPECT_FALSE(std::filesystem::exists(path()));
  std::vector<GameRecord> played;
  for (int n = 1; n <= 6; ++n) {
    played.push_back(game(n, n % 2 ? "classic" : "hard"));
    history().add(played.back());
  }
  // Shown at once, whether or not the writer has got to them.
  EXPECT_EQ(history().games(), played);
  EXPECT_EQ(history().unsaved(), 0u);
  restart();
  EXPECT_EQ(history().games(), played);
  EXPECT_EQ(integrity(path()), "ok");
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
  // The file says whose it is and which version wrote it.
  history::ReadHistory read = history::read_history(path());
  EXPECT_EQ(read.games.size(), 6u);
  EXPECT_EQ(exec_on(path(), "SELECT 1 FROM games"), SQLITE_OK);
}

TEST_P(GameHistoryTest, AFailingSaveKeepsTheGameForTheNextOneAndSaysSoOnce) {
  history().set_path(dir.file("gone/history.db"));
  history().add(game(1));
  history().add(game(2));
  EXPECT_EQ(history().unsaved(), 2u);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("kept in memory"), std::string::npos) << log.lines[0];
  // Still shown for the rest of the run.
  EXPECT_EQ(history().games(), (std::vector<GameRecord>{game(1), game(2)}));

  std::filesystem::create_directories(dir.file("gone"));
  history().add(game(3));
  EXPECT_EQ(history().unsaved(), 0u);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(history::read_history(dir.file("gone/history.db")).games,
            (std::vector<GameRecord>{game(1), game(2), game(3)}));
}

TEST_P(GameHistoryTest, AFileThatIsNoHistoryIsKeptAsideAndANewOneStarted) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> plant;
  };
  const Case cases[] = {
      {"garbage", [](const std::string& p) { std::ofstream(p) << std::string(3000, 'x'); }},
      {"cut short",
       [&](const std::string& p) {
         history().add(game(1));
         store().wait_for_saves();
         std::filesystem::resize_file(p, 1000);
       }},
      {"another program's database",
       [&](const std::string& p) { exec_on(p, "CREATE TABLE notes (text TEXT)"); }},
      {"a folder", [&](const std::string& p) { std::filesystem::create_directories(p + "/x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_test::TempDir fresh;
    const std::string p = fresh.file("history.db");
    history().set_path(p);
    c.plant(p);
    log.lines.clear();
    history().set_path(p);
    history().add(game(9));
    EXPECT_EQ(history().unsaved(), 0u);
    EXPECT_EQ(history::read_history(p).games, std::vector<GameRecord>{game(9)});
    EXPECT_TRUE(std::filesystem::exists(p + ".corrupt-1"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("corrupt-1"), std::string::npos) << log.lines[0];
  }
}

TEST_P(GameHistoryTest, AFileOfANewerVersionIsReadButNeverWritten) {
  history().add(game(1));
  store().wait_for_saves();
  // A later version adds a column and says so.
  ASSERT_EQ(exec_on(path(), "ALTER TABLE games ADD COLUMN later INTEGER; PRAGMA user_version = 9"),
            SQLITE_OK);
  restart();
  EXPECT_EQ(history().games(), std::vector<GameRecord>{game(1)});
  history().add(game(2));
  EXPECT_EQ(history().unsaved(), 1u);
  EXPECT_EQ(history::read_history(path()).games, std::vector<GameRecord>{game(1)});
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("newer version"), std::string::npos) << log.lines[0];
  EXPECT_FALSE(std::filesystem::exists(path() + ".corrupt-1"));
}

TEST_P(GameHistoryTest, ForbiddenSavesWriteNothing) {
  store().forbid_saves();
  history().add(game(1));
  EXPECT_FALSE(std::filesystem::exists(path()));
  EXPECT_EQ(history().games(), std::vector<GameRecord>{game(1)});
  store().allow_saves();
}

// A full disk: the file may not grow. The games already kept stay whole, the new one waits in
// memory, and once there is room again the next save keeps both.
TEST_P(GameHistoryTest, AFullDiskLosesNothing) {
  for (int n = 1; n <= 3; ++n) history().add(game(n));
  store().wait_for_saves();
  const auto size = std::filesystem::file_size(path());
  // A child has no writer thread of its parent's: it starts its own.
  store().set_background_saves(false);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    store().set_background_saves(GetParam());
    // Writes past the limit fail (EFBIG) instead of ending the process.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{static_cast<rlim_t>(size), limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
    for (int n = 4; n <= 40; ++n) history().add(game(n));
    if (history().unsaved() == 0) ::_exit(3);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    history().add(game(41));
    ::_exit(history().unsaved() == 0 ? 0 : 4);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(integrity(path()), "ok");
  restart();
  const auto games = history().games();
  ASSERT_EQ(games.size(), 41u);
  for (int n = 1; n <= 41; ++n) EXPECT_EQ(games[n - 1], game(n));
}

// A process killed while it saves games, at many different points: the file must always open
// whole, holding every game it reported kept, each once.
TEST_P(GameHistoryTest, AProcessKilledDuringASaveLeavesEveryGameKeptBefore) {
  constexpr int kKills = 30;
  int reported = 0;
  int next = 1;
  // A child has no writer thread of its parent's: it starts its own.
  store().set_background_saves(false);
  for (int kill_number = 0; kill_number < kKills; ++kill_number) {
    SCOPED_TRACE("kill " + std::to_string(kill_number));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      store().set_background_saves(GetParam());
      restart();
      for (int n = next;; ++n) {
        history().add(game(n));
        if (history().unsaved() != 0) ::_exit(3);
        if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(4);
      }
    }
    ::close(fds[1]);
    for (int wanted = kill_number % 3; wanted > 0; --wanted) {
      int n = 0;
      ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n))
          << "the child stopped saving";
      reported = n;
    }
    volatile unsigned spin = 0;
    for (unsigned i = 0; i < (kill_number * 2 * 7919u) % 200000u; ++i) spin = spin + i;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with status " << WEXITSTATUS(status);
    for (int n = 0; ::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) reported = n;
    ::close(fds[0]);

    log.lines.clear();
    restart();
    const auto games = history().games();
    ASSERT_TRUE(log.lines.empty()) << log.lines[0];
    // Kept and reported, or kept just before the kill.
    ASSERT_GE(static_cast<int>(games.size()), reported);
    ASSERT_LE(static_cast<int>(games.size()), reported + 1);
    for (size_t i = 0; i < games.size(); ++i) ASSERT_EQ(games[i], game(static_cast<int>(i) + 1));
    next = static_cast<int>(games.size()) + 1;
  }
  EXPECT_EQ(integrity(path()), "ok");
  EXPECT_FALSE(std::filesystem::exists(path() + ".corrupt-1"));
}

INSTANTIATE_TEST_SUITE_P(Saves, GameHistoryTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "OnTheWriterThread" : "OnTheCallersThread";
                         });

}  // namespace
