#pragma once
// A Discover game on a small word database of its own, with the rack and the hidden words pinned
// by the test: submissions are judged against exactly the words the test installs.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/popup_alert.h"
#include "running_overlay.h"
#include "discover_board_fixture.h"
#include "planted_database.h"

class DiscoverPlayFixture : public DiscoverBoardFixture {
 public:
  // A popup's text and kind.
  struct Popup {
    std::string text;
    std::string kind;
    bool operator==(const Popup& o) const { return text == o.text && kind == o.kind; }
    friend std::ostream& operator<<(std::ostream& out, const Popup& p) {
      return out << "{" << p.text << ", " << p.kind << "}";
    }
  };

 protected:
  // No B on the rack: a hidden word b??? shows its B locked in slot 0 and nothing else, so its
  // blank slots are known.
  static constexpr const char* kRack = "EADNRTSOLIMCUPGH";

  struct Game {
    std::string difficulty = "easy";
    bool timer = true;
    std::vector<std::string> hidden = {"bead", "bean", "bear"};
    // Words of the table (the hidden ones are added).
    std::vector<std::string> dictionary = {"bean", "bear", "beat", "beak", "bred"};
    // Specials held for the difficulty when the game starts.
    int time = 0, hint = 0, pass = 0;
    std::string rack = kRack;
  };

  void play(const Game& game) {
    // One game at a time: a second game of the same test ends the first.
    runtime.reset();
    show_board({1280, 720}, Words::FromTest, [&] {
      std::vector<std::string> words = game.dictionary;
      words.insert(words.end(), game.hidden.begin(), game.hidden.end());
      const std::string path = data_dir + "quibloftly.db";
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      write_database(path, words);
      store().set_bool(common::keys::options_disable_timer, !game.timer);
      const discover::SpecialKeys* keys = discover::special_keys_for(game.difficulty);
      store().set_int(keys->time, game.time);
      store().set_int(keys->hint, game.hint);
      store().set_int(keys->pass, game.pass);
    });
    start_game(game.difficulty, game.rack, game.hidden);
  }

  // The blank slots of the current word, left to right.
  std::vector<int> blank_slots() {
    std::vector<int> slots;
    const int n = static_cast<int>(discover::current_hidden_word(s()).size());
    for (int i = 0; i < n; ++i)
      if (!s().bool_hm_word_letter_revealed[i]) slots.push_back(i);
    return slots;
  }

  // The first rack tile (by rack position) showing `letter` that is not placed.
  int free_tile(char letter) {
    int best = -1;
    for (int k = 0; k < 16; ++k) {
      if (s().tile_played_hm[k] || s().tile_letter_hm[k] != std::string(1, letter)) continue;
      if (best < 0 || s().tile_position_hm[k] < s().tile_position_hm[best]) best = k;
    }
    return best;
  }

  // Taps tiles with these letters (uppercase), each into the leftmost free blank slot, and lets
  // the slides finish.
  void spell(const std::string& letters) {
    for (char letter : letters) {
      const int k = free_tile(letter);
      ASSERT_GE(k, 0) << "no free tile " << letter;
      press(tile(k)->position());
    }
    wait(0.6);
  }

  // Submit lets no time pass, so the clock changes only by what the submission adds or takes.
  void submit() { press(button(discover::tags::kSubmit)); }
  // Clear twice (flashed tiles leave first), then the slides finish.
  void clear_all() {
    press(button(discover::tags::kClear));
    press(button(discover::tags::kClear));
    wait(0.6);
  }

  // The popups on screen, oldest (leftmost) first, with the kind their plate shows.
  struct Shown {
    engine::Label* label;
    Popup popup;
  };
  std::vector<Shown> shown_popups() const {
    std::vector<Shown> found;
    if (!overlay) return {};
    for (int slot = 0; slot < common::kPopupSlots; ++slot) {
      auto* label = dynamic_cast<engine::Label*>(overlay->get_child_by_tag(9901 + 10 * slot));
      auto* plate = dynamic_cast<engine::Sprite*>(overlay->get_child_by_tag(9900 + 10 * slot));
      if (!label || !plate) continue;
      std::string kind = "?";
      for (const char* k : {"default", "error", "bonus", "special"})
        if (common::popup_look(k).plate == plate->image_name()) kind = k;
      found.push_back({label, Popup{label->string(), kind}});
    }
    std::sort(found.begin(), found.end(), [](const Shown& a, const Shown& b) {
      return a.label->position().x < b.label->position().x;
    });
    return found;
  }
  // Marks the newest popup on screen; popups_since then lists the ones shown after it. Each new
  // popup appears at the centre and pushes the older ones left, so the later ones are exactly
  // those to the right of the marked one (which survives up to three newer popups).
  engine::Label* newest_popup_mark() const {
    auto shown = shown_popups();
    return shown.empty() ? nullptr : shown.back().label;
  }
  std::vector<Popup> popups_since(engine::Label* mark) const {
    std::vector<Popup> result;
    const auto shown = shown_popups();
    bool present = false;
    for (const Shown& p : shown) present = present || p.label == mark;
    for (const Shown& p : shown) {
      if (!present || p.label->position().x > mark->position().x) result.push_back(p.popup);
    }
    return result;
  }

  // The running scene's Discover overlay.
  const discover::DiscoverOverlay& hud() {
    discover::DiscoverOverlay* shown = running_discover_overlay();
    if (!shown) ADD_FAILURE() << "no Discover overlay in the running scene";
    return shown ? *shown : *overlay;
  }
  int time_left() { return running_round().time_remaining; }
  int hud_score() { return running_round().current_score; }
  int hud_words() { return running_round().word_count; }

  // The specials stored for a difficulty, time + hint + pass.
  int stored_specials(const std::string& difficulty) {
    const discover::SpecialKeys* keys = discover::special_keys_for(difficulty);
    return store().get_int(keys->time) + store().get_int(keys->hint) + store().get_int(keys->pass);
  }
  int held_specials() {
    return g().int_hm_special_amount_time + g().int_hm_special_amount_hint +
           g().int_hm_special_amount_pass;
  }
};
