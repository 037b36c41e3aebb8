// How a game ends in the shared overlay, for both modes: the ending closes a menu that is open,
// an untimed game keeps every record as it was, and the game-over menu tells whether the records
// it beat were saved.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classic/classic_overlay.h"
#include "common/game_overlay.h"
#include "common/settings_keys.h"
#include "discover/discover_overlay.h"
#include "engine/polygon_node.h"
#include "support/board_fixture_helpers.h"

namespace {

enum class Mode { Classic, Discover };

class GameOverlayEnding : public TouchFixture {
 protected:
  void TearDown() override {
    store().allow_saves();
    store().set_kept_later(false);
    GameFixture::TearDown();
  }

  // A scene with only the mode's overlay, the game started. Settings written by `before` are what
  // the overlay reads.
  common::GameOverlay* play(Mode mode, const std::function<void()>& before = {}) {
    start();
    if (before) before();
    auto scene = engine::Scene::create();
    std::shared_ptr<common::GameOverlay> layer;
    if (mode == Mode::Classic) {
      layer = engine::create_layer<classic::ClassicOverlay>();
    } else {
      layer = engine::create_layer<discover::DiscoverOverlay>();
    }
    overlay = layer.get();
    scene->add_child(layer, 2, 1000);
    show(scene);
    if (mode == Mode::Classic) {
      press(overlay->get_child_by_tag(common::OverlayButtons::kButtonPlayTag)->position());
    } else {
      dynamic_cast<discover::DiscoverOverlay*>(overlay)->start_game("medium");
    }
    step(0.1f);
    EXPECT_TRUE(overlay->round().game_has_started);
    return overlay;
  }
  static std::vector<const char*> record_keys(Mode mode) {
    namespace k = common::keys;
    if (mode == Mode::Classic)
      return {k::classic_high_score, k::classic_best_time, k::classic_most_words};
    return {k::discover_high_score_medium, k::discover_best_time_medium,
            k::discover_most_words_medium};
  }
  int panels() const {
    int n = 0;
    for (engine::Node* child : overlay->children())
      n += dynamic_cast<engine::PolygonNode*>(child) != nullptr;
    return n;
  }
  bool shown(const std::string& text) const { return !labels_in(overlay, text).empty(); }
  engine::Vec2 button(int tag) const { return overlay->get_child_by_tag(tag)->position(); }
  bool parked(int tag) const {
    const common::OverlayState& v = overlay->overlay_state();
    return button(tag) == engine::Vec2{v.origin.x - 1000, v.origin.y - 1000};
  }

  common::GameOverlay* overlay = nullptr;
};

const Mode kModes[] = {Mode::Classic, Mode::Discover};
const char* name(Mode mode) { return mode == Mode::Classic ? "Classic" : "Discover"; }

TEST_F(GameOverlayEnding, AnEndingWhileThePauseMenuShowsClosesItFirst) {
  for (Mode mode : kModes) {
    for (bool asked : {false, true}) {
      SCOPED_TRACE(std::string(name(mode)) + (asked ? ", Give Up asked" : ""));
      play(mode);
      overlay->pause_game();
      ASSERT_TRUE(shown("GAME PAUSED"));
      if (asked) {
        press(button(common::OverlayButtons::kButtonGiveUpTag));
        ASSERT_TRUE(shown("Give up this game?"));
      }
      // Discover ends this way after five racks without a hidden word, during a soft restart.
      overlay->game_over();
      EXPECT_FALSE(shown("GAME PAUSED"));
      EXPECT_FALSE(shown("Give up this game?"));
      EXPECT_FALSE(shown("Current score: 0"));
      EXPECT_TRUE(shown("GAME OVER"));
      EXPECT_EQ(panels(), 1) << "one panel, the game-over menu's";
      EXPECT_TRUE(parked(common::OverlayButtons::kButtonResumeTag));
      EXPECT_TRUE(parked(common::OverlayButtons::kButtonGiveUpTag));
      EXPECT_TRUE(parked(common::OverlayButtons::kButtonKeepPlayingTag));
      EXPECT_TRUE(overlay->overlay_state().menu_is_showing);
      // Resume stood where play again stands: one tap must not resume and then play again.
      press(button(common::OverlayButtons::kButtonPlayAgainTag));
      EXPECT_TRUE(overlay->overlay_state().restart_requested);
      EXPECT_FALSE(overlay->is_scheduled("run_game_timer")) << "the clock stays stopped";
    }
  }
}

TEST_F(GameOverlayEnding, AnUntimedGameEndsWithoutTouchingTheRecords) {
  for (Mode mode : kModes) {
    SCOPED_TRACE(name(mode));
    play(mode, [this] { store().set_bool(common::keys::options_disable_timer, true); });
    overlay->counters().add_score(500);
    overlay->counters().add_to_word_count(2);
    step(0.5f);
    ASSERT_GT(overlay->round().total_time_played, 0);
    const int flushes = store().flush_count();
    overlay->game_over();
    EXPECT_TRUE(shown("GAME OVER"));
    EXPECT_TRUE(shown("Score: 500"));
    EXPECT_FALSE(shown("New records!"));
    EXPECT_FALSE(overlay->overlay_state().new_records);
    for (const char* key : record_keys(mode)) EXPECT_FALSE(store().has_key(key)) << key;
    EXPECT_EQ(store().flush_count(), flushes);
  }
}

TEST_F(GameOverlayEnding, TheGameOverMenuSaysWhetherTheRecordsItBeatWereSaved) {
  struct Case {
    const char* name;
    bool saves_work;
    bool says_new_records;
  };
  const Case cases[] = {{"saved", true, true}, {"the save fails", false, false}};
  int score = 500;
  for (Mode mode : kModes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name(mode)) + ", " + c.name);
      play(mode);
      // Higher each time, so there is a record to save whatever an earlier game left.
      overlay->counters().add_score(score += 100);
      step(0.2f);
      if (!c.saves_work) store().forbid_saves();
      overlay->game_over();
      EXPECT_EQ(shown("New records!"), c.says_new_records);
      EXPECT_EQ(shown("Records could not be saved!"), !c.says_new_records);
      store().allow_saves();
    }
  }
}

// The menu shows at once, its line about the records only when the save has an outcome (a slow
// disk, the browser's storage answering later); a failed save that a later try keeps says so.
TEST_F(GameOverlayEnding, TheGameOverMenuShowsAtOnceAndItsSaveLineWhenTheSaveIsDone) {
  int score = 900;
  for (Mode mode : kModes) {
    SCOPED_TRACE(name(mode));
    play(mode);
    overlay->counters().add_score(score += 100);
    step(0.2f);
    store().set_kept_later(true);
    overlay->game_over();
    EXPECT_TRUE(shown("GAME OVER"));
    step(0.5f);
    EXPECT_FALSE(shown("New records!"));
    EXPECT_FALSE(shown("Records could not be saved!"));
    store().storage_kept(store().flush_count(), false);
    step(0.5f);
    EXPECT_TRUE(shown("Records could not be saved!"));
    store().storage_kept(store().flush_count(), true);
    step(0.5f);
    EXPECT_TRUE(shown("New records!"));
    EXPECT_FALSE(shown("Records could not be saved!"));
    store().set_kept_later(false);
  }
}

}  // namespace
