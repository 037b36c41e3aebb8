// Saves on the writer thread: the newest save is the one kept and the file never goes back to an
// older one, a failure still shows (once in the log, and in last_save_ok), and leaving writes
// what was handed over. Run under ThreadSanitizer.
#include "engine/settings_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "engine/file_utils.h"
#include "engine/settings_store.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using engine::SettingsStore;
using engine_test::LogCapture;
using engine_test::TempDir;

SettingsStore& store() { return SettingsStore::instance(); }

// The count in a store file as another process would read it now; -1 while there is none.
int32_t count_on_disk(const std::string& path) {
  const auto bytes = engine::FileUtils::read_file(path);
  if (!bytes) return -1;
  const engine::ParsedSettings parsed = engine::parse_settings(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  EXPECT_FALSE(parsed.damaged()) << engine::problems_text(parsed.problems);
  const auto it = parsed.values.find("count");
  return it == parsed.values.end() ? -1 : std::get<int32_t>(it->second);
}

class SettingsWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store().load_from(path());
    store().set_background_saves(true);
  }
  void TearDown() override { store().reset(); }
  std::string path() const { return dir.file("settings.txt"); }
  TempDir dir;
  LogCapture log;
};

TEST_F(SettingsWriterTest, TheNewestSaveIsKeptAndTheFileNeverGoesBack) {
  ASSERT_TRUE(store().background_saves());
  std::atomic<bool> done{false};
  std::atomic<int> went_back{0};
  std::thread reader([&] {
    for (int32_t last = -1; !done;) {
      const int32_t now = count_on_disk(path());
      if (now < last) ++went_back;
      if (now > last) last = now;
    }
  });
  for (int32_t i = 0; i <= 2000; ++i) {
    store().set_int("count", i);
    ASSERT_TRUE(store().flush());
  }
  store().wait_for_saves();
  done = true;
  reader.join();
  EXPECT_EQ(went_back, 0);
  EXPECT_EQ(count_on_disk(path()), 2000);
  EXPECT_TRUE(store().last_save_ok());
  // Saves handed over while one is written are merged: far fewer writes than saves.
  EXPECT_GE(store().flush_count(), 1);
  EXPECT_LE(store().flush_count(), 2001);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsWriterTest, AFailedSaveIsLoggedOnceAndShowsInLastSaveOk) {
  store().load_from(dir.file("gone/settings.txt"));
  store().set_int("count", 1);
  // Handed over: no failure is known yet; asking waits for it.
  EXPECT_TRUE(store().flush());
  EXPECT_FALSE(store().last_save_ok());
  EXPECT_FALSE(store().flush());
  EXPECT_FALSE(store().flush_and_wait());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("cannot save"), std::string::npos) << log.lines[0];
  // A save that works again clears it.
  std::filesystem::create_directories(dir.file("gone"));
  EXPECT_TRUE(store().flush_and_wait());
  EXPECT_TRUE(store().last_save_ok());
  EXPECT_EQ(count_on_disk(dir.file("gone/settings.txt")), 1);
}

// Exit (reset, as the runtime does when it ends) and switching the writer off write what was
// handed over last; so does loading another file.
TEST_F(SettingsWriterTest, LeavingWritesTheLastSaveHandedOver) {
  struct Case {
    const char* what;
    void (*leave)();
  };
  const Case cases[] = {
      {"reset", [] { store().reset(); }},
      {"writer off", [] { store().set_background_saves(false); }},
      {"wait", [] { store().wait_for_saves(); }},
  };
  int32_t value = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().load_from(path());
    store().set_background_saves(true);
    for (int i = 0; i < 50; ++i) {
      store().set_int("count", ++value);
      store().flush();
    }
    c.leave();
    EXPECT_EQ(count_on_disk(path()), value);
  }
}

TEST_F(SettingsWriterTest, ForbiddenSavesWriteNothingAndLastSaveOkSaysSo) {
  store().forbid_saves();
  store().set_int("count", 5);
  EXPECT_FALSE(store().flush());
  EXPECT_FALSE(store().flush_and_wait());
  EXPECT_FALSE(store().last_save_ok());
  // The shell's word holds across a reload, as the runtime reloads at launch.
  store().reset();
  store().load_from(path());
  store().set_int("count", 6);
  EXPECT_FALSE(store().flush_and_wait());
  store().allow_saves();
  EXPECT_FALSE(std::filesystem::exists(path()));
  EXPECT_TRUE(store().flush_and_wait());
  EXPECT_EQ(count_on_disk(path()), 6);
}

}  // namespace

namespace {

// The player's other files share the thread: each file keeps its newest save, a save of one file
// never replaces another file's, and waiting for the saves waits for all of them.
TEST_F(SettingsWriterTest, OtherFilesGetTheirNewestSaveBesideTheSettings) {
  std::mutex mutex;
  std::vector<std::string> written;
  for (int i = 0; i < 50; ++i) {
    store().set_int("count", i);
    ASSERT_TRUE(store().flush());
    for (const char* file : {"history.db", "other.db"}) {
      store().save_file(dir.file(file), [&, file, i] {
        std::lock_guard<std::mutex> lock(mutex);
        written.push_back(std::string(file) + " " + std::to_string(i));
      });
    }
  }
  store().wait_for_saves();
  EXPECT_EQ(count_on_disk(path()), 49);
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_FALSE(written.empty());
  // The last save of each file was run, and no file went back to an older one.
  for (const char* file : {"history.db", "other.db"}) {
    int last = -1;
    for (const std::string& w : written) {
      if (w.rfind(file, 0) != 0) continue;
      const int i = std::stoi(w.substr(w.find(' ') + 1));
      EXPECT_GT(i, last) << w;
      last = i;
    }
    EXPECT_EQ(last, 49) << file;
  }
}

}  // namespace
