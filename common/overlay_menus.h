#pragma once
// The overlay's menus: the information panel with its labels, the title card's two places, the
// pause and game-over menus with the records they show, the keyboard focus on their buttons and
// the review of the round's words in their panel. The overlay owns one, made with it; the menus
// draw on the overlay and read its layout, its round, its display and its buttons.
#include <array>
#include <cstddef>
#include <string>

#include "common/game_kinds.h"
#include "common/menu_focus.h"
#include "common/overlay_buttons.h"
#include "common/overlay_hud.h"
#include "common/overlay_review.h"
#include "common/round_stats.h"
#include "engine/keyboard.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace common {

struct OverlayState;

class OverlayMenus {
 public:
  // The title card's tag, which the board and the tests look for.
  static constexpr int kTitleCardTag = 99;
  // The key that opens and closes the review in the pause and game-over menus (Tab moves the
  // menus' focus).
  static constexpr engine::KeyCode kReviewKey = engine::KeyCode::W;

  OverlayMenus(engine::Layer& overlay, OverlayState& v, RoundStats& round, OverlayHud& hud,
               OverlayButtons& buttons)
      : overlay_(overlay), v_(v), round_(round), hud_(hud), buttons_(buttons), review_(overlay) {}

  // The keyboard focus on a menu's buttons side by side, first on the right one (Play, Resume,
  // Play Again), so Return goes on with the game.
  void focus_buttons(engine::Sprite* left, engine::Sprite* right, engine::Sprite* centre = nullptr);

  // --- panel and title card ---
  void draw_information_panel(engine::Color4F fill);
  void remove_information_panel();
  engine::Label* add_menu_label(const std::string& text, float size, engine::Color4B colour,
                                float y, float max_line_width);
  template <size_t N>
  void remove_labels(std::array<engine::Label*, N>& labels);
  // Takes a menu down: background out, panel and labels gone, its two buttons parked, card to its
  // game place.
  template <size_t N>
  void close_menu(std::array<engine::Label*, N>& labels, engine::Sprite* left,
                  engine::Sprite* right);
  // A title card anchored at its top centre at scale 1.0; sets the menu and game places from its
  // height. The caller places and adds it (add_title_card).
  engine::SpritePtr make_title_card(const std::string& picture);
  void add_title_card(const engine::SpritePtr& card, engine::Vec2 at);
  // Scale 1.0 at the menu place for "menu", 0.7 at the game place for anything else.
  void move_title_card(const std::string& where);

  // --- pause and game-over menus ---
  void show_pause_menu();
  // Takes the pause menu down, or its question.
  void hide_pause_menu();
  // The pause menu shows, or the question it asks before giving up.
  bool pause_menu_showing() const {
    return pause_menu_labels[0] != nullptr || give_up_question_showing();
  }
  // Writes every record the game beat under `keys` and shows the round's figures.
  void show_game_over_menu(const RecordKeys& keys);
  void hide_game_over_menu() {}

  // --- giving up ---
  // In the pause menu's panel, "Give up this game?" takes the place of its text and buttons, with
  // two answers: Give Up (where it was) and Keep Playing, which has the focus. The panel, the
  // background and the stopped clock stay as they were.
  void ask_give_up();
  // Back from the question to the pause menu's text and buttons.
  void back_to_pause_menu();
  bool give_up_question_showing() const { return give_up_labels[0] != nullptr; }
  // The end of a game given up: the game-over menu's panel and buttons, no record compared or
  // written, and the review of the round's words open at once.
  void show_given_up_menu();

  // --- the review of the round's words, in place of the menu's labels ---
  // The review may open: a pause or game-over menu shows.
  bool review_allowed() const;
  void show_review();
  void hide_review();
  // The WORDS button and the review key: the review opens, or closes back to the same menu.
  void toggle_review();
  OverlayReview& word_review() { return review_; }
  const OverlayReview& word_review() const { return review_; }

  // Pause and game-over menus shown so far: a touch that began under another menu, or in play,
  // taps nothing of the one showing now (the share line).
  int menus_shown() const { return menus_shown_; }

  MenuFocus focus;
  engine::Vec2 title_menu_position{};
  engine::Vec2 title_game_position{};
  std::array<engine::Label*, 4> pause_menu_labels{};
  std::array<engine::Label*, 5> game_over_labels{};
  std::array<engine::Label*, 2> give_up_labels{};

 private:
  // Colours of the game-over lines: the record highlight where a record was broken.
  struct RecordLines {
    engine::Color4B score, time, words;
  };
  // The pause menu's text and buttons, in a panel already drawn.
  void show_pause_contents();
  void remove_give_up_question();
  // The slate panel of a finished game with its title, the round's figures in `lines`' colours
  // and its buttons (Menu, WORDS, Play Again).
  void show_end_menu(const char* title, const RecordLines& lines);
  // Writes every record the game beat (strictly) and sets the new-records flag.
  RecordLines update_records(const RecordKeys& keys);
  bool update_record(const char* key, int value);
  // The game-over line about the records, once the save has an outcome; true once it is kept
  // (nothing more to watch).
  bool update_save_line();
  static constexpr const char* kSaveLineKey = "records_save_line";
  static constexpr float kSaveLinePollSeconds = 0.25f;
  // Removes the review; the menu's labels show again when `show_labels`.
  void close_review(bool show_labels);
  void set_menu_labels_visible(bool visible);

  engine::Layer& overlay_;
  OverlayState& v_;
  RoundStats& round_;
  OverlayHud& hud_;
  OverlayButtons& buttons_;
  OverlayReview review_;
  int menus_shown_ = 0;
};

template <size_t N>
void OverlayMenus::remove_labels(std::array<engine::Label*, N>& labels) {
  for (auto& label : labels) {
    if (label) label->remove_from_parent(true);
    label = nullptr;
  }
}

template <size_t N>
void OverlayMenus::close_menu(std::array<engine::Label*, N>& labels, engine::Sprite* left,
                              engine::Sprite* right) {
  focus.clear();
  hud_.show_background_fader(false);
  close_review(false);
  remove_information_panel();
  remove_labels(labels);
  buttons_.park(left);
  buttons_.park(right);
  buttons_.park(buttons_.button_words);
  move_title_card("game");
}

}  // namespace common
