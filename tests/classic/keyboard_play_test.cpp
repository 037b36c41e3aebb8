// Keyboard play, through the window's real key path: SDL key events, the window's event
// translator, the runtime and the engine's key listeners, on a Classic board and the title screen.
#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "support/classic_board_fixture.h"
#include "engine/audio.h"
#include "engine/touch.h"
#include "support/key_strokes.h"

namespace {

class KeyboardPlay : public ClassicBoardFixture {
 protected:
  void send(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { keys_.send(*runtime, sym, mod); }
  void type(SDL_Keycode sym) { keys_.type(*runtime, sym); }
  void type_all(const std::vector<SDL_Keycode>& keys) {
    for (SDL_Keycode k : keys) type(k);
    settle();
  }

  // Everything a key could change.
  struct Snapshot {
    std::vector<int> word;
    std::array<int, 16> slots;
    int words_played;
    int freeze, hint, trash;
    size_t popups;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    return {word_tiles(),
            game().tile_position,
            round().word_count,
            store().get_int(common::keys::classic_special_freeze_count),
            store().get_int(common::keys::classic_special_hint_count),
            store().get_int(common::keys::classic_special_trash_count),
            popups().size()};
  }
  std::string word_letters() {
    std::string w;
    for (int i : word_tiles()) w += game().tile_letter[i];
    return w;
  }

  KeyStrokes keys_;
};

// Two I's (tiles 1 and 7) and two E's (tiles 3 and 14); no Z.
constexpr const char* kRack = "TILEAQUIBNOFRWEX";

TEST_F(KeyboardPlay, ALetterNoFreeTileShowsIsRefusedAloudOnceAndShakesTheWordArea) {
  show_board({1280, 720}, With::PlayingOverlay,
             [this] { store().set_bool(common::keys::options_sound_effects, true); });
  set_rack(kRack);
  engine::Sprite* area = board->play_area();
  ASSERT_NE(area, nullptr);
  const engine::Vec2 middle = area->position();
  auto refusals = [] { return plays_of("sounds/invalid_word.ogg"); };
  engine::Audio::instance().clear_history();
  const Snapshot before = snapshot();
  struct Case {
    const char* name;
    SDL_Keycode key;
    int refusals_after;
  };
  const Case cases[] = {
      {"Z is on no tile", SDLK_z, 1},
      {"the one X goes to the word", SDLK_x, 1},
      {"no X is left", SDLK_x, 2},
      {"a second Z, a second refusal", SDLK_z, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    type(c.key);
    EXPECT_EQ(refusals(), c.refusals_after);
  }
  EXPECT_GT(area->number_of_running_actions(), 0u) << "the word area shakes";
  EXPECT_EQ(word_letters(), "X") << "a refused letter places nothing";
  settle();
  EXPECT_EQ(area->position(), middle) << "and comes back to rest";
  EXPECT_EQ(snapshot().slots, before.slots);
  EXPECT_EQ(snapshot().popups, before.popups) << "no popup: the sound and the shake say it";

  // While a trash replaces the rack no key acts, a refused one neither.
  press_button(classic_tags::kTrash);
  ASSERT_TRUE(s().bool_cl_trash_active);
  type(SDLK_z);
  EXPECT_EQ(refusals(), 3);
}

TEST_F(KeyboardPlay, EachKeyDoesWhatItsTapDoes) {
  struct Case {
    const char* name;
    std::vector<SDL_Keycode> keys;
    std::vector<int> word;  // tiles of the word afterwards, in word order
    int words_played;
    bool rack_rearranged;
  };
  const Case cases[] = {
      {"letters join the word in typing order",
       {SDLK_t, SDLK_i, SDLK_l, SDLK_e},
       {0, 1, 2, 3},
       0,
       false},
      {"a letter with no free tile does nothing", {SDLK_z}, {}, 0, false},
      {"a letter whose tiles are all in the word does nothing", {SDLK_t, SDLK_t}, {0}, 0, false},
      {"a second E takes the next free E", {SDLK_e, SDLK_e, SDLK_e}, {3, 14}, 0, false},
      {"backspace sends the last tile home",
       {SDLK_t, SDLK_i, SDLK_l, SDLK_BACKSPACE},
       {0, 1},
       0,
       false},
      {"backspace on an empty word does nothing", {SDLK_BACKSPACE}, {}, 0, false},
      {"backspace twice", {SDLK_b, SDLK_a, SDLK_BACKSPACE, SDLK_BACKSPACE}, {}, 0, false},
      {"return submits the word", {SDLK_t, SDLK_i, SDLK_l, SDLK_e, SDLK_RETURN}, {}, 1, false},
      {"keypad enter submits too", {SDLK_t, SDLK_i, SDLK_l, SDLK_e, SDLK_KP_ENTER}, {}, 1, false},
      {"return on a short word is refused as the button refuses it",
       {SDLK_t, SDLK_i, SDLK_RETURN},
       {0, 1},
       0,
       false},
      {"delete clears", {SDLK_t, SDLK_i, SDLK_DELETE}, {}, 0, false},
      {"space shuffles the rack and keeps the word", {SDLK_t, SDLK_SPACE}, {0}, 0, true},
      {"keys of no use do nothing", {SDLK_TAB, SDLK_F1, SDLK_1}, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_board({1280, 720}, With::PlayingOverlay);
    set_rack(kRack);
    const Snapshot before = snapshot();
    type_all(c.keys);
    EXPECT_EQ(word_tiles(), c.word);
    EXPECT_EQ(round().word_count, c.words_played);
    // The word's tiles keep their reserved slots; only a shuffle moves the others.
    EXPECT_EQ(game().tile_position != before.slots, c.rack_rearranged);
    // No key spends a special.
    const Snapshot after = snapshot();
    EXPECT_EQ(after.freeze, before.freeze);
    EXPECT_EQ(after.hint, before.hint);
    EXPECT_EQ(after.trash, before.trash);
    // Tiles out of the word are at home again, word tiles in their word slots.
    for (int i = 0; i < 16; ++i) {
      if (game().tile_played[i]) continue;
      EXPECT_EQ(tile_at(i), home(game().tile_position[i])) << "tile " << i;
    }
    for (int i = 0; i < game().int_played_tiles; ++i)
      EXPECT_EQ(tile_at(word_tiles()[i]), s().tile_away_coordinates[i]) << "word tile " << i;
    expect_rack_consistent();
  }
}

TEST_F(KeyboardPlay, ALetterTakesTheLeftmostFreeTileInRackOrder) {
  show_board({1280, 720}, With::PlayingOverlay);
  set_rack(kRack);
  // The E of tile 14 moves to the rack's first slot, left of the E of tile 3.
  const int first = in_slot(1);
  std::swap(game().tile_position[first], game().tile_position[14]);
  board->tiles().move_unplayed_tiles_to_home_coordinates(kNoTileTag);
  settle();
  type_all({SDLK_e});
  EXPECT_EQ(word_tiles(), std::vector<int>{14});
  type_all({SDLK_e});
  EXPECT_EQ(word_tiles(), (std::vector<int>{14, 3}));
}

TEST_F(KeyboardPlay, AKeyPlaysTheTapsSoundAndAnAcceptedWordScores) {
  show_board({1280, 720}, With::PlayingOverlay);
  set_rack(kRack);
  engine::Audio::instance().clear_history();
  type_all({SDLK_t, SDLK_i, SDLK_l, SDLK_e});
  int taps = 0;
  for (const auto& play : engine::Audio::instance().played())
    taps += play.file == "sounds/tile_action2.ogg";
  EXPECT_EQ(taps, board->sound_effects_enabled ? 4 : 0);
  type_all({SDLK_RETURN});
  EXPECT_EQ(newest_popup(), "Tile +160");
}

// A fast typist's keys can arrive within one frame; each still acts on a board that has seen the
// last one (a tile set sliding into the word must not slide on after the word is cleared).
TEST_F(KeyboardPlay, KeysArrivingWithinOneFrameActInTurn) {
  struct Case {
    const char* name;
    std::vector<SDL_Keycode> keys;
    std::vector<int> word;
    int words_played;
  };
  const Case cases[] = {
      {"letter, delete", {SDLK_t, SDLK_DELETE}, {}, 0},
      {"word, return", {SDLK_t, SDLK_i, SDLK_l, SDLK_e, SDLK_RETURN}, {}, 1},
      {"letters, backspace", {SDLK_b, SDLK_a, SDLK_BACKSPACE}, {8}, 0},
      {"letter, space", {SDLK_a, SDLK_SPACE, SDLK_n}, {4, 9}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_board({1280, 720}, With::PlayingOverlay);
    set_rack(kRack);
    for (SDL_Keycode k : c.keys) send(k);
    settle();
    EXPECT_EQ(word_tiles(), c.word);
    EXPECT_EQ(round().word_count, c.words_played);
    for (int i = 0; i < 16; ++i) {
      if (game().tile_played[i]) continue;
      EXPECT_EQ(tile_at(i), home(game().tile_position[i])) << "tile " << i;
    }
    expect_rack_consistent();
  }
}

// Where a tap would reach nothing, keys do nothing either.
TEST_F(KeyboardPlay, KeysDoNothingDuringMenusFadesATrashOrATouch) {
  enum class Setup { StartMenu, Paused, GameOver, Fade, Trash, TouchHeld };
  struct Case {
    const char* name;
    Setup setup;
  };
  const Case cases[] = {
      {"start menu", Setup::StartMenu}, {"pause menu", Setup::Paused},
      {"game over", Setup::GameOver},   {"fade to the title", Setup::Fade},
      {"trash running", Setup::Trash},  {"a finger on a tile", Setup::TouchHeld},
  };
  // Not Space: in a menu it presses the focused button, as Return does (tests/classic/
  // overlay_keyboard_test.cpp).
  const std::vector<SDL_Keycode> keys = {SDLK_t, SDLK_i, SDLK_BACKSPACE, SDLK_DELETE,
                                         SDLK_e, SDLK_BACKSPACE, SDLK_l};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setup == Setup::StartMenu) {
      // A board whose overlay still shows its start menu.
      start({1280, 720});
      show(Classic::create_scene());
      wait(1.2);
      board = dynamic_cast<Classic*>(scene()->get_child_by_tag(classic_tags::kScene));
      set_rack(kRack);
      ASSERT_FALSE(round().game_has_started);
    } else {
      show_board({1280, 720}, With::PlayingOverlay);
      set_rack(kRack);
      // A word of two letters, so Backspace and Delete have something to take.
      spell("AB");
    }
    switch (c.setup) {
      case Setup::StartMenu:
        break;
      case Setup::Paused:
        type(SDLK_ESCAPE);
        ASSERT_TRUE(hud_state().menu_is_showing);
        break;
      case Setup::GameOver:
        round().time_remaining = 1;
        wait(0.1);
        ASSERT_TRUE(round().game_over);
        break;
      case Setup::Fade:
        overlay->begin_return_to_menu();
        step(0);
        ASSERT_TRUE(engine::Director::instance().in_transition());
        break;
      case Setup::Trash:
        press_button(classic_tags::kTrash);
        ASSERT_TRUE(s().bool_cl_trash_active);
        break;
      case Setup::TouchHeld:
        began(tile_at(10));
        break;
    }
    const Snapshot before = snapshot();
    // During a fade or a trash the tiles are on their way somewhere anyway.
    const bool tiles_at_rest = c.setup != Setup::Fade && c.setup != Setup::Trash;
    std::vector<engine::Vec2> positions;
    for (int i = 0; i < 16 && tiles_at_rest; ++i) positions.push_back(tile_at(i));
    for (SDL_Keycode k : keys) type(k);
    // A tap on submit during a trash judges whatever word there is; Return does the same.
    if (c.setup != Setup::Trash) type(SDLK_RETURN);
    EXPECT_TRUE(snapshot() == before);
    for (size_t i = 0; i < positions.size(); ++i)
      EXPECT_EQ(tile_at(static_cast<int>(i)), positions[i]) << "tile " << i;
    if (c.setup == Setup::TouchHeld) ended(tile_at(10));
  }
}

// Backspace is a typing key now: on the title screen and in a paused game it does nothing, while
// Escape is still the back key.
TEST_F(KeyboardPlay, BackspaceIsNoBackKey) {
  start();
  wait(2.5);
  ASSERT_EQ(scene()->children().empty(), false);
  type(SDLK_BACKSPACE);
  wait(0.1);
  EXPECT_FALSE(runtime->ended());
  EXPECT_FALSE(engine::Director::instance().in_transition());

  show_board({1280, 720}, With::PlayingOverlay);
  type(SDLK_BACKSPACE);
  EXPECT_FALSE(hud_state().menu_is_showing);
  type(SDLK_ESCAPE);
  EXPECT_TRUE(hud_state().menu_is_showing);
  type(SDLK_BACKSPACE);
  EXPECT_TRUE(hud_state().menu_is_showing);
}

}  // namespace
