// A broken install stops at start with status 1 and one line naming what is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"
#include "executable_fixture.h"
#include "shell/runtime.h"

namespace {

namespace fs = std::filesystem;

// A copy of the asset folder made of links to the real files, which a case then breaks.
std::string mirror_assets() {
  // Callers append names straight to this path, as in `a + "quibloftly.db"`, so they count on it
  // ending in a slash.
  const std::string dir = shell::make_temp_dir("quib-install");
  const fs::path root = QUIB_TEST_ASSET_DIR;
  // The recursive walk yields a folder before what lies in it, so the parent of each link has been
  // made by the time the link is.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path target = fs::path(dir) / fs::relative(entry.path(), root);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else {
      // Removing a link leaves the real asset alone, but opening one for writing would follow it
      // and truncate the shared file. A case that replaces a file must therefore remove its link
      // first. The link stores the path as given, so the asset root has to be absolute.
      fs::create_symlink(entry.path(), target);
    }
  }
  return dir;
}

// Launches the game on `assets` with fresh player data, hands the runtime to `check` with what
// launch() returned, and gives back the lines the game logged meanwhile.
std::vector<std::string> lines_logged_by_launch(
    const std::string& assets, const std::function<void(shell::Runtime&, bool launched)>& check,
    bool database_later = false) {
  const std::string data = shell::make_temp_dir("quib-install-data");
  std::vector<std::string> lines;
  // The sink holds `lines` by reference, so the previous sink must be back in place before this
  // function returns.
  auto previous = engine::set_log_sink([&](std::string_view line) { lines.emplace_back(line); });
  {
    shell::RuntimeOptions options;
    options.asset_dir = assets;
    options.data_dir = data;
    options.database_later = database_later;
    // The runtime lives in a block of its own: it is destroyed while the sink still listens, so
    // lines logged at shutdown count too, and before its data folder is deleted.
    shell::Runtime runtime(options);
    const bool launched = runtime.launch();
    check(runtime, launched);
  }
  engine::set_log_sink(previous);
  fs::remove_all(data);
  return lines;
}

// One way to damage a mirrored install. `what` labels the case in failure messages, and `breakage`
// gets the mirror's path and edits the files there before the launch.
struct Broken {
  const char* what;
  std::function<void(const std::string& assets)> breakage;
  // Every text the log line must hold.
  std::vector<const char*> named;
};

const std::vector<Broken>& broken_installs() {
  static const std::vector<Broken> cases = {
      {"a picture",
       [](const std::string& a) { fs::remove(a + "1920x1080/command_submit.png"); },
       {"command_submit.png"}},
      {"a sheet that cannot be read",
       [](const std::string& a) {
         const std::string plist = a + "1920x1080/main_menu/menu_items/menu_items.plist";
         // Without this removal the stream below would write through the link into the real plist.
         fs::remove(plist);
         // The text stops inside an open dict, so the sheet is present but cannot be parsed,
         // unlike the cases where a file is gone. The temporary stream closes at the end of the
         // statement, so the text is on disk before the launch.
         std::ofstream(plist) << "<plist><dict><key>frames</key>";
       },
       {"menu_items.plist"}},
      {"a sheet's atlas",
       [](const std::string& a) { fs::remove(a + "1920x1080/letter_tiles/letter_tiles.png"); },
       {"letter_tiles.plist", "atlas"}},
      {"the fonts",
       [](const std::string& a) {
         // Both fonts go at once, and the one log line has to name them both.
         fs::remove(a + "OpenSans-Semibold.ttf");
         fs::remove(a + "fontawesome-webfont.ttf");
       },
       {"OpenSans-Semibold.ttf", "fontawesome-webfont.ttf"}},
      {"a sound",
       [](const std::string& a) { fs::remove(a + "sounds/pause.ogg"); },
       {"sounds/pause.ogg"}},
      {"the word database",
       [](const std::string& a) { fs::remove(a + "quibloftly.db"); },
       {"quibloftly.db"}},
  };
  return cases;
}

