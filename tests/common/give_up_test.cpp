// Giving up, in both modes, through the game's own touch and key paths (headless scripts): Give Up
// asks "Give up this game?"; Keep Playing, Return on the first focus, Escape and the back key keep
// the game, the clock stopped all the while; Give Up pressed again ends it as given up: kept in the
// history as such, no record compared, its words shown as the game-over review shows them, and the
// way out to the title as before.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "classic/classic.h"
#include "classic/classic_state.h"
#include "common/game_overlay.h"
#include "common/settings_keys.h"
#include "common/word_review.h"
#include "dictionary/missed_words.h"
#include "discover/discover.h"
#include "discover/discover_state.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "history/game_history.h"
#include "shell/script_runner.h"
#include "support/discover_running.h"
#include "support/game_fixture.h"
#include "support/running_overlay.h"

namespace {

using common::OverlayButtons;
using common::ReviewEntry;

enum class Mode { Classic, Discover };
const Mode kModes[] = {Mode::Classic, Mode::Discover};
const char* name(Mode mode) { return mode == Mode::Classic ? "Classic" : "Discover"; }

// Every helper looks up the running overlay anew on each call, so it stays valid after
// play_and_pause resets the runtime and starts another game. A test calls play_and_pause first and
// then finds a paused game with one word counted, the word itself in `played`, and a log that
// begins at the pause.
class GiveUp : public GameFixture {
 protected:
  // The sink's lambda captures this fixture and appends to its log_lines, so it is detached first:
  // a line logged later would reach a destroyed object.
  void TearDown() override {
    engine::set_log_sink(nullptr);
    GameFixture::TearDown();
  }

  // Each call parses a new script, but the runtime carries on, so the game continues where the
  // last call left it. A failed assertion here returns from run alone; the calling test goes on.
  void run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, errors;
    ASSERT_EQ(shell::run_script(in, *runtime, out, errors), 0) << errors.str();
  }
  engine::Node* button(int tag) const { return running_overlay()->get_child_by_tag(tag); }
  // The position is read when the text is built, not when the script runs. The button must already
  // be in place: a line built for a button that an earlier step of the same script brings in would
  // tap its old spot.
  std::string tap_line(int tag) const {
    const engine::Vec2 p = button(tag)->position();
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 0.3\n";
  }
  // Buttons stay children of the overlay when a menu doesn't offer them, so their place tells, not
  // their presence. With the origin at (0, 0) the parked spot is (-1000, -1000), compared exactly.
  bool parked(int tag) const {
    const common::OverlayState& v = running_overlay_state();
    return button(tag)->position() == engine::Vec2{v.origin.x - 1000, v.origin.y - 1000};
  }
  // A label that exists but is hidden, such as the menu's title under the review, counts as not
  // shown. With several labels of the same text, one visible label is enough.
  bool shown(const std::string& text) const {
    for (engine::Label* l : labels_in(running_overlay(), text))
      if (l->is_visible()) return true;
    return false;
  }
  // Looks at direct children only, and the whole text must match: "Score: 5" doesn't find "Score:
  // 50".
  static std::vector<engine::Label*> labels_in(engine::Node* node, const std::string& text) {
    std::vector<engine::Label*> out;
    for (engine::Node* child : node->children())
      if (auto* l = dynamic_cast<engine::Label*>(child); l && l->string() == text) out.push_back(l);
    return out;
  }
  common::WordReview* review() const {
    return dynamic_cast<common::WordReview*>(
        running_overlay()->get_child_by_tag(common::OverlayReview::kWordReviewTag));
  }
  // Flattens the entries so that a whole list can be compared at once: a heading becomes
  // "heading:Words you played", a word with its mark "stone +250".
  static std::vector<std::string> lines(const std::vector<ReviewEntry>& entries) {
    std::vector<std::string> out;
    for (const ReviewEntry& e : entries)
      out.push_back(e.kind == ReviewEntry::Kind::Heading ? "heading:" + e.word
                                                         : e.word + " " + e.mark);
    return out;
  }
  // Waits for the store's saves before reading, so that a count taken right after a game ends
  // doesn't depend on how fast they finish.
  std::vector<history::GameRecord> games() {
    engine::SettingsStore::instance().wait_for_saves();
    return history::GameHistory::instance().games();
  }
  // Discover's keys are the medium ones because play_and_pause plays that level.
  static std::vector<const char*> record_keys(Mode mode) {
    namespace k = common::keys;
    if (mode == Mode::Classic)
      return {k::classic_high_score, k::classic_best_time, k::classic_most_words};
    return {k::discover_high_score_medium, k::discover_best_time_medium,
            k::discover_most_words_medium};
  }
  // Presses Left until the menu's focus is on `tag`.
  void focus_by_keys(int tag) {
    // Presses nothing if the focus is already there. The limit of four presses turns a button that
    // can't be reached into a failure below instead of an endless loop.
    for (int i = 0; i < 4 && running_overlay()->menus().focus.focused() != button(tag); ++i)
      run("key Left\n");
    ASSERT_EQ(running_overlay()->menus().focus.focused(), button(tag));
  }

