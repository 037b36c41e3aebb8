// The window file: what the shell writes and reads back, damaged files, and a real window (SDL's
// offscreen driver) opening as it was left.
#include "shell/window_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/log.h"
#include "shell/runtime.h"

namespace {

using engine::WindowPlacement;

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WindowState : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string dir = shell::make_temp_dir("quib-window");
  std::string path = dir + shell::kWindowStateFile;
};

TEST_F(WindowState, WhatIsSavedIsReadBack) {
  for (const WindowPlacement& p : {WindowPlacement{1000, 563, true, 120, 80, false},
                                   WindowPlacement{1280, 720, false, 0, 0, true},
                                   WindowPlacement{640, 360, true, -1600, -20, true}}) {
    ASSERT_TRUE(shell::save_window_state(path, p));
    EXPECT_EQ(shell::load_window_state(path), p);
  }
  // The file is replaced whole: no temporary file is left beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
  EXPECT_EQ(read_all(path), "width 640\nheight 360\nx -1600\ny -20\nfullscreen 1\n");
}

TEST_F(WindowState, NoFileIsNoPlacementAndSaysNothing) {
  std::vector<std::string> lines;
  engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(shell::load_window_state(path));
  engine::set_log_sink(nullptr);
  EXPECT_TRUE(lines.empty());
}

TEST_F(WindowState, ADamagedFileIsIgnoredWithOneLogLine) {
  const std::string damaged[] = {
      "",
      "width 1000\n",
      "height 563\nfullscreen 0\n",
      "width 1000\nheight 563\nx 10\n",
      "width 0\nheight 563\n",
      "width -5\nheight 563\n",
      "width 1000\nheight 99999999999\n",
      "width 1000\nheight 563\nfullscreen 2\n",
      "width 1000\nheight 563\nfullscreen yes\n",
      "width 1000 563\nheight 563\n",
      "width 1000\nwidth 1200\nheight 563\n",
      "width 1000\nheight 563\ncolour blue\n",
      "width 1e3\nheight 563\n",
      "width 1000\nheight 563x\n",
      std::string("width 1000\nheight 563\n\0", 24),
      "\x89PNG garbage",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    write(text);
    std::vector<std::string> lines;
    engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(shell::load_window_state(path));
    engine::set_log_sink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ignoring the window file"), std::string::npos) << lines[0];
  }
  write(std::string(5000, ' '));
  EXPECT_FALSE(shell::load_window_state(path));
}

// Something that is not a file where the window file belongs is ignored at once, never read from
// (a FIFO would block the start for ever), and the next save puts a file in its place.
TEST_F(WindowState, AFifoOrAFolderInItsPlaceIsIgnoredAtOnceAndReplacedAtTheNextSave) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "folder");
    std::filesystem::remove_all(path);
    if (fifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(path);
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(5);
      std::vector<std::string> lines;
      engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
      const bool ignored = !shell::load_window_state(path);
      engine::set_log_sink(nullptr);
      ::_exit(ignored && lines.size() == 1 &&
                      lines[0].find("not a regular file") != std::string::npos
                  ? 0
                  : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the read blocked";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    if (fifo) {
      const WindowPlacement p{800, 450, false, 0, 0, false};
      ASSERT_TRUE(shell::save_window_state(path, p));
      EXPECT_EQ(shell::load_window_state(path), p);
    }
  }
}

TEST_F(WindowState, LinesMayComeInAnyOrderWithBlankLinesAndWindowsEndings) {
  write("\r\nfullscreen 1\r\n\r\ny 7\r\nheight 400\r\nx 3\r\nwidth 500\r\n");
  EXPECT_EQ(shell::load_window_state(path), (WindowPlacement{500, 400, true, 3, 7, true}));
}

// A real window through the runtime: closed at one size and place, it opens there again, and
// a size larger than the screen comes back clamped to it.
TEST_F(WindowState, TheWindowOpensAsItWasLeft) {
#ifdef __SANITIZE_ADDRESS__
  // A windowed game in this process leaves allocations of libraries SDL loads and unloads again
  // (LeakSanitizer cannot even name them); they are not ours to free.
  __lsan::ScopedDisabler libraries_leak;
#endif
  shell::RuntimeOptions options;
  options.headless = false;
  options.asset_dir = QUIB_TEST_ASSET_DIR;
  options.data_dir = dir;
  options.seed = 1;
  auto open = [&] {
    auto runtime = std::make_unique<shell::Runtime>(options);
    return runtime->launch() ? std::move(runtime) : nullptr;
  };
  std::optional<WindowPlacement> first;
  {
    auto runtime = open();
    if (!runtime) GTEST_SKIP() << "no window can be made here";
    first = runtime->window_placement();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->fullscreen);
  }
  EXPECT_EQ(shell::load_window_state(path), first);
  {
    auto runtime = open();
    ASSERT_TRUE(runtime);
    EXPECT_EQ(runtime->window_placement(), first);
  }
  // F11 fills the screen; the window comes back full screen, and leaves it at its old size.
  {
    auto runtime = open();
    ASSERT_TRUE(runtime);
    runtime->key(engine::KeyCode::F11);
    if (!runtime->window_placement()->fullscreen) GTEST_SKIP() << "this display has no fullscreen";
  }
  ASSERT_TRUE(shell::load_window_state(path));
  EXPECT_TRUE(shell::load_window_state(path)->fullscreen);
  {
    auto runtime = open();
    ASSERT_TRUE(runtime);
    EXPECT_TRUE(runtime->window_placement()->fullscreen);
    runtime->key(engine::KeyCode::F11);
    const auto back = runtime->window_placement();
    EXPECT_FALSE(back->fullscreen);
    EXPECT_EQ(back->width, first->width);
    EXPECT_EQ(back->height, first->height);
  }
  const WindowPlacement huge{30000, 20000, true, 0, 0, false};
  ASSERT_TRUE(shell::save_window_state(path, huge));
  {
    auto runtime = open();
    ASSERT_TRUE(runtime);
    const auto clamped = runtime->window_placement();
    ASSERT_TRUE(clamped);
    EXPECT_LT(clamped->width, huge.width);
    EXPECT_LT(clamped->height, huge.height);
    EXPECT_GE(clamped->width, 1);
  }
}

}  // namespace
