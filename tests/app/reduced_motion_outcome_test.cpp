// "Reduce motion" changes only the picture: the same seeded game, played by the same script with
// the option on and off, ends with the same settings, the same history and the same screen. (A
// pinned Discover game is compared in tests/discover: two seeded Discover runs in one process
// do not search alike.)
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/settings_keys.h"
#include "engine/backend/png_pixels.h"
#include "engine/settings_store.h"
#include "history/game_history.h"
#include "shell/script_runner.h"
#include "support/game_fixture.h"

namespace {

struct Outcome {
  std::map<std::string, engine::SettingsStore::Value> settings;
  std::vector<history::GameRecord> games;
  // The last picture: tiles at rest may be listed in another order in the scene graph (their
  // depth is reset at other moments), but the screen shows the same.
  std::vector<uint8_t> screen;
};

class ReducedMotionOutcome : public GameFixture {
 protected:
  Outcome play(const std::string& script, uint32_t seed, bool reduced) {
    runtime.reset();
    std::error_code ignored;
    if (!data_dir.empty()) std::filesystem::remove_all(data_dir, ignored);
    data_dir.clear();
    start({1280, 720}, seed);
    engine::SettingsStore::instance().set_bool(common::keys::options_reduce_motion, reduced);
    const std::string shot = data_dir + "/end.png";
    std::istringstream in(script + "screenshot " + shot + "\n");
    std::ostringstream out, errors;
    EXPECT_EQ(shell::run_script(in, *runtime, out, errors), 0) << errors.str();
    Outcome o;
    o.settings = engine::SettingsStore::instance().entries();
    o.settings.erase(common::keys::options_reduce_motion);
    o.games = history::GameHistory::instance().games();
    if (auto pixels = engine::read_png_pixels(shot)) o.screen = pixels->rgba;
    return o;
  }
};

TEST_F(ReducedMotionOutcome, TheSameSeededClassicGameEndsTheSameWithTheOptionOnAndOff) {
  // Two words typed; a letter no tile shows (the word area shakes), a shuffle, a letter taken
  // back and a clear; then the clock runs out and the game-over menu shows.
  const std::string script =
      "wait 3\ntap 85 371\nwait 2\ntap 85 371\nwait 1.5\ntap 774 87\nwait 1\n"
      "key b\nkey a\nkey n\nkey d\nwait 0.3\nkey Return\nwait 1.5\n"
      "key c\nkey l\nkey o\nkey t\nkey h\nwait 0.3\nkey Return\nwait 1.5\n"
      "key x\nwait 0.5\nkey Space\nwait 0.5\nkey s\nkey t\nwait 0.2\nkey Backspace\n"
      "wait 0.3\nkey Delete\nwait 0.5\nwait 40\n";
  const Outcome moving = play(script, 1, false);
  const Outcome still = play(script, 1, true);
  ASSERT_EQ(moving.games.size(), 1u) << "the game has ended and is in the history";
  EXPECT_GT(moving.games[0].words, 0);
  EXPECT_EQ(still.games, moving.games);
  EXPECT_EQ(still.settings, moving.settings);
  EXPECT_FALSE(moving.screen.empty());
  EXPECT_TRUE(still.screen == moving.screen) << "the last pictures differ";
}

}  // namespace