  // A fresh player plays one word (Classic: a word of the rack, typed; Discover medium: the first
  // hidden word, solved), then pauses with the back key.
  void play_and_pause(Mode mode) {
    // The tests call this once per pass of their loops and then expect no kept game, or exactly
    // one, and no record keys. Anything left from the pass before would break those counts.
    data_dir.clear();
    runtime.reset();
    start({1280, 720}, mode == Mode::Classic ? 3 : 2);
    played.clear();
    if (mode == Mode::Classic) {
      // The taps are fixed points, so they depend on the frame size given to start.
      run("wait 3\ntap 85 371\nwait 2\ntap 85 371\nwait 1.5\n");
      // This has to be a second script: tap_line looks up the Play button in the overlay, which
      // must be running before the text can be built.
      run(tap_line(OverlayButtons::kButtonPlayTag) + "wait 1\n");
      auto* board =
          dynamic_cast<classic::Classic*>(scene()->get_child_by_tag(classic::classic_tags::kScene));
      ASSERT_NE(board, nullptr);
      // The word comes from the board's own candidates and its current letters, so the test holds
      // for whatever rack was dealt. A rack that yields no word stops the set-up here.
      const auto words = dictionary::missed_words(board->state().hint_candidates,
                                                  board->game().rack_letters(), {}, 4, 1);
      ASSERT_EQ(words.size(), 1u);
      played = words[0];
      std::string typed;
      for (char c : played) typed += std::string("key ") + c + "\n";
      run(typed + "key Return\nwait 1\n");
    } else {
      run("wait 3\ntap 85 371\nwait 2\ntap 85 306\nwait 1.5\ntap 480 270\nwait 2.5\n");
      ASSERT_NE(running_discover_board(), nullptr);
      // Copied before the word is solved, since afterwards the state holds the next hidden word.
      played = discover::current_hidden_word(running_discover_state());
      ASSERT_FALSE(played.empty());
      const auto& s = running_discover_state();
      std::string typed;
      // Only the letters still hidden are typed: for "stone" with s and n revealed, the keys are
      // t, o and e.
      for (std::size_t i = 0; i < played.size(); ++i)
        if (!s.bool_hm_word_letter_revealed[i]) typed += std::string("key ") + played[i] + "\n";
      run(typed + "key Return\nwait 2.5\n");
      // The word that replaced the solved one. It is never played, so the review must list it as
      // missed.
      on_board = discover::current_hidden_word(running_discover_state());
      ASSERT_NE(on_board, played);
    }
    ASSERT_EQ(running_round().word_count, 1);
    run("back\nwait 0.5\n");
    ASSERT_TRUE(shown("GAME PAUSED"));
    // On a later pass the sink of the pass before is still attached during the set-up, so its
    // lines are dropped here. What the tests compare is then only what was logged after the pause.
    log_lines.clear();
    engine::set_log_sink([this](std::string_view line) { log_lines.emplace_back(line); });
  }

  // The same Give Up button serves the pause menu and the question, so it alone can't tell them
  // apart; the parked Resume and Words buttons do.
  void expect_question() {
    EXPECT_TRUE(shown("Give up this game?"));
    EXPECT_FALSE(shown("GAME PAUSED"));
    EXPECT_FALSE(parked(OverlayButtons::kButtonGiveUpTag));
    EXPECT_FALSE(parked(OverlayButtons::kButtonKeepPlayingTag));
    EXPECT_TRUE(parked(OverlayButtons::kButtonResumeTag));
    EXPECT_TRUE(parked(OverlayButtons::kButtonWordsTag));
    EXPECT_FALSE(running_round().game_over);
  }

  // `on_board` is set in Discover only and is read only there.
  std::string played, on_board;
  std::vector<std::string> log_lines;
};

