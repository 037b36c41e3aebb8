// The data folder's lock against whatever stands at instance.lock: what holds nothing of the
// player's is moved aside and the lock taken; a lock nobody can take means a run that saves
// nothing; a second copy never writes over the first one's records; and only the copy holding
// the lock tidies the temporary files a killed run left.
#include "shell/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "executable_fixture.h"
#include "shell/runtime.h"

namespace {

namespace fs = std::filesystem;
using Lock = shell::InstanceLock::Result;

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool is_link(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Things that can stand at instance.lock and hold nothing of the player's. `check` looks at the
// folder afterwards: what stood there is kept (moved aside), not deleted.
struct InTheWay {
  const char* what;
  std::function<void(const std::string& dir)> plant;
  std::function<void(const std::string& dir)> check;
};

std::vector<InTheWay> things_in_the_way() {
  return {
      {"a link to another file",
       [](const std::string& dir) {
         write_file(dir + "victim.txt", "keep me");
         fs::create_symlink(dir + "victim.txt", dir + "instance.lock");
       },
       [](const std::string& dir) {
         EXPECT_EQ(read_file(dir + "victim.txt"), "keep me");
         EXPECT_TRUE(is_link(dir + "instance.lock.aside-1"));
       }},
      {"a dangling link",
       [](const std::string& dir) { fs::create_symlink(dir + "nowhere", dir + "instance.lock"); },
       [](const std::string& dir) {
         EXPECT_TRUE(is_link(dir + "instance.lock.aside-1"));
         EXPECT_FALSE(fs::exists(dir + "nowhere"));
       }},
      {"an empty folder",
       [](const std::string& dir) { fs::create_directory(dir + "instance.lock"); },
       [](const std::string&) {}},
      {"a folder with a file in it",
       [](const std::string& dir) {
         fs::create_directory(dir + "instance.lock");
         write_file(dir + "instance.lock/note", "mine");
       },
       [](const std::string& dir) {
         EXPECT_EQ(read_file(dir + "instance.lock.aside-1/note"), "mine");
       }},
      {"a FIFO",
       [](const std::string& dir) {
         ASSERT_EQ(::mkfifo((dir + "instance.lock").c_str(), 0644), 0);
       },
       [](const std::string& dir) { EXPECT_TRUE(fs::is_fifo(dir + "instance.lock.aside-1")); }},
  };
}

TEST(InstanceLockInTheWay, WhatHoldsNothingOfThePlayersIsMovedAsideAndTheLockTaken) {
  for (const InTheWay& c : things_in_the_way()) {
    SCOPED_TRACE(c.what);
    const std::string dir = shell::make_temp_dir("quib-lock");
    c.plant(dir);
    std::vector<std::string> lines;
    engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
    std::string error;
    shell::InstanceLock first, second;
    EXPECT_EQ(first.acquire(dir, &error), Lock::Acquired) << error;
    EXPECT_EQ(second.acquire(dir, &error), Lock::HeldByAnother) << error;
    engine::set_log_sink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir + "instance.lock")));
    c.check(dir);
    fs::remove_all(dir);
  }
}

// Clearing the way is done under a lock on the folder, held for a few calls; a folder some other
// program keeps locked is not waited on: the way stays as it is and the copy saves nothing.
TEST(InstanceLockInTheWay, AFolderLockedByAnotherProgramIsNotWaitedOn) {
  const std::string dir = shell::make_temp_dir("quib-lock");
  fs::create_symlink(dir + "nowhere", dir + "instance.lock");
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(::flock(folder, LOCK_EX), 0);
  std::string error;
  shell::InstanceLock lock;
  EXPECT_EQ(lock.acquire(dir, &error), Lock::Unavailable);
  EXPECT_NE(error.find("will not be saved"), std::string::npos) << error;
  EXPECT_TRUE(is_link(dir + "instance.lock"));
  ::close(folder);
  EXPECT_EQ(lock.acquire(dir, &error), Lock::Acquired) << error;
  fs::remove_all(dir);
}

