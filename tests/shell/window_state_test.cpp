// The window file: what the shell writes and reads back, damaged files, a real window (SDL's
// offscreen driver) opening as it was left, and a window on a virtual X display (Xvfb) with and
// without a window manager.
#include "shell/window_state.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/log.h"
#include "engine/scoped_env.h"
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

// A folder in the file's place, with something in it: the first save moves it aside whole (one
// line) and writes the file, so the next exits say nothing.
TEST_F(WindowState, AFolderInItsPlaceIsMovedAsideByTheFirstSave) {
  std::filesystem::create_directory(path);
  std::ofstream(path + "/note") << "mine";
  std::vector<std::string> lines;
  engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  const WindowPlacement p{800, 450, false, 0, 0, false};
  EXPECT_TRUE(shell::save_window_state(path, p));
  EXPECT_TRUE(shell::save_window_state(path, p));
  engine::set_log_sink(nullptr);
  EXPECT_EQ(shell::load_window_state(path), p);
  EXPECT_EQ(read_all(path + ".folder-1/note"), "mine");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("moved it aside"), std::string::npos) << lines[0];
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

// --- a virtual X display ----------------------------------------------------------------------

extern "C" char** environ;

bool on_path(const std::string& program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    ::pclose(pipe);
  }
  return out;
}

pid_t spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  return ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0 ? pid : -1;
}

void stop(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

// A 1600x900 Xvfb of its own, optionally with openbox looking after its windows; SDL draws there
// for the life of the fixture. Skips (saying what is missing) where Xvfb or openbox are not
// installed: `apt-get install xvfb openbox x11-utils`.
class XDisplayWindow : public WindowState {
 protected:
  void start_display(bool window_manager) {
    for (const char* tool : {"Xvfb", "xwininfo", "xprop"})
      if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (apt-get install xvfb x11-utils)";
    if (window_manager && !on_path("openbox"))
      GTEST_SKIP() << "no window manager to test with (apt-get install openbox)";
    // Xvfb picks a free display number and writes it to the pipe.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // -noreset: the server would otherwise start afresh, refusing connections for a moment,
    // whenever its last client (a closed game) leaves.
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x900x24",
                     "-nolisten", "tcp", "-noreset"});
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (server_ <= 0 || number.empty()) GTEST_SKIP() << "Xvfb did not start";
    display_ = ":" + number;
    env_.set("DISPLAY", display_);
    env_.set("SDL_VIDEODRIVER", "x11");
    if (window_manager) {
      // Its log goes to the test's folder, not the home folder's cache.
      env_.set("XDG_CACHE_HOME", dir);
      manager_ = spawn({"openbox", "--sm-disable"});
      ASSERT_GT(manager_, 0);
      // Ready once it has announced itself on the root window.
      for (int i = 0; i < 200 && !managed(); ++i) ::usleep(25000);
      ASSERT_TRUE(managed()) << "openbox did not start";
    }
  }
  void TearDown() override {
    stop(manager_);
    stop(server_);
    WindowState::TearDown();
  }
  bool managed() const {
    return output_of("xprop -display " + display_ + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
               .find("window id") != std::string::npos;
  }
  // The game window's size and place on the screen as the X server has it, "WxH+X+Y" (outside
  // any frame: the inside of the window).
  std::string window_geometry() const {
    const std::string tree = output_of("xwininfo -display " + display_ + " -root -tree");
    std::smatch m;
    const std::regex game(R"re("Quibloftly!".*?(\d+x\d+\+-?\d+\+-?\d+)\s+\+(-?\d+)\+(-?\d+))re");
    if (!std::regex_search(tree, m, game)) return "";
    // The absolute place is the second pair.
    const std::string size = m[1].str().substr(0, m[1].str().find('+'));
    return size + "+" + m[2].str() + "+" + m[3].str();
  }
  // Opens the game in a child process, runs `body` on it, closes it and hands back what the body
  // said; nullopt when no window could be made. SDL waits without end for a window manager to map
  // its window: a child that a loaded machine keeps waiting is stopped and the game opened again.
  std::optional<std::string> in_a_game(const std::function<std::string(shell::Runtime&)>& body) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      int fds[2];
      if (::pipe(fds) != 0) return std::nullopt;
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(fds[0]);
        ::alarm(30);
        auto runtime = open();
        std::string said = runtime ? "+" + body(*runtime) : "-";
        runtime.reset();
        (void)!::write(fds[1], said.data(), said.size());
        ::_exit(0);
      }
      ::close(fds[1]);
      std::string said;
      char buffer[256];
      for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
      ::close(fds[0]);
      int status = 0;
      ::waitpid(child, &status, 0);
      if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "the window did not appear in time; opening it again\n");
        continue;
      }
      if (said.empty() || said[0] != '+') return std::nullopt;
      return said.substr(1);
    }
    return std::nullopt;
  }
  std::unique_ptr<shell::Runtime> open() {
    shell::RuntimeOptions options;
    options.headless = false;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = dir;
    options.seed = 1;
    // Software drawing: trying a graphics card first remakes the window, once more to wait for.
    options.drawing = "software";
    auto runtime = std::make_unique<shell::Runtime>(options);
    if (!runtime->launch()) return nullptr;
    // A few frames, for the window manager to frame and place the window.
    for (int i = 0; i < 5; ++i) runtime->frame();
    return runtime;
  }

  engine_test::ScopedEnv env_;
  std::string display_;
  pid_t server_ = -1;
  pid_t manager_ = -1;
};

