// Once the game is over the Discover board acts no more: a press that began before the end and
// ends after it spends nothing, awards nothing, stores nothing and shows no popup.
#include <string>
#include <vector>

#include "support/discover_play_fixture.h"

namespace {

namespace tags = discover::tags;

class DiscoverGameOver : public DiscoverPlayFixture {
 protected:
  struct Counts {
    int time, hint, pass;
    bool operator==(const Counts&) const = default;
  };
  Counts stored() {
    const discover::SpecialKeys* keys = discover::special_keys_for("easy");
    return {store().get_int(keys->time), store().get_int(keys->hint), store().get_int(keys->pass)};
  }
  Counts held() {
    return {g().int_hm_special_amount_time, g().int_hm_special_amount_hint,
            g().int_hm_special_amount_pass};
  }
  Counts on_labels() {
    return {std::stoi(board->specials().label_time_count->string()),
            std::stoi(board->specials().label_hint_count->string()),
            std::stoi(board->specials().label_pass_count->string())};
  }
};

TEST_F(DiscoverGameOver, APressAcrossTheEndOfTheClockDoesNothing) {
  struct Button {
    const char* name;
    int tag;
    // Letters placed first (the word is b???, its B locked).
    const char* letters;
    // Other words accepted before, so that this one would bring a special.
    int other_words_before;
  };
  const Button buttons[] = {{"+Time", tags::kTime, "", 0},
                            {"Hint", tags::kHint, "", 0},
                            {"Pass", tags::kPass, "", 0},
                            {"Submit, the hidden word", tags::kSubmit, "EAD", 0},
                            {"Submit, another word", tags::kSubmit, "EAN", 1},
                            {"Submit, not a word", tags::kSubmit, "EDA", 0}};
  for (const Button& b : buttons) {
    int released_after_end = 0, released_before_end = 0;
    // The press begins 4 hundredths before the end (the clock runs out in the third frame) and
    // is let go 1 to 4 frames later: twice in play, then at and after the end.
    for (int frames = 1; frames <= 4; ++frames) {
      SCOPED_TRACE(std::string(b.name) + ", released after " + std::to_string(frames) +
                   " frames");
      Game game;
      game.time = game.hint = game.pass = 2;
      play(game);
      spell(b.letters);
      g().int_dc_wrong_word_count = b.other_words_before;
      const Counts counts = stored();
      const int words = g().int_hm_key_list_words_played;
      const int position = s().supply.int_population_position;
      running_round().time_remaining = 4;
      const engine::Vec2 at = button(b.tag)->position();
      began(at);
      for (int f = 0; f < frames; ++f) wait(1.0 / 60);
      const bool over = running_round().game_over;
      engine::Label* mark = newest_popup_mark();
      const int score = running_round().current_score;
      const int word_count = running_round().word_count;
      ended(at);
      wait(0.6);
      if (!over) {
        ++released_before_end;
        // Still in play: the button acts as always.
        EXPECT_FALSE(popups_since(mark).empty());
        continue;
      }
      ++released_after_end;
      EXPECT_EQ(popups_since(mark), std::vector<Popup>{}) << "no popup over GAME OVER";
      EXPECT_EQ(stored(), counts) << "no stored count changes";
      EXPECT_EQ(held(), counts);
      EXPECT_EQ(on_labels(), counts);
      EXPECT_EQ(g().int_hm_key_list_words_played, words) << "no word is taken";
      EXPECT_EQ(s().supply.int_population_position, position) << "the word stays";
      EXPECT_EQ(running_round().current_score, score);
      EXPECT_EQ(running_round().word_count, word_count);
      EXPECT_FALSE(s().placeholders_being_cleared);
    }
    SCOPED_TRACE(b.name);
    EXPECT_GT(released_before_end, 0);
    EXPECT_GT(released_after_end, 0);
  }
}

// The game knows on its own that it is over: every operation is refused, with nothing to show.
TEST_F(DiscoverGameOver, TheGameRefusesEveryOperationOnceOver) {
  Game game;
  game.time = game.hint = game.pass = 2;
  play(game);
  running_round().game_over = true;
  struct NoWords : discover::WordLookup {
    bool is_word(std::string_view) const override { return true; }
  } every_word;
  for (const discover::Outcome& out :
       {g().submit("bead", "bead", every_word), g().submit("bean", "bead", every_word),
        g().use_time(), g().use_hint(3), g().use_pass(true, "bead"),
        g().award_random_special(1), g().award_time_bonus()}) {
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(out.verdict, discover::Verdict::Ignored);
    EXPECT_TRUE(out.effects.empty());
  }
  EXPECT_EQ(held(), (Counts{2, 2, 2}));
  EXPECT_EQ(g().int_hm_key_list_words_played, 0);
}

}  // namespace