TEST_F(GiveUp, EveryWayOfKeepingPlayingLeadsBackToThePauseMenuWithTheClockStopped) {
  struct Way {
    const char* name;
    std::function<void()> answer;
  };
  const Way ways[] = {
      {"touch: Keep Playing", [this] { run(tap_line(OverlayButtons::kButtonKeepPlayingTag)); }},
      {"Return on the first focus", [this] { run("key Return\nwait 0.3\n"); }},
      {"Space on the first focus", [this] { run("key Space\nwait 0.3\n"); }},
      {"Escape", [this] { run("key Escape\nwait 0.3\n"); }},
      {"the back key", [this] { run("back\nwait 0.3\n"); }},
  };
  for (Mode mode : kModes) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(name(mode)) + ", " + way.name);
      play_and_pause(mode);
      // Read while paused and compared after the question, after the answer and after Resume.
      const int left = running_round().time_remaining;
      run(tap_line(OverlayButtons::kButtonGiveUpTag));
      expect_question();
      EXPECT_EQ(running_overlay()->menus().focus.focused(),
                button(OverlayButtons::kButtonKeepPlayingTag))
          << "the safe answer has the focus";
      // No review from the question.
      run("key W\nwait 2\n");
      EXPECT_EQ(review(), nullptr);
      EXPECT_EQ(running_round().time_remaining, left) << "the clock stays stopped";

      way.answer();
      EXPECT_TRUE(shown("GAME PAUSED"));
      EXPECT_FALSE(shown("Give up this game?"));
      EXPECT_TRUE(parked(OverlayButtons::kButtonKeepPlayingTag));
      EXPECT_FALSE(parked(OverlayButtons::kButtonResumeTag));
      EXPECT_TRUE(running_overlay_state().menu_is_showing);
      EXPECT_FALSE(running_round().game_over);
      EXPECT_FALSE(running_overlay_state().return_to_menu_requested);
      EXPECT_EQ(running_round().time_remaining, left);
      EXPECT_TRUE(games().empty());
      EXPECT_FALSE(engine::Director::instance().in_transition());

      // The pause menu works as ever: Resume plays on.
      run(tap_line(OverlayButtons::kButtonResumeTag) + "wait 0.5\n");
      EXPECT_FALSE(running_overlay_state().menu_is_showing);
      // Shows that the equal values above came from a stopped clock and not from a counter that
      // never moves.
      EXPECT_LT(running_round().time_remaining, left);
    }
  }
}