// With a title bar above it, the window used to creep down by the bar's height at every start:
// the inside's place was kept and the frame put there; closed while fullscreen, it crept by the
// frame's corner (1 px right, 20 px down) at every start. Ten closes and opens, some of them
// while fullscreen (the next start opens fullscreen and F11 gives the window back), move it by
// no pixel.
TEST_F(XDisplayWindow, TenClosesAndOpensUnderAWindowManagerMoveTheWindowByNoPixel) {
  start_display(true);
  if (IsSkipped()) return;
  ASSERT_TRUE(shell::save_window_state(path, WindowPlacement{800, 450, true, 300, 200, false}));
  const std::string screen = "1600x900+0+0";
  // F11, then frames until the window manager has done it.
  auto toggle = [&](shell::Runtime& runtime, bool to_fullscreen) {
    runtime.key(engine::KeyCode::F11);
    for (int i = 0; i < 200; ++i) {
      runtime.frame();
      if ((window_geometry() == screen) == to_fullscreen) break;
    }
    // The window manager's last word on the frame's place, after the size.
    for (int i = 0; i < 5; ++i) runtime.frame();
  };
  std::string first;
  bool opened_fullscreen = false;
  for (int cycle = 0; cycle < 10; ++cycle) {
    const bool close_fullscreen = cycle % 3 == 1 || cycle == 8;
    SCOPED_TRACE("start " + std::to_string(cycle + 1) +
                 (close_fullscreen ? ", closed while fullscreen" : ""));
    const std::optional<std::string> now = in_a_game([&](shell::Runtime& runtime) {
      const bool fullscreen = runtime.window_placement()->fullscreen;
      std::string seen = fullscreen ? window_geometry() + " " : "";
      if (fullscreen) toggle(runtime, false);
      seen += window_geometry();
      if (close_fullscreen) {
        toggle(runtime, true);
        seen += " " + window_geometry();
      }
      return seen;
    });
    ASSERT_TRUE(now) << "no window on " << display_;
    ASSERT_FALSE(now->empty());
    const std::string windowed = opened_fullscreen ? now->substr(screen.size() + 1) : *now;
    if (cycle == 0) first = windowed.substr(0, windowed.find(' '));
    std::string expected = opened_fullscreen ? screen + " " + first : first;
    if (close_fullscreen) expected += " " + screen;
    EXPECT_EQ(*now, expected);
    const auto kept = shell::load_window_state(path);
    ASSERT_TRUE(kept);
    // The frame's corner is kept where it was put.
    EXPECT_EQ(kept->x, 300);
    EXPECT_EQ(kept->y, 200);
    EXPECT_EQ(kept->width, 800);
    EXPECT_EQ(kept->height, 450);
    EXPECT_EQ(kept->fullscreen, close_fullscreen);
    opened_fullscreen = close_fullscreen;
  }
}

// Without a window manager nobody resizes a fullscreen window: the game covers the screen itself,
// the picture letterboxed in it, and F11 gives the window its old size and place back.
TEST_F(XDisplayWindow, FullscreenWithoutAWindowManagerCoversTheScreen) {
  start_display(false);
  if (IsSkipped()) return;
  ASSERT_TRUE(shell::save_window_state(path, WindowPlacement{800, 450, true, 300, 200, false}));
  auto toggled = [&](shell::Runtime& runtime) {
    std::string seen = window_geometry();
    for (int i = 0; i < 3; ++i) {
      runtime.key(engine::KeyCode::F11);
      runtime.frame();
      seen += " " + window_geometry();
    }
    return seen;
  };
  // In, out and in again; left full screen, it opens full screen and still comes back to its place.
  EXPECT_EQ(in_a_game(toggled), "800x450+300+200 1600x900+0+0 800x450+300+200 1600x900+0+0");
  EXPECT_EQ(shell::load_window_state(path), (WindowPlacement{800, 450, true, 300, 200, true}));
  EXPECT_EQ(in_a_game(toggled),
            "1600x900+0+0 800x450+300+200 1600x900+0+0 800x450+300+200");
}

}  // namespace
