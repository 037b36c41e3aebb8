// Closing the terminal the game was started from sends SIGHUP: the game ends as when its window
// is closed, with its last save finished and its window file written, not killed mid-save.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/runtime.h"

extern "C" char** environ;

namespace {

TEST(Hangup, AWindowedGameEndsNormallyKeepingItsSaveAndItsWindow) {
  const std::string binary = std::string(QUIB_BINARY_DIR) + "/bin/quibloftly";
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << binary << " is not built";
  const std::string dir = shell::make_temp_dir("quib-hangup");
  const std::string script = dir + "script.txt";
  // Once the script has run out the window stays open for play.
  std::ofstream(script) << "wait 0.5\ndump -\n";
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string data = "QUIBLOFTLY_DATA_DIR=" + dir + "data/";
  const std::string assets = std::string("QUIBLOFTLY_ASSET_DIR=") + QUIB_TEST_ASSET_DIR;
  // A window's libraries leak at exit now and then, which is not this game's to judge; the
  // first of two same-named variables is the one the game reads.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string no_leak_check =
      std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
  std::vector<std::string> env_text = {data, assets, no_leak_check, "SDL_VIDEODRIVER=offscreen",
                                       "SDL_AUDIODRIVER=dummy"};
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(nullptr);
  std::vector<std::string> argv_text = {binary, "--frame", "640x360", "--script", script};
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), env.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // The scene's dump says the game is up and its script done.
  std::string printed;
  char c;
  while (printed.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) printed += c;
  ::close(out[0]);
  if (printed.find('{') == std::string::npos) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "no window can be made here";
  }
  ASSERT_EQ(::kill(pid, SIGHUP), 0);
  int status = 0;
  for (int i = 0; i < 500 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    FAIL() << "the game did not end after the hang-up";
  }
  EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "data/window.txt"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "data/settings.txt"));
  std::filesystem::remove_all(dir);
}

}  // namespace
