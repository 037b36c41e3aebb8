// The pause and game-over menus, the records and the title card that moves between its menu
// place and its in-game place.
#include <string>

#include "common/game_colours.h"
#include "common/game_overlay.h"
#include "common/settings_keys.h"
#include "common/time_text.h"
#include "engine/action.h"
#include "engine/settings_store.h"

namespace common {

namespace {

// Builds and takes down the pause and game-over menus, which share one information panel, its
// button places and the title card. enter_pause sets the flag, takes the touches and stops the
// clock before building its menu, and resume_game undoes this. game_over first closes a pause menu
// still on screen, then marks the round as over and builds its own menu. There the records are
// compared before any label is made, because the label colours and the optional last line depend
// on the result. Positions come from v_.panel_block and the visible area, so both must be filled
// before a menu is shown.
constexpr int kPanelZ = 100;
// One above the panel, so the text is drawn over its fill; the title card lies above both.
constexpr int kMenuTextZ = 101;
constexpr int kTitleCardZ = 104;
constexpr float kButtonInset = 5;
constexpr float kLogoSeconds = 0.2f;

}  // namespace

// --- shared pieces -----------------------------------------------------------------------------

void GameOverlay::draw_information_panel(engine::Color4F fill) {
  // The corners already include the visible origin, so the panel is added at its default position.
  // The overlay's child list keeps it alive, and the weak pointer only lets
  // remove_information_panel find it again.
  auto panel = engine::PolygonNode::create();
  panel->draw_polygon({v_.panel_block.begin(), v_.panel_block.end()}, fill, 0, fill);
  add_child(panel, kPanelZ);
  v_.information_panel_node = panel;
}

// Does nothing when no panel was made, it is already gone, or it no longer hangs on this overlay,
// so a repeated call is harmless.
void GameOverlay::remove_information_panel() {
  auto panel = v_.information_panel_node.lock();
  if (panel && panel->parent() == this) panel->remove_from_parent(true);
}

// With the anchor in the middle, y is the height of the text's centre. The returned pointer does
// not own the label: it is good only while the label stays a child.
engine::Label* GameOverlay::add_menu_label(const std::string& text, float size,
                                           engine::Color4B colour, float y, float max_line_width) {
  auto label = engine::Label::create_with_ttf(text, "Inconsolata-Bold.ttf", size, max_line_width,
                                              engine::TextHAlign::Center);
  label->set_text_color(colour);
  label->set_anchor_point({0.5f, 0.5f});
  label->set_position(v_.origin.x + v_.visible_size.width / 2, y);
  add_child(label, kMenuTextZ);
  return label.get();
}

// Corner 3 is the panel's bottom left. A box of 100 by 40 at corner (50, 80) gives x = 50 + 50 + 5
// = 105 and y = 80 + 20 + 5 = 105.
void GameOverlay::place_bottom_left(engine::Sprite* button) {
  const engine::Size box = button->bounding_box().size;
  button->set_position(v_.panel_block[3].x + box.width / 2 + kButtonInset,
                       v_.panel_block[3].y + box.height / 2 + kButtonInset);
}

// Corner 2 is the bottom right, so the width is subtracted while the height is still added.
void GameOverlay::place_bottom_right(engine::Sprite* button) {
  const engine::Size box = button->bounding_box().size;
  button->set_position(v_.panel_block[2].x - box.width / 2 - kButtonInset,
                       v_.panel_block[2].y + box.height / 2 + kButtonInset);
}

void GameOverlay::place_bottom_centre(engine::Sprite* button) {
  const engine::Size box = button->bounding_box().size;
  button->set_position((v_.panel_block[3].x + v_.panel_block[2].x) / 2,
                       v_.panel_block[3].y + box.height / 2 + kButtonInset);
}

// Only moves the button far outside the visible area; it stays in the scene, and a later place
// call brings it back.
void GameOverlay::park(engine::Sprite* button) {
  button->set_position(v_.origin.x - 1000, v_.origin.y - 1000);
}

// --- title card --------------------------------------------------------------------------------

engine::SpritePtr GameOverlay::make_title_card(const std::string& picture) {
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  auto card = engine::Sprite::create(picture);
  // Anchored at its top centre, so both stored places give the height of the card's top edge, and
  // scaling leaves that edge where it is.
  card->set_anchor_point({0.5f, 1.0f});
  card->set_scale(1.0f);
  // The same height as the top of v_.panel_block. With origin 0, height 1000 and margin 0.1 it is
  // 900; a card 200 tall then has its top at 971 and its bottom at 771.
  const float panel_top = o.y + v.height - v.height * v_.panel_margin;
  // The card stands over the panel's top edge in the menus and hangs under the screen's top in
  // play.
  title_menu_position = {o.x + v.width / 2, panel_top + 0.355f * card->content_size().height};
  title_game_position = {o.x + v.width / 2, o.y + v.height - 5};
  return card;
}

void GameOverlay::add_title_card(const engine::SpritePtr& card, engine::Vec2 at) {
  card->set_position(at);
  add_child(card, kTitleCardZ, kTitleCardTag);
}

// Any word other than "menu" means the place in play. make_title_card must have run first, as it
// sets both targets.
void GameOverlay::move_title_card(const std::string& where) {
  engine::Node* card = get_child_by_tag(kTitleCardTag);
  if (!card) return;
  // A pause and a quick resume can overlap within the 0.2 seconds; the earlier move would
  // otherwise pull against the new one.
  card->stop_all_actions();
  const bool menu = where == "menu";
  // Scaling and moving run side by side, so the whole change takes 0.2 seconds, not 0.4.
  card->run_action(engine::act::spawn({
      engine::act::scale_to(kLogoSeconds, menu ? 1.0f : 0.7f),
      engine::act::move_to(kLogoSeconds, menu ? title_menu_position : title_game_position),
  }));
}

// --- pause menu --------------------------------------------------------------------------------

void GameOverlay::enter_pause(bool with_sound) {
  if (with_sound) play_sound("sounds/pause.ogg");
  // This flag also disables the pause symbol and makes the back key resume instead of pausing
  // again.
  v_.menu_is_showing = true;
  touch_listener_->set_swallow_touches(true);
  stop_tick();
  show_pause_menu();
}

// The silent pause, used by the back key and by the loss of focus.
void GameOverlay::pause_game() { enter_pause(false); }

void GameOverlay::show_pause_menu() {
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  move_title_card("menu");
  hud_.show_background_fader(true);
  draw_information_panel(game_colours::cream_panel);

  // Without a timer there is no remaining time to tell, so the time played is shown, and the
  // label's wording below switches with it.
  const std::string clock_text =
      format_time_text(v_.disable_timer ? round_->total_time_played : round_->time_remaining);
  const float mod = v_.size_modifier;
  const float width = o.x + 0.7f * v.width;
  // A modifier of 0.75 turns the normal size 40 into 30.
  const float normal = v_.font_normal * mod;
  pause_menu_labels[0] = add_menu_label("GAME PAUSED", v_.font_large * mod,
                                        game_colours::pause_title, o.y + 0.65f * v.height, width);
  pause_menu_labels[1] = add_menu_label("Current score: " + std::to_string(round_->current_score),
                                        normal, game_colours::black, o.y + 0.55f * v.height, width);
  pause_menu_labels[2] =
      add_menu_label((v_.disable_timer ? "Time played: " : "Time remaining: ") + clock_text, normal,
                     game_colours::black, o.y + 0.45f * v.height, width);
  pause_menu_labels[3] = add_menu_label("Words played: " + std::to_string(round_->word_count), normal,
                                        game_colours::black, o.y + 0.35f * v.height, width);
  place_bottom_left(button_give_up);
  place_bottom_right(button_resume);
  place_bottom_centre(button_words);
  focus_buttons(button_give_up, button_resume, button_words);
}

void GameOverlay::hide_pause_menu() {
  close_menu(pause_menu_labels, button_give_up, button_resume);
}

// Does not check the round itself: after the end it would hand the touches back to the board, so
// callers must know the game is still on.
void GameOverlay::resume_game() {
  note("resume game");
  v_.menu_is_showing = false;
  touch_listener_->set_swallow_touches(false);
  if (!clock_held()) start_tick();
  hide_pause_menu();
}

// --- game over ---------------------------------------------------------------------------------

void GameOverlay::game_over() {
  // The clock must not run on and end the game a second time.
  stop_tick();
  // A game can end behind the pause menu (Discover's barren racks during a soft restart): that
  // menu goes first, so one panel shows and no tap reaches its buttons.
  if (pause_menu_labels[0]) hide_pause_menu();
  v_.menu_is_showing = true;
  // From here the back key leads to the title screen, and Play Again starts to respond.
  round_->game_over = true;
  touch_listener_->set_swallow_touches(true);
  show_game_over_menu();
}

void GameOverlay::show_game_over_menu() {
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  // update_record only ever raises new_records, and records_saved is written only after a record,
  // so both must be cleared first.
  v_.new_records = false;
  v_.records_saved = false;
  move_title_card("menu");
  hud_.show_background_fader(true);
  draw_information_panel(game_colours::slate_panel);

  const RecordLines records = update_records();

  const float width = o.x + 0.7f * v.width;
  game_over_labels[0] =
      add_menu_label("GAME OVER", v_.font_large, game_colours::white, o.y + 0.7f * v.height, width);
  game_over_labels[1] = add_menu_label("Score: " + std::to_string(round_->current_score), v_.font_normal,
                                       records.score, o.y + 0.6f * v.height, width);
  game_over_labels[2] = add_menu_label("Time played: " + format_time_text(round_->total_time_played),
                                       v_.font_normal, records.time, o.y + 0.5f * v.height, width);
  game_over_labels[3] = add_menu_label("Words played: " + std::to_string(round_->word_count),
                                       v_.font_normal, records.words, o.y + 0.4f * v.height, width);
  // The extra line appears only when a record was beaten, and its wording tells whether the save
  // worked.
  if (v_.new_records)
    game_over_labels[4] =
        add_menu_label(v_.records_saved ? "New records!" : "Records could not be saved!",
                       v_.font_small, game_colours::record_highlight, o.y + 0.3f * v.height,
                       width);
  place_bottom_left(button_menu);
  place_bottom_right(button_play_again);
  place_bottom_centre(button_words);
  focus_buttons(button_menu, button_play_again, button_words);
}

// --- records -----------------------------------------------------------------------------------

bool GameOverlay::update_record(const char* key, int value) {
  auto& store = engine::SettingsStore::instance();
  // Without a key the value is compared with 0 and nothing is stored. A key never written also
  // reads as 0, so a first result of 0 is no record.
  const int stored = key ? store.get_int(key, 0) : 0;
  // Ties do not count.
  if (value <= stored) return false;
  // With 120 stored, 120 changes nothing and 121 is written. The save itself waits for
  // update_records, which does it once for all three.
  if (key) store.set_int(key, value);
  v_.new_records = true;
  return true;
}

GameOverlay::RecordLines GameOverlay::update_records() {
  const RecordKeys keys = record_keys();
  auto colour = [](bool record) {
    return record ? game_colours::record_highlight : game_colours::black;
  };
  RecordLines lines{colour(false), colour(false), colour(false)};
  // An untimed game is played for fun: it neither beats nor writes a record.
  if (v_.disable_timer) return lines;
  // Each figure is judged by itself, so a new best score colours its own line and leaves the other
  // two black.
  lines.score = colour(update_record(keys.high_score, round_->current_score));
  // The longer game is the better one.
  lines.time = colour(update_record(keys.best_time, round_->total_time_played));
  lines.words = colour(update_record(keys.most_words, round_->word_count));
  // A record must survive the player quitting from the game-over menu, and the menu tells
  // whether it did.
  if (v_.new_records) v_.records_saved = engine::SettingsStore::instance().flush_and_wait();
  return lines;
}

}  // namespace common
