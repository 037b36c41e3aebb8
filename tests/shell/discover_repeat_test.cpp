// A seeded headless Discover game repeats exactly, the word-population worker included: the same
// script and seed give the same hidden words, screens and dumps on every run.
#include <string>

#include "executable_fixture.h"

namespace {

// Main menu, new game, Discover, a difficulty at (x, y); dumps while the words are found, the
// rack and the placeholders drop in, and the clock runs.
std::string discover_script(int x, int y) {
  return "wait 3\ntap 85 371\nwait 1.5\ntap 85 306\nwait 1.5\ntap " + std::to_string(x) + " " +
         std::to_string(y) +
         "\ndump -\nwait 0.2\ndump -\nwait 0.4\ndump -\nwait 2.5\ndump -\nwait 2\ndump -\nquit\n";
}

struct DiscoverRepeat : Executable {
  Result play(int seed, int x, int y) {
    std::filesystem::remove_all(game_data_dir);
    std::filesystem::create_directories(game_data_dir);
    return run("--headless --seed " + std::to_string(seed) + " --script -", discover_script(x, y));
  }
  void SetUp() override {
    Executable::SetUp();
    game_data_dir = data_dir + "game/";
  }
};

TEST_F(DiscoverRepeat, TheSameSeedGivesTheSameGameAndAnotherSeedAnother) {
  struct Case {
    const char* difficulty;
    int x, y;
  };
  // The difficulty buttons on a 1280x720 frame (design 960x540).
  const Case cases[] = {{"easy", 480, 321}, {"hard", 480, 219}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    const Result first = play(3, c.x, c.y);
    ASSERT_EQ(first.status, 0) << errors();
    // The game got going: the hidden word shows locked letters.
    EXPECT_NE(first.out.find("_locked.png"), std::string::npos);
    for (int again = 0; again < 2; ++again) {
      const Result next = play(3, c.x, c.y);
      ASSERT_EQ(next.status, 0) << errors();
      EXPECT_EQ(next.out, first.out) << "run " << again + 2 << " differs";
    }
    EXPECT_NE(play(4, c.x, c.y).out, first.out);
  }
}

}  // namespace
