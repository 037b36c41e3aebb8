/*
 * Checks the script language at two levels: parse_script_line on single lines, and run_script on
 * whole scripts driving a live headless runtime. The parser tests walk tables of lines and look at
 * the error and command that come back. The run tests go through ScriptRun::run, which returns the
 * status and leaves the output and messages in the fixture's streams. Time and frames are read
 * from the engine's Director singleton, so those tests take a starting value first and compare
 * differences. The input tests swap in a scene with one probe node whose listeners write down each
 * event, then compare the whole list with the expected one.
 */
#include "shell/script_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/touch.h"
#include "script_fixture.h"
#include "shell/runtime.h"

namespace {

using Kind = shell::ScriptCommand::Kind;
using shell::parse_script_line;

// Every case gives all the fields, because a command must leave those it has no use for at zero or
// empty: tap has no b, and back has none of them.
TEST(ScriptLine, CommandsAndTheirArguments) {
  struct Case {
    const char* line;
    Kind kind;
    engine::Vec2 a, b;
    double seconds;
    const char* path;
  };
  // The odd spellings are deliberate: blanks around and between words, a negative coordinate, an
  // exponent (1e2 is 100) and a trailing comment all have to parse.
  const Case cases[] = {
      {"wait 2.5", Kind::Wait, {}, {}, 2.5, ""},
      {"  wait   0  ", Kind::Wait, {}, {}, 0, ""},
      {"tap 480 270", Kind::Tap, {480, 270}, {}, 0, ""},
      {"tap -10.5 1e2", Kind::Tap, {-10.5f, 100}, {}, 0, ""},
      {"drag 1 2 3 4 0.5", Kind::Drag, {1, 2}, {3, 4}, 0.5, ""},
      {"back", Kind::Back, {}, {}, 0, ""},
      {"screenshot out/title.png", Kind::Screenshot, {}, {}, 0, "out/title.png"},
      {"dump -", Kind::Dump, {}, {}, 0, "-"},
      {"dump scene.json # after the fly-in", Kind::Dump, {}, {}, 0, "scene.json"},
      {"quit", Kind::Quit, {}, {}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = parse_script_line(c.line);
    // These two are ASSERTs because the command is dereferenced right below.
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_TRUE(parsed.command);
    EXPECT_EQ(parsed.command->kind, c.kind);
    EXPECT_EQ(parsed.command->a, c.a);
    EXPECT_EQ(parsed.command->b, c.b);
    EXPECT_EQ(parsed.command->seconds, c.seconds);
    EXPECT_EQ(parsed.command->path, c.path);
  }
  // The third outcome besides a command and an error: a line with nothing to do yields neither, so
  // a caller must test the error before it takes a missing command as harmless.
  for (const char* nothing : {"", "   ", "# a comment", "  #tap 1 2", "\t"}) {
    SCOPED_TRACE(nothing);
    const auto parsed = parse_script_line(nothing);
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_FALSE(parsed.command);
  }
}

TEST(ScriptLine, BadLinesAreRejected) {
  // Covers wrong case, missing and surplus arguments, negative times, and numbers that are not
  // plain finite decimals. The value 1e9 is refused for its size, not its form, since 1e2 passes
  // as a coordinate above.
  for (const char* bad :
       {"jump",     "Wait 1",    "wait",         "wait 1 2",        "wait -1",  "wait abc",
        "wait nan", "wait inf",  "wait 0x10",    "wait 1e9",        "tap 1",    "tap 1 2 3",
        "tap 1,2",  "tap 1e9 0", "drag 1 2 3 4", "drag 1 2 3 4 -1", "back now", "screenshot",
        "dump",     "dump a b",  "quit now"}) {
    SCOPED_TRACE(bad);
    const auto parsed = parse_script_line(bad);
    EXPECT_FALSE(parsed.error.empty());
    EXPECT_FALSE(parsed.command);
  }
}

// A bare headless runtime (no game content needed beyond the first scene) with a touch probe.
class ScriptRun : public ScriptRuntimeFixture {
 protected:
  // Both streams are emptied first, so a test that runs two scripts sees just the latest one's
  // text. The runtime is kept, so clock, scene and ended state carry over from one run to the
  // next.
  int run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    errors.str("");
    return shell::run_script(in, *runtime, out, errors);
  }
  double now() const { return engine::Director::instance().total_time(); }
};

TEST_F(ScriptRun, ABadLineStopsTheRunWithItsLineNumberAndStatus2) {
  const double start = now();
  EXPECT_EQ(run("wait 1\n\n# comment\ntap 1\nwait 5\n"), 2);
  EXPECT_NE(errors.str().find("script line 4"), std::string::npos) << errors.str();
  // The lines before ran; the ones after did not.
  EXPECT_NEAR(now() - start, 1.0, 1e-4);
}

TEST_F(ScriptRun, WaitRunsThatManyFramesAndQuitEndsTheGame) {
  const double start = now();
  const uint64_t frames = engine::Director::instance().frame_count();
  // The last line would give status 2 if it were parsed, so a result of 0 proves that reading
  // stops at quit.
  EXPECT_EQ(run("wait 0.5\nwait 0.25\nquit\nbogus line never read\n"), 0);
  EXPECT_TRUE(errors.str().empty()) << errors.str();
  // At 60 frames a second, 0.5 s is 30 frames and 0.25 s is 15; quit adds none to the 45.
  EXPECT_EQ(engine::Director::instance().frame_count() - frames, 45u);
  EXPECT_NEAR(now() - start, 0.75, 1e-4);
  EXPECT_TRUE(runtime->ended());
}

TEST_F(ScriptRun, TheEndOfTheInputEndsTheScriptWithoutEndingTheGame) {
  // There is neither a quit nor a closing newline here; an unfinished last line must still be
  // accepted.
  EXPECT_EQ(run("wait 0.1"), 0);
  EXPECT_FALSE(runtime->ended());
}

TEST_F(ScriptRun, DumpWritesOneJsonLineToStandardOutputOrAFile) {
  EXPECT_EQ(run("dump -\ndump " + data_dir + "scene.json\n"), 0);
  const std::string line = out.str();
  ASSERT_FALSE(line.empty());
  // The first newline being the last character proves there is exactly one line and that it is
  // terminated. The ASSERT above keeps size() - 1 from wrapping round on an empty string.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  // Searching backwards from position 0 can match at the very start alone, which makes this a
  // prefix test.
  EXPECT_EQ(line.rfind("{\"kind\":\"Scene\"", 0), 0u) << line.substr(0, 80);
  EXPECT_NE(line.find("\"kind\":\"MainMenu\""), std::string::npos);
  std::ifstream file(data_dir + "scene.json");
  // The extra parentheses round the first iterator stop the line from being read as a function
  // declaration.
  const std::string written((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
  EXPECT_EQ(written, line);
}

TEST_F(ScriptRun, AFileThatCannotBeWrittenIsReportedWithStatus1) {
  // Status 1 means a well-formed command could not be carried out, as distinct from 2 for a line
  // that does not parse.
  EXPECT_EQ(run("dump " + data_dir + "no/such/folder/scene.json\nwait 1\n"), 1);
  EXPECT_NE(errors.str().find("script line 1"), std::string::npos) << errors.str();
  EXPECT_EQ(run("screenshot " + data_dir + "no/such/folder/shot.png\n"), 1);
}

TEST_F(ScriptRun, ScreenshotWritesAPicture) {
  const std::string path = data_dir + "shot.png";
  EXPECT_EQ(run("wait 0.5\nscreenshot " + path + "\n"), 0) << errors.str();
  std::ifstream file(path, std::ios::binary);
  char magic[4] = {};
  file.read(magic, 4);
  // A PNG file opens with one non-ASCII byte followed by these three letters, hence the + 1. If
  // the file is missing, magic stays all zero and the comparison fails.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// Touches and keys reach the scene as the commands describe: tap is a press and a release one
// frame apart at one point; drag moves once a frame along the line; back is the back key.
TEST_F(ScriptRun, TapDragAndBackReachTheRunningScene) {
  struct Seen {
    std::vector<std::string> events;
  } seen;
  auto scene = engine::Scene::create();
  auto probe = engine::Node::create();
  scene->add_child(probe);
  auto touches = engine::TouchListener::create();
  // Stamps each touch with the frame it arrived in, so the comparison covers timing as well as
  // order. Coordinates are cut to whole numbers to keep the text simple.
  auto note = [&seen](const char* what, const engine::Touch& t) {
    seen.events.push_back(std::string(what) + " " + std::to_string(int(t.location.x)) + "," +
                          std::to_string(int(t.location.y)) + " @" +
                          std::to_string(engine::Director::instance().frame_count()));
  };
  touches->on_began = [&](const engine::Touch& t, engine::Node*) {
    note("began", t);
    return true;
  };
  touches->on_moved = [&](const engine::Touch& t, engine::Node*) { note("moved", t); };
  touches->on_ended = [&](const engine::Touch& t, engine::Node*) { note("ended", t); };
  engine::EventDispatcher::instance().add_listener(touches, probe.get());
  auto keys = engine::KeyListener::create();
  // Just the release is noted, without a frame number, so back shows up as the bare word at the
  // end of the list.
  keys->on_key_released = [&](engine::KeyCode k, engine::Node*) {
    seen.events.push_back(k == engine::KeyCode::Back ? "back" : "other");
  };
  engine::EventDispatcher::instance().add_listener(keys, probe.get());
  engine::Director::instance().replace_scene(scene, 0);
  // One frame runs after the switch and before the count is read, so the script's first event
  // falls on f + 1.
  runtime->frame();

  const uint64_t f = engine::Director::instance().frame_count();
  auto at = [f](uint64_t n) { return " @" + std::to_string(f + n); };
  EXPECT_EQ(run("tap 100 200\ndrag 0 0 30 60 0.05\nback\n"), 0) << errors.str();
  // The drag's 0.05 s is 3 frames, so each move covers a third of (30, 60), that is (10, 20). With
  // the press before and the release after, it takes frames f + 3 to f + 7.
  const std::vector<std::string> expected = {
      "began 100,200" + at(1), "ended 100,200" + at(2),
      "began 0,0" + at(3),     "moved 10,20" + at(4),
      "moved 20,40" + at(5),   "moved 30,60" + at(6),
      "ended 30,60" + at(7),   "back",
  };
  EXPECT_EQ(seen.events, expected);
}

// Key names are SDL's, in any case; each key is one frame.
TEST(ScriptLine, KeyTakesTheWindowSystemsKeyNames) {
  using engine::KeyCode;
  struct Case {
    const char* line;
    KeyCode key;
  };
  // Case is ignored in the key's name but not in the command word: "key RETURN" passes here and
  // "Key A" fails below. Escape maps to the engine's Back key.
  const Case cases[] = {
      {"key A", KeyCode::A},
      {"key z", KeyCode::Z},
      {"key Return", KeyCode::Return},
      {"key RETURN", KeyCode::Return},
      {"key backspace", KeyCode::Backspace},
      {"key Delete", KeyCode::Delete},
      {"key space", KeyCode::Space},
      {"key Escape", KeyCode::Back},
      {"key f11", KeyCode::F11},
      {"key q # the Q tile", KeyCode::Q},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = parse_script_line(c.line);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_TRUE(parsed.command);
    EXPECT_EQ(parsed.command->kind, Kind::Key);
    EXPECT_EQ(parsed.command->key, c.key);
  }
  // Keys with no place in the engine's set are refused too: F1 fails although F11 passes, and
  // Return has no alias Enter.
  for (const char* bad : {"key", "key A B", "key Enter", "key 1", "key Other", "key F1", "key ab",
                          "Key A", "key é"}) {
    SCOPED_TRACE(bad);
    const auto parsed = parse_script_line(bad);
    EXPECT_FALSE(parsed.error.empty());
    EXPECT_FALSE(parsed.command);
  }
}

TEST_F(ScriptRun, KeysReachTheRunningSceneOneFrameEach) {
  std::vector<std::string> seen;
  auto scene = engine::Scene::create();
  auto probe = engine::Node::create();
  scene->add_child(probe);
  auto keys = engine::KeyListener::create();
  auto note = [&seen](const char* what, engine::KeyCode k) {
    seen.push_back(std::string(what) + " " + std::string(engine::key_name(k)) + " @" +
                   std::to_string(engine::Director::instance().frame_count()));
  };
  // Both directions are recorded, so a key that sent a press and a release would add an extra
  // entry and fail the comparison.
  keys->on_key_pressed = [&](engine::KeyCode k, engine::Node*) { note("pressed", k); };
  keys->on_key_released = [&](engine::KeyCode k, engine::Node*) { note("released", k); };
  engine::EventDispatcher::instance().add_listener(keys, probe.get());
  engine::Director::instance().replace_scene(scene, 0);
  runtime->frame();

  const uint64_t f = engine::Director::instance().frame_count();
  auto at = [f](uint64_t n) { return " @" + std::to_string(f + n); };
  // F11 is the window's: the game hears nothing of it, and headless there is no window.
  EXPECT_EQ(run("key t\nkey Return\nkey F11\nkey escape\nkey BACKSPACE\n"), 0) << errors.str();
  // The gap at f + 3 is F11, which still uses up its frame. Escape arrives as a release, the other
  // keys as presses.
  const std::vector<std::string> expected = {"pressed T" + at(1), "pressed Return" + at(2),
                                             "released Escape" + at(4),
                                             "pressed Backspace" + at(5)};
  EXPECT_EQ(seen, expected);
}

}  // namespace