// As the issue saw it: copy A holds the folder with its records; copy B starts on it. Whatever
// stood at instance.lock, B ends at once and the records are as A left them.
TEST_F(Executable, ASecondCopyNeverWritesOverTheFirstOnesRecordsWhateverStoodAtTheLock) {
  const std::string records =
      "quibloftly-settings 1\nquiboftly_discover_high_score_medium int 3730\n"
      "quibloftly_games_counter int 2\nend 2\n";
  for (const InTheWay& c : things_in_the_way()) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data_dir);
    fs::create_directories(data_dir);
    c.plant(data_dir);
    write_file(data_dir + "settings.txt", records);
    shell::InstanceLock copy_a;
    std::string error;
    // Copy A says what it moved aside; that line is not what this test is about.
    const engine::LogSink previous = engine::set_log_sink([](std::string_view) {});
    ASSERT_EQ(copy_a.acquire(data_dir, &error), Lock::Acquired) << error;
    engine::set_log_sink(previous);
    const Result r = run("--headless --script -", "wait 1\nquit\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(errors().find("already running"), std::string::npos) << errors();
    EXPECT_EQ(read_file(data_dir + "settings.txt"), records);
  }
}

// A lock file this user may not open may be another user's copy holding the folder: it is left
// alone, and the game plays without saving, saying so in the log and on the title screen.
TEST_F(Executable, ALockFileThatCannotBeOpenedMeansARunThatSavesNothingAndSaysSo) {
  const std::string records =
      "quibloftly-settings 1\nquiboftly_classic_high_score int 900\nend 1\n";
  write_file(data_dir + "settings.txt", records);
  write_file(data_dir + "instance.lock", "");
  write_file(data_dir + "settings.txt.tmp-abc123", "left by someone");
  ASSERT_EQ(::chmod((data_dir + "instance.lock").c_str(), 0), 0);
  ASSERT_EQ(::chmod(data_dir.c_str(), 0777), 0);
  // Root opens every file; the game runs as an ordinary user then.
  if (const std::string why = run_as_nobody_when_root(); !why.empty()) GTEST_SKIP() << why;
  // Two copies, one after the other and both on the folder: neither may save.
  for (int copy = 0; copy < 2; ++copy) {
    SCOPED_TRACE(copy);
    const Result r = run("--headless --script -", "wait 1\ndump -\nquit\n");
    EXPECT_EQ(r.status, 0) << errors();
    EXPECT_NE(errors().find("will not be saved"), std::string::npos) << errors();
    EXPECT_NE(r.out.find("cannot be saved in this run"), std::string::npos);
    EXPECT_EQ(read_file(data_dir + "settings.txt"), records);
    // Not holding the folder, it tidies nothing either.
    EXPECT_TRUE(fs::exists(data_dir + "settings.txt.tmp-abc123"));
  }
  ::chmod((data_dir + "instance.lock").c_str(), 0644);
}

// Left by a run killed between making a temporary file and renaming it: the next run that holds
// the folder removes its own, in one line, and nothing else.
TEST_F(Executable, TheCopyHoldingTheFolderRemovesItsOwnLeftoverTemporaryFilesAndNothingElse) {
  const std::vector<std::string> ours = {"settings.txt.tmp-Ab12Cd", "quibloftly.db.tmp-XYZ789",
                                         "window.txt.tmp-000000", ".write-check-q1W2e3"};
  const std::vector<std::string> others = {"notes.tmp-abc", "notes.tmp-abcdefg", "tmp-abcdef",
                                           "settings.txt.corrupt-1", ".write-check-"};
  for (const std::string& name : ours) write_file(data_dir + name, std::string(1024, 'x'));
  for (const std::string& name : others) write_file(data_dir + name, "keep");
  fs::create_symlink(data_dir + "notes.tmp-abc", data_dir + "link.tmp-abcdef");
  fs::create_directory(data_dir + "folder.tmp-abcdef");
  const Result r = run("--headless --script -", "quit\n");
  EXPECT_EQ(r.status, 0) << errors();
  for (const std::string& name : ours) EXPECT_FALSE(fs::exists(data_dir + name)) << name;
  for (const std::string& name : others) EXPECT_EQ(read_file(data_dir + name), "keep") << name;
  EXPECT_TRUE(is_link(data_dir + "link.tmp-abcdef"));
  EXPECT_TRUE(fs::is_directory(data_dir + "folder.tmp-abcdef"));
  EXPECT_NE(errors().find("removed 4 temporary files (4.0 KiB)"), std::string::npos) << errors();
}

