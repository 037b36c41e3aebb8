// "Reduce motion" changes only the picture: the same seeded game, played by the same script with
// the option turned on and with it left off, ends with the same stored settings and records and
// the same last screen. Each run is a process of its own, as a seeded run repeats exactly only
// from a fresh start.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "executable_fixture.h"

namespace {

// Options, then a tap on the reduce-motion switch or on the bare panel beside it (as long a
// visit either way), then OK; design units of a 1280x720 frame.
std::string options_visit(bool reduced) {
  return std::string("wait 3\ntap 85 242\nwait 1\ntap ") + (reduced ? "480 172" : "700 172") +
         "\nwait 0.5\ntap 480 77\nwait 1\n";
}

struct ReducedMotionReplay : Executable {
  void SetUp() override {
    Executable::SetUp();
    game_data_dir = data_dir + "game/";
  }
  struct Ending {
    std::string settings;
    std::string screen;
  };
  Ending play(const std::string& script, int seed, bool reduced) {
    std::filesystem::remove_all(game_data_dir);
    std::filesystem::create_directories(game_data_dir);
    const std::string shot = data_dir + (reduced ? "still.png" : "moving.png");
    const Result r = run("--headless --seed " + std::to_string(seed) + " --script -",
                         options_visit(reduced) + script + "screenshot " + shot + "\nquit\n");
    EXPECT_EQ(r.status, 0) << errors();
    Ending e;
    // Every stored line but the option's own.
    std::istringstream lines(run("--print-settings").out);
    for (std::string line; std::getline(lines, line);)
      if (line.find("quiboftly_options_reduce_motion") == std::string::npos)
        e.settings += line + "\n";
      else
        EXPECT_EQ(line.find(reduced ? "true" : "false") != std::string::npos ||
                      line.find(reduced ? " 1" : " 0") != std::string::npos,
                  true)
            << line;
    std::ifstream in(shot, std::ios::binary);
    e.screen.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return e;
  }
};

TEST_F(ReducedMotionReplay, TheSameSeededGameEndsTheSameWithTheOptionOnAndOff) {
  struct Game {
    const char* name;
    int seed;
    std::string script;
    const char* record;
  };
  const Game games[] = {
      // Two words typed, a letter no tile shows (a shake), a shuffle, a letter taken back and a
      // clear, then the clock runs out.
      {"classic", 1,
       "tap 85 371\nwait 2\ntap 85 371\nwait 1.5\ntap 774 87\nwait 1\n"
       "key b\nkey a\nkey n\nkey d\nwait 0.3\nkey Return\nwait 1.5\n"
       "key c\nkey l\nkey o\nkey t\nkey h\nwait 0.3\nkey Return\nwait 1.5\n"
       "key x\nwait 0.5\nkey Space\nwait 0.5\nkey s\nkey t\nwait 0.2\nkey Backspace\n"
       "wait 0.3\nkey Delete\nwait 0.5\nwait 40\n",
       "quiboftly_classic_best_time"},
      // Medium: letters typed into the blanks (wrong ones flash, shake and cost time), the three
      // specials, a word passed, then the clock runs out.
      {"discover", 2,
       "tap 85 371\nwait 2\ntap 85 306\nwait 1.5\ntap 480 270\nwait 2.5\n"
       "key e\nkey a\nkey s\nkey t\nkey r\nwait 0.3\nkey Return\nwait 2\n"
       "tap 316 61\nwait 0.3\ntap 381 61\nwait 0.5\ntap 447 61\nwait 1.5\n"
       "key o\nkey i\nkey n\nwait 0.3\nkey Return\nwait 2\nkey Delete\nwait 0.5\nwait 90\n",
       "quiboftly_discover_best_time_medium"},
  };
  for (const Game& g : games) {
    SCOPED_TRACE(g.name);
    const Ending moving = play(g.script, g.seed, false);
    const Ending still = play(g.script, g.seed, true);
    // The game was played to its end: its time is on record.
    EXPECT_NE(moving.settings.find(g.record), std::string::npos) << moving.settings;
    EXPECT_EQ(still.settings, moving.settings);
    EXPECT_FALSE(moving.screen.empty());
    EXPECT_TRUE(still.screen == moving.screen) << "the last screens differ";
  }
}

}  // namespace
