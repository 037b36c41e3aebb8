// The `quibloftly` executable, run as a player or a bug report would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/director.h"
#include "executable_fixture.h"
#include "shell/runtime.h"

namespace {

TEST_F(Executable, AScriptOnStandardInputDumpsTheSceneGraph) {
  const Result r = run("--headless --seed 1 --script -", "wait 0.5\ndump -\nquit\n");
  EXPECT_EQ(r.status, 0) << errors();
  ASSERT_FALSE(r.out.empty());
  // The first newline is also the last character, so the dump is exactly one line.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
  // rfind with position 0 can match at the very beginning and nowhere else, which makes this a
  // prefix test.
  EXPECT_EQ(r.out.rfind("{\"kind\":\"Scene\"", 0), 0u);
  EXPECT_NE(r.out.find("\"kind\":\"MainMenu\""), std::string::npos);
}

TEST_F(Executable, TheSameSeedAndScriptGiveTheSameRun) {
  // There is no quit here: the run ends when the script does, still with status 0.
  const std::string script = "wait 1\ntap 480 270\nwait 0.5\ndump -\n";
  const Result a = run("--headless --seed 7 --script -", script);
  // run() does not clear the data folder, so the second run starts on whatever the first one
  // stored and must still print the same.
  const Result b = run("--headless --seed 7 --script -", script);
  EXPECT_EQ(a.status, 0);
  EXPECT_FALSE(a.out.empty());
  EXPECT_EQ(a.out, b.out);
}

TEST_F(Executable, PrintSettingsAfterAFirstLaunchShowsTheSeededValues) {
  // This launch writes the settings that the next call prints; both use the same data folder.
  ASSERT_EQ(run("--headless --script -", "quit\n").status, 0) << errors();
  const Result r = run("--print-settings");
  EXPECT_EQ(r.status, 0);
  std::string expected;
  // The whole output is compared, so the order matters too. Keys come in byte order: easy, hard,
  // medium within a group, and "quibl" before "quibo", which puts the sound option last.
  for (const char* key :
       {"quibloftly_classic_special_freeze_count", "quibloftly_classic_special_hint_count",
        "quibloftly_classic_special_trash_count", "quibloftly_discover_special_hint_count_easy",
        "quibloftly_discover_special_hint_count_hard",
        "quibloftly_discover_special_hint_count_medium",
        "quibloftly_discover_special_pass_count_easy",
        "quibloftly_discover_special_pass_count_hard",
        "quibloftly_discover_special_pass_count_medium",
        "quibloftly_discover_special_time_count_easy",
        "quibloftly_discover_special_time_count_hard",
        "quibloftly_discover_special_time_count_medium"})
    expected += std::string(key) + " int 2\n";
  expected += "quibloftly_games_counter int 0\nquiboftly_options_sound_effects bool true\n";
  EXPECT_EQ(r.out, expected);
}

TEST_F(Executable, PrintSettingsBeforeAnyLaunchPrintsNothingAndWritesNothing) {
  const Result r = run("--print-settings");
  // Nothing stored yet is said, with status 1, so a script does not take it for an empty store.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // game_data_dir equals data_dir in this test, so this is where the game would have put its
  // store.
  EXPECT_FALSE(std::filesystem::exists(data_dir + "settings.txt"));
}

TEST_F(Executable, BadOptionsAndScriptLinesExitWithStatus2AndAMessage) {
  struct Case {
    const char* args;
    const char* input;
    const char* message;
  };
  const Case cases[] = {
      {"--bogus", "", "--bogus"},
      {"--frame 12", "", "12"},
      {"--headless --seed x", "", "--seed"},
      {"--headless --script -", "wait 0.1\n\nfly 1 2\n", "script line 3"},
      {"--headless --script /no/such/script.txt", "", "/no/such/script.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = run(c.args, c.input);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(errors().find(c.message), std::string::npos) << errors();
  }
}

// A Classic game started, paused and resumed with the back key: a quiet terminal says nothing of
// it, and --verbose shows the game's trace lines.
TEST_F(Executable, TraceLinesShowOnlyWithVerbose) {
  const std::string script =
      "wait 3\ntap 85 371\nwait 2\ntap 85 371\nwait 1.5\ntap 774 87\nwait 1\nback\nwait 0.5\n"
      "back\nwait 0.5\nquit\n";
  struct Case {
    const char* args;
    bool traced;
  };
  for (const Case& c : {Case{"--headless --seed 1 --script -", false},
                        Case{"--headless --seed 1 --verbose --script -", true}}) {
    SCOPED_TRACE(c.args);
    const Result r = run(c.args, script);
    EXPECT_EQ(r.status, 0) << errors();
    const std::string said = errors();
    for (const char* line : {"Starting Classic game mode!!!!", "menu is showing is true", "resume game"})
      EXPECT_EQ(said.find(line) != std::string::npos, c.traced) << line << " in:\n" << said;
    if (!c.traced) {
      EXPECT_EQ(said, "");
    }
  }
}

// A window on a machine without a sound device (ALSA told to open one that does not exist): one
// line says so, and ALSA's own dozen lines stay out of the terminal.
TEST_F(Executable, NoSoundDeviceIsOneLine) {
  // A window's run leaks what the libraries SDL loads and unloads allocated (not ours to free):
  // LeakSanitizer, in a sanitizer build, is told to let it be.
  runner =
      "env ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_VIDEODRIVER=offscreen "
      "SDL_AUDIODRIVER=alsa AUDIODEV=quib-no-such-device";
  const Result r = run("--seed 1 --script -", "wait 0.5\nquit\n");
  EXPECT_EQ(r.status, 0) << errors();
  EXPECT_EQ(errors().find("ALSA lib"), std::string::npos) << errors();
  const std::string said = errors();
  // Where SDL has no ALSA (or it opens after all) nothing is said.
  if (!said.empty()) {
    EXPECT_EQ(said.rfind("no sound device, the game plays without sound (", 0), 0u) << said;
  }
  EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(Executable, HeadlessWithoutAScriptRunsAWhileAndExits) {
  // Standard input is an empty file and no script is named, so the game has to stop by itself;
  // run() reads its output until it exits and would otherwise hang.
  const Result r = run("--headless --seed 3");
  EXPECT_EQ(r.status, 0) << errors();
}

// Several games in one process (the tests do this all the time) each start from scratch.
TEST(Runtime, RuntimesCanFollowOneAnotherInOneProcess) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string dir = shell::make_temp_dir("quib-runtime");
    shell::RuntimeOptions options;
    options.asset_dir = QUIB_TEST_ASSET_DIR;
    options.data_dir = dir;
    // The middle round uses another frame size, so the third also shows that nothing of 2048x1536
    // is left behind.
    options.frame = i == 1 ? engine::Size{2048, 1536} : engine::Size{1280, 720};
    {
      shell::Runtime runtime(options);
      ASSERT_TRUE(runtime.launch());
      // The Director is one instance for the whole process. Its clock must be back at zero here,
      // although the round before advanced it by half a second.
      EXPECT_EQ(engine::Director::instance().total_time(), 0.0);
      runtime.wait(0.5);
      ASSERT_NE(runtime.scene(), nullptr);
      EXPECT_NE(runtime.dump().find("MainMenu"), std::string::npos);
    }
    // The runtime was destroyed at the end of the scope above. It must leave the Director without
    // a view or backend, since pointers kept there would outlive their round.
    EXPECT_EQ(engine::Director::instance().view(), nullptr);
    EXPECT_EQ(engine::Director::instance().backend(), nullptr);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace

// New Game, Discover, Easy: the rack and the first hidden word's placeholders, the same in every
// run with the same seed (the worker's searches included).
TEST_F(Executable, ASeededScriptReachesTheSameDiscoverBoardEveryRun) {
  const std::string script =
      "wait 3\ntap 85 371\nwait 2\ntap 85 306\nwait 1.5\ntap 480 321\nwait 2.5\ndump -\nquit\n";
  const Result first = run("--headless --seed 7 --script -", script);
  // Checked before the contents, because a failed run could also produce output that merely lacks
  // the expected nodes.
  ASSERT_EQ(first.status, 0) << errors();
  EXPECT_NE(first.out.find("\"kind\":\"Discover\""), std::string::npos);
  EXPECT_NE(first.out.find("\"image\":\"tile_blank.png\""), std::string::npos);
  EXPECT_NE(first.out.find("_locked.png\""), std::string::npos);
  // Takes away what the first run stored, so that saved settings or scores cannot influence the
  // second board.
  std::filesystem::remove_all(data_dir);
  // run() puts stdin.txt and stderr.txt in data_dir without creating the folder, so a new one has
  // to exist before the next call.
  data_dir = shell::make_temp_dir("quib-exe");
  const Result second = run("--headless --seed 7 --script -", script);
  ASSERT_EQ(second.status, 0) << errors();
  EXPECT_EQ(second.out, first.out);
}