// A folder this user may not write: the one line says so, and does not blame the lock file.
TEST_F(Executable, AReadOnlyFolderIsNamedAsTheReasonNothingIsSaved) {
  const std::string records =
      "quibloftly-settings 1\nquiboftly_classic_high_score int 900\nend 1\n";
  write_file(data_dir + "settings.txt", records);
  game_data_dir = data_dir + "game/";
  fs::create_directory(game_data_dir);
  write_file(game_data_dir + "settings.txt", records);
  ASSERT_EQ(::chmod(game_data_dir.c_str(), 0555), 0);
  ASSERT_EQ(::chmod(data_dir.c_str(), 0755), 0);
  if (const std::string why = run_as_nobody_when_root(); !why.empty()) GTEST_SKIP() << why;
  const Result r = run("--headless --script -", "wait 1\ndump -\nquit\n");
  ::chmod(game_data_dir.c_str(), 0755);
  EXPECT_EQ(r.status, 0) << errors();
  EXPECT_NE(errors().find("the data folder " + game_data_dir + " cannot be written"),
            std::string::npos)
      << errors();
  EXPECT_EQ(errors().find("lock file"), std::string::npos) << errors();
  EXPECT_NE(r.out.find("cannot be saved in this run"), std::string::npos);
  EXPECT_EQ(read_file(game_data_dir + "settings.txt"), records);
}

// A running copy whose lock file is deleted makes and locks a new one before its next save, so
// a copy started afterwards still finds the folder held; when another copy got there first, the
// running one saves nothing more rather than writing over that one's records.
TEST(InstanceLockDeleted, TheRunningCopyTakesItAgainOrStopsSaving) {
  const std::string dir = shell::make_temp_dir("quib-lock");
  std::vector<std::string> lines;
  engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  std::string error;
  {
    shell::InstanceLock running, later;
    ASSERT_EQ(running.acquire(dir, &error), Lock::Acquired) << error;
    EXPECT_TRUE(running.keep_held());
    EXPECT_TRUE(lines.empty()) << "nothing to say while the file is there";
    ASSERT_EQ(::unlink((dir + "instance.lock").c_str()), 0);
    EXPECT_TRUE(running.keep_held());
    EXPECT_EQ(later.acquire(dir, &error), Lock::HeldByAnother) << error;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("locked it again"), std::string::npos) << lines[0];
  }
  lines.clear();
  {
    shell::InstanceLock running, later;
    ASSERT_EQ(running.acquire(dir, &error), Lock::Acquired) << error;
    ASSERT_EQ(::unlink((dir + "instance.lock").c_str()), 0);
    ASSERT_EQ(later.acquire(dir, &error), Lock::Acquired) << error;
    EXPECT_FALSE(running.keep_held());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("saves nothing more"), std::string::npos) << lines[0];
    EXPECT_TRUE(later.keep_held());
  }
  engine::set_log_sink(nullptr);
  fs::remove_all(dir);
}

// The same through the game: the lock file deleted under a running copy is back, held, once the
// game has saved (starting a Classic game counts it), and a second copy started then ends at once.
TEST_F(Executable, ALockFileDeletedWhileTheGameRunsIsTakenAgainAtTheNextSave) {
  int to_game[2], from_game[2];
  ASSERT_EQ(::pipe(to_game), 0);
  ASSERT_EQ(::pipe(from_game), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(to_game[0], 0);
    ::dup2(from_game[1], 1);
    ::close(to_game[1]);
    ::close(from_game[0]);
    ::setenv("QUIBLOFTLY_DATA_DIR", data_dir.c_str(), 1);
    ::setenv("QUIBLOFTLY_ASSET_DIR", asset_dir.c_str(), 1);
    ::execl(binary.c_str(), binary.c_str(), "--headless", "--seed", "1", "--script", "-",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_game[0]);
  ::close(from_game[1]);
  auto send = [&](const std::string& text) {
    ASSERT_EQ(::write(to_game[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  };
  // Each dump is one line: the game has run everything before it.
  auto wait_for_dump = [&] {
    char c;
    while (::read(from_game[0], &c, 1) == 1 && c != '\n') {
    }
  };
  send("wait 0.5\ndump -\n");
  wait_for_dump();
  ASSERT_EQ(::unlink((data_dir + "instance.lock").c_str()), 0);
  // New Game, Classic, and the start menu's play button.
  send("wait 3\ntap 85 371\nwait 1.5\ntap 85 371\nwait 2\ntap 774 87\nwait 1\ndump -\n");
  wait_for_dump();
  EXPECT_TRUE(fs::is_regular_file(data_dir + "instance.lock"));
  const Result second = run("--headless --script -", "wait 1\nquit\n");
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(errors().find("already running"), std::string::npos) << errors();
  send("quit\n");
  ::close(to_game[1]);
  ::close(from_game[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  EXPECT_NE(read_file(data_dir + "settings.txt").find("quibloftly_games_counter int 1"),
            std::string::npos);
}

}  // namespace
