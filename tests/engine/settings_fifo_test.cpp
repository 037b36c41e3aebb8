// Files in the data folder that are not regular files (a FIFO, a folder) are never waited on: the
// store treats them as damage, and a read of one gives nothing at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/file_utils.h"
#include "engine/settings_store.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using engine::SettingsStore;
using engine_test::LogCapture;
using engine_test::TempDir;

SettingsStore& store() { return SettingsStore::instance(); }

// Runs `check` in a child that an alarm ends after a few seconds: a read that blocks shows as a
// failure rather than a test that never ends.
bool returns_in_time(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(5);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "it blocked";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(DataFileRead, AFifoOrAFolderIsRefusedAtOnceAndARegularFileIsRead) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.file("folder"));
  dir.write("plain", "abc");
  EXPECT_TRUE(returns_in_time([&] { return !engine::FileUtils::read_file(dir.file("fifo")); }));
  EXPECT_FALSE(engine::FileUtils::read_file(dir.file("folder")));
  const auto plain = engine::FileUtils::read_file(dir.file("plain"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(std::string(plain->begin(), plain->end()), "abc");
}

TEST(SettingsFifo, AFifoNamedLikeTheStoreIsKeptAsideAndTheGameGoesOnSaving) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("settings.txt").c_str(), 0644), 0);
  EXPECT_TRUE(returns_in_time([&] {
    LogCapture log;
    store().load_from(dir.file("settings.txt"));
    store().set_int("a", 4);
    const bool saved = store().flush();
    struct stat st {};
    return saved && log.lines.size() == 1 &&
           log.lines[0].find("not a regular file") != std::string::npos &&
           ::lstat(dir.file("settings.txt.corrupt-1").c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  }));
  store().reset();
}

}  // namespace