TEST(BrokenInstall, TheLaunchFailsWithOneLineNamingWhatIsMissing) {
  for (const Broken& c : broken_installs()) {
    SCOPED_TRACE(c.what);
    const std::string assets = mirror_assets();
    c.breakage(assets);
    const std::vector<std::string> lines = lines_logged_by_launch(
        assets, [](shell::Runtime&, bool launched) { EXPECT_FALSE(launched); });
    // Stops the test here when nothing was logged, since the loop below reads `lines[0]`.
    ASSERT_EQ(lines.size(), 1u);
    for (const char* name : c.named) EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    fs::remove_all(assets);
  }
}

TEST(BrokenInstall, AnUnusablePackagedDatabaseIsSaidAtStartAndTheGameStillRuns) {
  const std::string assets = mirror_assets();
  // The link goes first, so that the junk text lands in a new file of the mirror and not in the
  // real database.
  fs::remove(assets + "quibloftly.db");
  std::ofstream(assets + "quibloftly.db") << "not a database";
  const std::vector<std::string> lines =
      lines_logged_by_launch(assets, [](shell::Runtime& runtime, bool launched) {
        EXPECT_TRUE(launched);
        // Gives the scene time to come up, so the dump shows that the main menu is reached and not
        // only that launch() returned true.
        runtime.wait(0.5);
        EXPECT_NE(runtime.dump().find("MainMenu"), std::string::npos);
      });
  // A launch that succeeds must still log exactly one line, the one about the database.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("quibloftly.db is unusable"), std::string::npos) << lines[0];
  fs::remove_all(assets);
}

// The browser fetches the words after the first picture: until they come their absence breaks
// nothing, yet everything else is still checked, and a database that came broken is still said.
TEST(BrokenInstall, ADatabaseOnItsWayIsNoBrokenInstall) {
  // `state` prepares the mirror as `breakage` does above. `launches` and `said` are separate
  // because a database that came broken logs a line and yet launches.
  struct Case {
    const char* what;
    std::function<void(const std::string& assets)> state;
    bool launches;
    const char* said;  // the one line logged, or null for none
  };
  const std::vector<Case> cases = {
      {"not there yet", [](const std::string& a) { fs::remove(a + "quibloftly.db"); }, true,
       nullptr},
      {"not there yet, and a picture missing",
       [](const std::string& a) {
         fs::remove(a + "quibloftly.db");
         fs::remove(a + "1920x1080/command_submit.png");
       },
       false, "command_submit.png"},
      {"come broken",
       [](const std::string& a) {
         fs::remove(a + "quibloftly.db");
         std::ofstream(a + "quibloftly.db") << "not a database";
       },
       true, "quibloftly.db is unusable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string assets = mirror_assets();
    c.state(assets);
    const std::vector<std::string> lines = lines_logged_by_launch(
        assets,
        [&](shell::Runtime& runtime, bool launched) {
          EXPECT_EQ(launched, c.launches);
          // Leaves only this callback: the log checks below still run for a launch that failed.
          if (!launched) return;
          runtime.wait(0.5);
          EXPECT_NE(runtime.dump().find("MainMenu"), std::string::npos);
        },
        true);
    if (c.said) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
    } else {
      // The streamed `lines[0]` is evaluated only when the expectation fails, and then the vector
      // has at least one element.
      EXPECT_TRUE(lines.empty()) << lines[0];
    }
    fs::remove_all(assets);
  }
}

// Checks through the real program what the cases above check in process: a failed launch becomes
// the exit status, and its message reaches standard error.
TEST_F(Executable, ABrokenInstallExitsWithStatus1) {
  asset_dir = mirror_assets();
  fs::remove(asset_dir + "1920x1080/command_submit.png");
  // With a whole install this same script ends with status 0, so the 1 comes from the failed
  // launch and not from `quit`.
  const Result r = run("--headless --script -", "quit\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(errors().find("command_submit.png"), std::string::npos) << errors();
  fs::remove_all(asset_dir);
}

}  // namespace
