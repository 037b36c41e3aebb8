// Keyboard play on the Discover board through the window's real key path: each key does what the
// tap it stands for does.
#include <functional>
#include <string>
#include <vector>

#include "support/discover_tiles_fixture.h"
#include "support/key_strokes.h"
#include "support/running_overlay.h"

namespace {

namespace tags = discover::tags;

// Tiles 0..3 show A, B, D, E; no Q, so the Q of "abqde" is locked and its blanks are 0, 1, 3, 4.
constexpr const char* kRack = "ABDEFGHIJKLMNOPR";

class DiscoverKeyboard : public DiscoverTilesFixture {
 protected:
  void type(const std::vector<SDL_Keycode>& keys) {
    for (SDL_Keycode k : keys) keys_.type(*runtime, k);
    settle();
  }
  // What a key could change, with the popups the overlay shows.
  struct Outcome {
    std::vector<int> slots;
    std::vector<int> positions;
    std::vector<std::string> popups;
    int played;
    bool operator==(const Outcome&) const = default;
  };
  Outcome outcome() {
    return {slots(), std::vector<int>(s().tile_position_hm.begin(), s().tile_position_hm.end()),
            popups(), s().int_played_tiles_hm};
  }
  KeyStrokes keys_;
};

TEST_F(DiscoverKeyboard, EachKeyDoesWhatItsTapDoes) {
  struct Case {
    const char* name;
    std::vector<SDL_Keycode> keys;
    std::function<void()> taps;
  };
  const Case cases[] = {
      {"letters fill the leftmost free blanks", {SDLK_a, SDLK_b, SDLK_d}, [this] { spell("ABD"); }},
      {"a letter no tile shows does nothing", {SDLK_z, SDLK_q}, [] {}},
      {"a letter whose tile is placed does nothing", {SDLK_a, SDLK_a}, [this] { spell("A"); }},
      {"backspace takes the tile of the rightmost filled blank home",
       {SDLK_a, SDLK_b, SDLK_d, SDLK_BACKSPACE},
       [this] {
         spell("ABD");
         tap_tile(2);
       }},
      {"backspace with nothing placed does nothing", {SDLK_BACKSPACE}, [] {}},
      {"delete clears",
       {SDLK_a, SDLK_b, SDLK_DELETE},
       [this] {
         spell("AB");
         press_button(tags::kClear);
       }},
      {"return submits a wrong word",
       {SDLK_b, SDLK_a, SDLK_d, SDLK_e, SDLK_RETURN},
       [this] {
         spell("BADE");
         press_button(tags::kSubmit);
       }},
      {"return submits the hidden word",
       {SDLK_a, SDLK_b, SDLK_d, SDLK_e, SDLK_RETURN},
       [this] {
         spell("ABDE");
         press_button(tags::kSubmit);
       }},
      {"space shuffles the rack",
       {SDLK_a, SDLK_SPACE},
       [this] {
         spell("A");
         press_button(tags::kShuffle);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(kRack, {"abqde", "fghij"});
    c.taps();
    const Outcome by_taps = outcome();
    play(kRack, {"abqde", "fghij"});
    type(c.keys);
    EXPECT_TRUE(outcome() == by_taps);
    EXPECT_EQ(slots(), by_taps.slots);
    EXPECT_EQ(popups(), by_taps.popups);
    expect_tiles_at_rest();
    if (HasFailure()) return;
  }
}

TEST_F(DiscoverKeyboard, ALetterWithEveryBlankFilledShakesItsTile) {
  play(kRack, {"abqde"});
  type({SDLK_a, SDLK_b, SDLK_d, SDLK_e});
  ASSERT_EQ(s().int_played_tiles_hm, s().int_hm_available_spaces);
  keys_.type(*runtime, SDLK_f);
  wait(0.1);
  EXPECT_NE(at(4), home(s().tile_position_hm[4])) << "it shakes";
  settle();
  EXPECT_FALSE(s().tile_played_hm[4]);
  expect_tiles_at_rest();
}

// A hint that locks a slot leaves the tile lying there; Backspace still takes it back, as the
// rightmost placed tile, like a tap on it does.
TEST_F(DiscoverKeyboard, BackspaceTakesBackATileOnASlotAHintLocked) {
  struct Case {
    const char* name;
    const char* letters;
    int locked_slot;
    std::vector<int> slots_after;
  };
  const Case cases[] = {
      {"the rightmost tile lies on the locked slot", "ABD", 3, {0, 1, -1, -1, -1}},
      {"the only tile lies on the locked slot", "A", 0, {-1, -1, -1, -1, -1}},
      {"a tile right of the locked one goes first", "ABD", 1, {0, 1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(kRack, {"abqde", "fghij"});
    spell(c.letters);
    // What Hint does to the slot it picks: locked, the tile stays.
    s().bool_hm_word_letter_revealed[c.locked_slot] = true;
    --s().int_hm_available_spaces;
    type({SDLK_BACKSPACE});
    EXPECT_EQ(slots(), c.slots_after);
    expect_tiles_at_rest();
  }
}

TEST_F(DiscoverKeyboard, KeysDoNothingWhileAMenuShows) {
  play(kRack, {"abqde"});
  type({SDLK_a});
  back_key();
  ASSERT_TRUE(overlay->touch_listener()->swallow_touches()) << "the pause menu shows";
  const Outcome before = outcome();
  // Not Space or Return: in a menu they press the focused button (Resume here).
  type({SDLK_b, SDLK_d, SDLK_BACKSPACE, SDLK_DELETE});
  EXPECT_TRUE(outcome() == before);
  EXPECT_EQ(slots(), (std::vector<int>{0, -1, -1, -1, -1}));
}

// Return and Space pressed just after the clock ran out were meant for the game: the game-over
// menu takes them only a second after it appeared.
TEST_F(DiscoverKeyboard, TheGameOverMenuTakesNoKeyInItsFirstSecond) {
  for (SDL_Keycode key : {SDLK_RETURN, SDLK_SPACE}) {
    SCOPED_TRACE(key == SDLK_RETURN ? "Return" : "Space");
    play(kRack, {"abqde"});
    engine::Scene* game = scene();
    running_round().time_remaining = 2;
    wait(3.0 / 60);
    ASSERT_TRUE(running_round().game_over);
    wait(0.05);
    keys_.type(*runtime, key);
    wait(0.6);
    EXPECT_FALSE(engine::Director::instance().in_transition());
    ASSERT_EQ(scene(), game);
    EXPECT_FALSE(running_overlay()->menus().word_review().showing());
    wait(0.4);
    keys_.type(*runtime, key);
    EXPECT_TRUE(engine::Director::instance().in_transition()) << "a second on, it plays again";
  }
}

}  // namespace
