// The overlay's menus: its buttons, the panel and its labels, the title card that moves between
// its menu place and its in-game place, the pause and game-over menus, the records, and the review
// of the round's words in their panel.
#include "common/overlay_menus.h"

#include <algorithm>
#include <string>

#include "common/game_colours.h"
#include "common/game_overlay.h"
#include "common/reduced_motion.h"
#include "common/settings_keys.h"
#include "common/time_text.h"
#include "engine/action.h"
#include "engine/settings_store.h"

namespace common {

namespace {

constexpr int kPanelZ = 100;
constexpr int kMenuTextZ = 101;
constexpr int kTitleCardZ = 104;
constexpr float kButtonInset = 5;
constexpr float kLogoSeconds = 0.2f;
constexpr float kReviewInset = 10;
// The game-over menu comes by itself, often while the player is still typing: for this long it
// takes no key, so a Return or Space meant for the last word neither plays again nor hides the
// results.
constexpr float kGameOverKeyHoldSeconds = 1.0f;

}  // namespace

// --- focus -------------------------------------------------------------------------------------

void OverlayMenus::focus_buttons(engine::Sprite* left, engine::Sprite* right,
                                 engine::Sprite* centre) {
  if (!centre) return focus.set_items({{left, 0, 0}, {right, 0, 1}}, 1);
  focus.set_items({{left, 0, 0}, {centre, 0, 1}, {right, 0, 2}}, 2);
}

// --- panel pieces ------------------------------------------------------------------------------

void OverlayMenus::draw_information_panel(engine::Color4F fill) {
  auto panel = engine::PolygonNode::create();
  panel->draw_polygon({v_.panel_block.begin(), v_.panel_block.end()}, fill, 0, fill);
  overlay_.add_child(panel, kPanelZ);
  v_.information_panel_node = panel;
}

void OverlayMenus::remove_information_panel() {
  auto panel = v_.information_panel_node.lock();
  if (panel && panel->parent() == &overlay_) panel->remove_from_parent(true);
}

engine::Label* OverlayMenus::add_menu_label(const std::string& text, float size,
                                            engine::Color4B colour, float y, float max_line_width) {
  auto label = engine::Label::create_with_ttf(text, "Inconsolata-Bold.ttf", size, max_line_width,
                                              engine::TextHAlign::Center);
  label->set_text_color(colour);
  label->set_anchor_point({0.5f, 0.5f});
  label->set_position(v_.origin.x + v_.visible_size.width / 2, y);
  overlay_.add_child(label, kMenuTextZ);
  return label.get();
}

// --- title card --------------------------------------------------------------------------------

engine::SpritePtr OverlayMenus::make_title_card(const std::string& picture) {
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  auto card = engine::Sprite::create(picture);
  card->set_anchor_point({0.5f, 1.0f});
  card->set_scale(1.0f);
  const float panel_top = o.y + v.height - v.height * v_.panel_margin;
  // The card stands over the panel's top edge in the menus and hangs under the screen's top in
  // play.
  title_menu_position = {o.x + v.width / 2, panel_top + 0.355f * card->content_size().height};
  title_game_position = {o.x + v.width / 2, o.y + v.height - 5};
  return card;
}

void OverlayMenus::add_title_card(const engine::SpritePtr& card, engine::Vec2 at) {
  card->set_position(at);
  overlay_.add_child(card, kTitleCardZ, kTitleCardTag);
}

void OverlayMenus::move_title_card(const std::string& where) {
  engine::Node* card = overlay_.get_child_by_tag(kTitleCardTag);
  if (!card) return;
  card->stop_all_actions();
  const bool menu = where == "menu";
  card->run_action(engine::act::spawn({
      common::scale_with_motion(kLogoSeconds, menu ? 1.0f : 0.7f),
      common::slide_to(kLogoSeconds, menu ? title_menu_position : title_game_position),
  }));
}

// --- pause menu --------------------------------------------------------------------------------

void OverlayMenus::show_pause_menu() {
  move_title_card("menu");
  hud_.show_background_fader(true);
  draw_information_panel(game_colours::cream_panel);
  show_pause_contents();
}

void OverlayMenus::show_pause_contents() {
  ++menus_shown_;
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  const std::string clock_text =
      format_time_text(v_.disable_timer ? round_.total_time_played : round_.time_remaining);
  const float mod = v_.size_modifier;
  const float width = o.x + 0.7f * v.width;
  const float normal = v_.font_normal * mod;
  pause_menu_labels[0] = add_menu_label("GAME PAUSED", v_.font_large * mod,
                                        game_colours::pause_title, o.y + 0.65f * v.height, width);
  pause_menu_labels[1] = add_menu_label("Current score: " + std::to_string(round_.current_score),
                                        normal, game_colours::black, o.y + 0.55f * v.height, width);
  pause_menu_labels[2] =
      add_menu_label((v_.disable_timer ? "Time played: " : "Time remaining: ") + clock_text, normal,
                     game_colours::black, o.y + 0.45f * v.height, width);
  pause_menu_labels[3] = add_menu_label("Words played: " + std::to_string(round_.word_count),
                                        normal, game_colours::black, o.y + 0.35f * v.height, width);
  buttons_.place_bottom_left(buttons_.button_give_up);
  buttons_.place_bottom_right(buttons_.button_resume);
  buttons_.place_bottom_centre(buttons_.button_words);
  focus_buttons(buttons_.button_give_up, buttons_.button_resume, buttons_.button_words);
}

void OverlayMenus::hide_pause_menu() {
  remove_give_up_question();
  close_menu(pause_menu_labels, buttons_.button_give_up, buttons_.button_resume);
}

// --- giving up -----------------------------------------------------------------------------------

void OverlayMenus::ask_give_up() {
  if (give_up_question_showing() || !pause_menu_showing()) return;
  ++menus_shown_;
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  close_review(false);
  remove_labels(pause_menu_labels);
  buttons_.park(buttons_.button_resume);
  buttons_.park(buttons_.button_words);
  const float mod = v_.size_modifier;
  const float width = o.x + 0.7f * v.width;
  give_up_labels[0] = add_menu_label("Give up this game?", v_.font_large * mod,
                                     game_colours::pause_title, o.y + 0.6f * v.height, width);
  give_up_labels[1] = add_menu_label("It counts for no high score", v_.font_normal * mod,
                                     game_colours::black, o.y + 0.45f * v.height, width);
  // Give Up stays under the finger that pressed it; placing it again drops that touch, so only a
  // second press answers.
  buttons_.place_bottom_left(buttons_.button_give_up);
  buttons_.place_bottom_right(buttons_.button_keep_playing);
  // The safe answer first: Return, or a second press of a key, keeps the game.
  focus_buttons(buttons_.button_give_up, buttons_.button_keep_playing);
}

void OverlayMenus::remove_give_up_question() {
  if (!give_up_question_showing()) return;
  remove_labels(give_up_labels);
  buttons_.park(buttons_.button_keep_playing);
}

void OverlayMenus::back_to_pause_menu() {
  if (!give_up_question_showing()) return;
  remove_give_up_question();
  show_pause_contents();
}

void OverlayMenus::show_given_up_menu() {
  remove_give_up_question();
  remove_labels(pause_menu_labels);
  close_review(false);
  buttons_.park(buttons_.button_give_up);
  buttons_.park(buttons_.button_resume);
  remove_information_panel();
  v_.new_records = false;
  v_.records_saved = false;
  const engine::Color4B plain = game_colours::black;
  show_end_menu("GIVEN UP", RecordLines{plain, plain, plain});
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  game_over_labels[4] = add_menu_label("A game given up counts for no high score", v_.font_small,
                                       game_colours::record_highlight, o.y + 0.3f * v.height,
                                       o.x + 0.7f * v.width);
  // Asked for, not come by itself, but a key repeated from the answer must not play again before
  // the words are seen.
  focus.hold_keys(kGameOverKeyHoldSeconds);
  show_review();
}

// --- game over ---------------------------------------------------------------------------------

void OverlayMenus::show_end_menu(const char* title, const RecordLines& lines) {
  ++menus_shown_;
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  move_title_card("menu");
  hud_.show_background_fader(true);
  draw_information_panel(game_colours::slate_panel);

  const float width = o.x + 0.7f * v.width;
  game_over_labels[0] =
      add_menu_label(title, v_.font_large, game_colours::white, o.y + 0.7f * v.height, width);
  game_over_labels[1] = add_menu_label("Score: " + std::to_string(round_.current_score),
                                       v_.font_normal, lines.score, o.y + 0.6f * v.height, width);
  game_over_labels[2] = add_menu_label("Time played: " + format_time_text(round_.total_time_played),
                                       v_.font_normal, lines.time, o.y + 0.5f * v.height, width);
  game_over_labels[3] = add_menu_label("Words played: " + std::to_string(round_.word_count),
                                       v_.font_normal, lines.words, o.y + 0.4f * v.height, width);
  buttons_.place_bottom_left(buttons_.button_menu);
  buttons_.place_bottom_right(buttons_.button_play_again);
  buttons_.place_bottom_centre(buttons_.button_words);
  focus_buttons(buttons_.button_menu, buttons_.button_play_again, buttons_.button_words);
}

void OverlayMenus::show_game_over_menu(const RecordKeys& keys) {
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  v_.new_records = false;
  v_.records_saved = false;
  const RecordLines records = update_records(keys);
  show_end_menu("GAME OVER", records);

  const float width = o.x + 0.7f * v.width;
  if (v_.new_records) {
    // Empty until the save has an outcome: the menu shows at once however slow the disk or the
    // browser's storage.
    game_over_labels[4] = add_menu_label("", v_.font_small, game_colours::record_highlight,
                                         o.y + 0.3f * v.height, width);
    if (!update_save_line())
      overlay_.schedule(kSaveLineKey, [this](float) {
        if (update_save_line()) overlay_.unschedule(kSaveLineKey);
      }, kSaveLinePollSeconds);
  }
  focus.hold_keys(kGameOverKeyHoldSeconds);
}

bool OverlayMenus::update_save_line() {
  engine::Label* line = game_over_labels[4];
  if (!line) return true;
  using State = engine::SettingsStore::SaveState;
  const State state = engine::SettingsStore::instance().save_state();
  if (state == State::Pending) return false;
  v_.records_saved = state == State::Kept;
  line->set_string(v_.records_saved ? "New records!" : "Records could not be saved!");
  // A failed save may still be kept by a later try (the browser's storage tries again).
  return v_.records_saved;
}

// --- review --------------------------------------------------------------------------------------

bool OverlayMenus::review_allowed() const {
  // The start menu (and Discover's difficulty choice) have no words yet.
  return v_.menu_is_showing && (round_.game_over || round_.game_has_started) &&
         !give_up_question_showing() && !v_.return_to_menu_requested && !v_.restart_requested;
}

void OverlayMenus::set_menu_labels_visible(bool visible) {
  for (engine::Label* label : pause_menu_labels)
    if (label) label->set_visible(visible);
  for (engine::Label* label : game_over_labels)
    if (label) label->set_visible(visible);
}

// The review takes the place of the menu's labels inside the panel, between the title card and
// the buttons, and leaves everything else of the menu (the panel, its buttons, the records already
// written) as it was.
void OverlayMenus::show_review() {
  if (review_.showing() || !review_allowed()) return;
  // Inside the panel, below the title card at its menu place and above the buttons.
  const float left = v_.panel_block[3].x + kReviewInset, right = v_.panel_block[2].x - kReviewInset;
  float top = v_.panel_block[0].y - kReviewInset;
  if (const engine::Node* card = overlay_.get_child_by_tag(kTitleCardTag))
    top = std::min(top, title_menu_position.y - card->content_size().height - kReviewInset / 2);
  const float bottom = v_.panel_block[3].y + buttons_.button_words->content_size().height +
                       2 * kButtonInset + kReviewInset / 2;
  const engine::Rect area(left, bottom, right - left, std::max(0.0f, top - bottom));
  // The menus' smallest text, on every screen shape.
  review_.show(area, round_.game_over, v_.font_small);
  set_menu_labels_visible(false);
}

void OverlayMenus::hide_review() { close_review(true); }

void OverlayMenus::toggle_review() { review_.showing() ? hide_review() : show_review(); }

void OverlayMenus::close_review(bool show_labels) {
  if (review_.close() && show_labels) set_menu_labels_visible(true);
}

// --- records -----------------------------------------------------------------------------------

bool OverlayMenus::update_record(const char* key, int value) {
  auto& store = engine::SettingsStore::instance();
  const int stored = key ? store.get_int(key, 0) : 0;
  // Ties do not count.
  if (value <= stored) return false;
  if (key) store.set_int(key, value);
  v_.new_records = true;
  return true;
}

OverlayMenus::RecordLines OverlayMenus::update_records(const RecordKeys& keys) {
  auto colour = [](bool record) {
    return record ? game_colours::record_highlight : game_colours::black;
  };
  RecordLines lines{colour(false), colour(false), colour(false)};
  // An untimed game is played for fun: it neither beats nor writes a record.
  if (v_.disable_timer) return lines;
  lines.score = colour(update_record(keys.high_score, round_.current_score));
  // The longer game is the better one.
  lines.time = colour(update_record(keys.best_time, round_.total_time_played));
  lines.words = colour(update_record(keys.most_words, round_.word_count));
  // A record must survive the player quitting from the game-over menu (the way out waits for the
  // save), and the menu tells whether it did once that is known.
  if (v_.new_records) engine::SettingsStore::instance().flush();
  return lines;
}

}  // namespace common