// Both ways run in both modes, each on a fresh game. The records and the history are checked once
// after giving up and again after leaving, because either step could write them.
TEST_F(GiveUp, AGameGivenUpShowsItsWordsKeepsNoRecordAndIsKeptAsGivenUp) {
  struct Way {
    const char* name;
    std::function<void()> give_up, leave;
  };
  const Way ways[] = {
      {"touch",
       [this] {
         run(tap_line(OverlayButtons::kButtonGiveUpTag));
         expect_question();
         run(tap_line(OverlayButtons::kButtonGiveUpTag));
       },
       [this] { run(tap_line(OverlayButtons::kButtonMenuTag)); }},
      {"keys",
       [this] {
         focus_by_keys(OverlayButtons::kButtonGiveUpTag);
         run("key Return\nwait 0.3\n");
         expect_question();
         // The question puts the focus on Keep Playing, so it has to be moved again; a Return
         // pressed straight away would keep the game.
         focus_by_keys(OverlayButtons::kButtonGiveUpTag);
         run("key Return\nwait 0.3\n");
       },
       // The first Escape closes the review onto the menu, the second leaves.
       [this] {
         // The wait comes first because the menu of an ended game doesn't take keys at once.
         run("wait 1\nkey Escape\nwait 0.3\n");
         EXPECT_EQ(review(), nullptr);
         EXPECT_TRUE(shown("GIVEN UP"));
         EXPECT_TRUE(shown("Score: " + std::to_string(running_round().current_score)));
         run("key Escape\nwait 0.3\n");
       }},
  };
  for (Mode mode : kModes) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(name(mode)) + ", " + way.name);
      play_and_pause(mode);
      const int score = running_round().current_score;
      ASSERT_GT(score, 0);
      way.give_up();

      EXPECT_TRUE(running_round().game_over);
      EXPECT_TRUE(running_overlay_state().menu_is_showing);
      EXPECT_FALSE(running_overlay_state().return_to_menu_requested);
      EXPECT_FALSE(engine::Director::instance().in_transition()) << "no way out yet";
      // Nothing may be logged between the pause and this point, so the exact comparison after
      // leaving sees the lines of the way out alone.
      EXPECT_TRUE(log_lines.empty());
      for (int tag : {OverlayButtons::kButtonMenuTag, OverlayButtons::kButtonPlayAgainTag,
                      OverlayButtons::kButtonWordsTag})
        EXPECT_FALSE(parked(tag)) << tag;
      for (int tag : {OverlayButtons::kButtonGiveUpTag, OverlayButtons::kButtonResumeTag,
                      OverlayButtons::kButtonKeepPlayingTag})
        EXPECT_TRUE(parked(tag)) << tag;

      // Its words, as the game-over review lists them: what was played, then what was missed.
      ASSERT_NE(review(), nullptr);
      const std::vector<std::string> shown_lines = lines(review()->entries());
      if (mode == Mode::Classic) {
        // Two headings, the played word and at least one missed word; with fewer, the loop over
        // the missed words would check nothing.
        ASSERT_GT(shown_lines.size(), 3u);
        EXPECT_EQ(shown_lines[0], "heading:Words you played");
        // Only one word was played, so its mark equals the whole score: a score of 250 gives
        // "+250".
        EXPECT_EQ(shown_lines[1], played + " +" + std::to_string(score));
        EXPECT_EQ(shown_lines[2], "heading:Words you missed");
        // The missed words are the last rack's, not the one played.
        auto* board = dynamic_cast<classic::Classic*>(
            scene()->get_child_by_tag(classic::classic_tags::kScene));
        ASSERT_NE(board, nullptr);
        const std::string rack = board->game().rack_letters();
        for (std::size_t i = 3; i < review()->entries().size(); ++i) {
          const std::string& w = review()->entries()[i].word;
          SCOPED_TRACE(w);
          EXPECT_NE(w, played);
          // Each letter used is taken out of the copy, so repeats count: "tool" fails on a rack
          // with a single o.
          std::string left = rack;
          for (char c : w) {
            const auto at = left.find(c);
            ASSERT_NE(at, std::string::npos);
            left.erase(at, 1);
          }
        }
      } else {
        EXPECT_EQ(shown_lines, (std::vector<std::string>{"heading:Hidden words", played + " found",
                                                         on_board + " missed"}));
      }


      // Kept in the history as given up; no record written.
      const auto kept = games();
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_TRUE(kept[0].gave_up);
      EXPECT_EQ(kept[0].score, score);
      EXPECT_EQ(kept[0].words, 1);
      EXPECT_EQ(kept[0].kind, mode == Mode::Classic ? "classic" : "medium");
      for (const char* key : record_keys(mode))
        EXPECT_FALSE(engine::SettingsStore::instance().has_key(key)) << key;

      // The board acts no more: a word typed now is laid nowhere, nothing is dealt.
      std::string typed;
      // The word that scored before is typed again; if the board still took input, the word count
      // or the score could change.
      for (char c : played) typed += std::string("key ") + c + "\n";
      run(typed + "key Return\nwait 2\n");
      EXPECT_EQ(running_round().word_count, 1);
      EXPECT_EQ(running_round().current_score, score);

      way.leave();
      if (mode == Mode::Classic) {
        // The way out keeps its trace lines; Escape's has only the second, as after GAME OVER.
        const std::vector<std::string> expected =
            std::string(way.name) == "touch"
                ? std::vector<std::string>{"go begin return to menu", "actual return to menu gogo"}
                : std::vector<std::string>{"menu is showing is true", "actual return to menu gogo"};
        EXPECT_EQ(log_lines, expected);
      }
      EXPECT_TRUE(engine::Director::instance().in_transition());
      // Lets the transition finish, so that the running scene is the one it leads to.
      run("wait 1.2\n");
      EXPECT_EQ(engine::Director::instance().running_scene()->children().front()->kind(),
                "MainMenu");
      EXPECT_EQ(games().size(), 1u) << "kept once";
      for (const char* key : record_keys(mode))
        EXPECT_FALSE(engine::SettingsStore::instance().has_key(key)) << key;
    }
  }
}

// The question comes up under the finger that pressed Give Up, its own Give Up where that finger
// is: the touch that asked answers nothing, in either mode.
TEST_F(GiveUp, TheTouchThatAsksAnswersNothing) {
  for (Mode mode : kModes) {
    SCOPED_TRACE(name(mode));
    play_and_pause(mode);
    const engine::Vec2 at = button(OverlayButtons::kButtonGiveUpTag)->position();
    // Each part of the touch gets its own frame, so whichever part opens the question, the rest of
    // the touch falls on it at the same point.
    engine::Director::instance().queue_touch_began(at);
    runtime->frame();
    engine::Director::instance().queue_touch_moved(at);
    runtime->frame();
    engine::Director::instance().queue_touch_ended(at);
    runtime->frame();
    run("wait 0.5\n");
    expect_question();
    // Without this the test would prove little: the finger must really have been over the
    // question's own Give Up.
    EXPECT_EQ(button(OverlayButtons::kButtonGiveUpTag)->position(), at);
    EXPECT_TRUE(games().empty());
    // A second press answers.
    run(tap_line(OverlayButtons::kButtonGiveUpTag));
    EXPECT_TRUE(running_round().game_over);
  }
}

}  // namespace
