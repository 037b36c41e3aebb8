// The start, pause and game-over menus of a Classic game and the title card that moves between
// its menu place and its in-game place.
#include <string>

#include "classic/classic_overlay.h"
#include "classic/classic_overlay_state.h"
#include "common/game_colours.h"
#include "common/time_text.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/polygon_node.h"

namespace classic {

namespace {

constexpr int kPanelZ = 100;
constexpr int kMenuTextZ = 101;
constexpr int kTitleCardZ = 104;
constexpr float kButtonInset = 5;
constexpr float kLogoSeconds = 0.2f;
constexpr int kStartingSeconds = 15;

}  // namespace

// --- shared pieces -----------------------------------------------------------------------------

void ClassicOverlay::draw_information_panel(engine::Color4F fill) {
  auto& s = classic_overlay_state();
  auto panel = engine::PolygonNode::create();
  panel->draw_polygon({s.panel_block.begin(), s.panel_block.end()}, fill, 0, fill);
  add_child(panel, kPanelZ);
  s.information_panel_node = panel;
}

void ClassicOverlay::remove_information_panel() {
  auto panel = classic_overlay_state().information_panel_node.lock();
  if (panel && panel->parent() == this) panel->remove_from_parent(true);
}

engine::Label* ClassicOverlay::add_menu_label(const std::string& text, float size,
                                              engine::Color4B colour, float y,
                                              float max_line_width) {
  const auto& s = classic_overlay_state();
  auto label = engine::Label::create_with_ttf(text, "Inconsolata-Bold.ttf", size, max_line_width,
                                              engine::TextHAlign::Center);
  label->set_text_color(colour);
  label->set_anchor_point({0.5f, 0.5f});
  label->set_position(s.classic_overlay_origin.x + s.classic_overlay_visible_size.width / 2, y);
  add_child(label, kMenuTextZ);
  return label.get();
}

template <size_t N>
void ClassicOverlay::remove_labels(std::array<engine::Label*, N>& labels) {
  for (auto& label : labels) {
    if (label) label->remove_from_parent(true);
    label = nullptr;
  }
}

template <size_t N>
void ClassicOverlay::close_menu(std::array<engine::Label*, N>& labels, engine::Sprite* left,
                                engine::Sprite* right) {
  show_background_fader(false);
  remove_information_panel();
  remove_labels(labels);
  park(left);
  park(right);
  scaleAndMoveLogo("game");
}

void ClassicOverlay::place_bottom_left(engine::Sprite* button) {
  const auto& s = classic_overlay_state();
  const engine::Size box = button->bounding_box().size;
  button->set_position(s.panel_block[3].x + box.width / 2 + kButtonInset,
                       s.panel_block[3].y + box.height / 2 + kButtonInset);
}

void ClassicOverlay::place_bottom_right(engine::Sprite* button) {
  const auto& s = classic_overlay_state();
  const engine::Size box = button->bounding_box().size;
  button->set_position(s.panel_block[2].x - box.width / 2 - kButtonInset,
                       s.panel_block[2].y + box.height / 2 + kButtonInset);
}

void ClassicOverlay::park(engine::Sprite* button) {
  const auto& s = classic_overlay_state();
  button->set_position(s.classic_overlay_origin.x - 1000, s.classic_overlay_origin.y - 1000);
}

// --- title card --------------------------------------------------------------------------------

void ClassicOverlay::create_title_card() {
  const auto& s = classic_overlay_state();
  const engine::Vec2 o = s.classic_overlay_origin;
  const engine::Size v = s.classic_overlay_visible_size;
  auto card = engine::Sprite::create("quibloftly_title_card_classic.png");
  card->set_anchor_point({0.5f, 1.0f});
  card->set_scale(1.0f);
  const float panel_top = o.y + v.height - v.height * s.panel_margin;
  // The card stands over the panel's top edge in the menus and hangs under the screen's top in
  // play.
  title_menu_position = {o.x + v.width / 2, panel_top + 0.355f * card->content_size().height};
  title_game_position = {o.x + v.width / 2, o.y + v.height - 5};
  card->set_position(title_menu_position);
  add_child(card, kTitleCardZ, kTitleCardTag);
}

void ClassicOverlay::scaleAndMoveLogo(const std::string& where) {
  engine::Node* card = get_child_by_tag(kTitleCardTag);
  if (!card) return;
  card->stop_all_actions();
  const bool menu = where == "menu";
  card->run_action(engine::act::spawn({
      engine::act::scale_to(kLogoSeconds, menu ? 1.0f : 0.7f),
      engine::act::move_to(kLogoSeconds, menu ? title_menu_position : title_game_position),
  }));
}

// --- start menu --------------------------------------------------------------------------------

void ClassicOverlay::show_start_menu() {
  auto& s = classic_overlay_state();
  const engine::Vec2 o = s.classic_overlay_origin;
  const engine::Size v = s.classic_overlay_visible_size;
  s.bool_menu_is_showing = true;
  show_background_fader(true);
  draw_information_panel(common::game_colours::cream_panel);
  create_title_card();
  place_bottom_left(button_menu);
  place_bottom_right(button_play);

  const std::array<std::string, 3> lines =
      s.bool_cl_disable_timer
          ? std::array<std::string, 3>{"The timer is disabled", "High scores will not be counted",
                                       "Have fun!"}
          : std::array<std::string, 3>{
                "The timer starts at " + std::to_string(kStartingSeconds) + " seconds",
                "Words earn points and time", "Good luck!"};
  const float heights[] = {0.6f, 0.5f, 0.4f};
  const float size = s.font_normal * s.classicSpriteSizeModifier;
  const float width = (o.x + 0.7f * v.width) * s.classicSpriteSizeModifier;
  for (size_t i = 0; i < lines.size(); ++i)
    start_menu_lines[i] = add_menu_label(lines[i], size, common::game_colours::black,
                                         o.y + heights[i] * v.height, width);
}

void ClassicOverlay::hide_start_menu() {
  classic_overlay_state().bool_menu_is_showing = false;
  close_menu(start_menu_lines, button_menu, button_play);
}

void ClassicOverlay::start_game() {
  engine::log("Starting Classic game mode!!!!");
  start_tick();
  touch_listener_->set_swallow_touches(false);
  classic_overlay_state().bool_game_has_started = true;
  hide_start_menu();
}

// --- pause menu --------------------------------------------------------------------------------

void ClassicOverlay::enter_pause(bool with_sound) {
  auto& s = classic_overlay_state();
  if (with_sound) play_sound("sounds/pause.ogg");
  s.bool_menu_is_showing = true;
  touch_listener_->set_swallow_touches(true);
  stop_tick();
  show_pause_menu();
}

void ClassicOverlay::pause_game() { enter_pause(false); }

void ClassicOverlay::show_pause_menu() {
  auto& s = classic_overlay_state();
  const engine::Vec2 o = s.classic_overlay_origin;
  const engine::Size v = s.classic_overlay_visible_size;
  scaleAndMoveLogo("menu");
  show_background_fader(true);
  draw_information_panel(common::game_colours::cream_panel);

  const std::string clock_text = common::format_time_text(
      s.bool_cl_disable_timer ? s.total_time_played : s.int_milliseconds_remaining);
  const float mod = s.classicSpriteSizeModifier;
  const float width = o.x + 0.7f * v.width;
  const float normal = s.font_normal * mod;
  pause_menu_labels[0] =
      add_menu_label("GAME PAUSED", s.font_large * mod, common::game_colours::pause_title,
                     o.y + 0.65f * v.height, width);
  pause_menu_labels[1] =
      add_menu_label("Current score: " + std::to_string(s.int_current_score), normal,
                     common::game_colours::black, o.y + 0.55f * v.height, width);
  pause_menu_labels[2] =
      add_menu_label((s.bool_cl_disable_timer ? "Time played: " : "Time remaining: ") + clock_text,
                     normal, common::game_colours::black, o.y + 0.45f * v.height, width);
  pause_menu_labels[3] = add_menu_label("Words played: " + std::to_string(s.int_word_count), normal,
                                        common::game_colours::black, o.y + 0.35f * v.height, width);
  place_bottom_left(button_give_up);
  place_bottom_right(button_resume);
}

void ClassicOverlay::hide_pause_menu() {
  close_menu(pause_menu_labels, button_give_up, button_resume);
}

void ClassicOverlay::resume_game() {
  engine::log("resume game");
  classic_overlay_state().bool_menu_is_showing = false;
  touch_listener_->set_swallow_touches(false);
  start_tick();
  hide_pause_menu();
}

// --- game over ---------------------------------------------------------------------------------

void ClassicOverlay::game_over() {
  auto& s = classic_overlay_state();
  // The clock must not reach zero later and build a second game-over menu.
  stop_tick();
  s.bool_menu_is_showing = true;
  s.bool_game_over = true;
  touch_listener_->set_swallow_touches(true);
  show_game_over_menu();
}

void ClassicOverlay::show_game_over_menu() {
  auto& s = classic_overlay_state();
  const engine::Vec2 o = s.classic_overlay_origin;
  const engine::Size v = s.classic_overlay_visible_size;
  s.bool_cl_new_records = false;
  scaleAndMoveLogo("menu");
  show_background_fader(true);
  draw_information_panel(common::game_colours::slate_panel);

  const RecordLines records = update_records();

  const float width = o.x + 0.7f * v.width;
  game_over_labels[0] = add_menu_label("GAME OVER", s.font_large, common::game_colours::white,
                                       o.y + 0.7f * v.height, width);
  game_over_labels[1] = add_menu_label("Score: " + std::to_string(s.int_current_score),
                                       s.font_normal, records.score, o.y + 0.6f * v.height, width);
  game_over_labels[2] =
      add_menu_label("Time played: " + common::format_time_text(s.total_time_played), s.font_normal,
                     records.time, o.y + 0.5f * v.height, width);
  game_over_labels[3] = add_menu_label("Words played: " + std::to_string(s.int_word_count),
                                       s.font_normal, records.words, o.y + 0.4f * v.height, width);
  if (s.bool_cl_new_records)
    game_over_labels[4] =
        add_menu_label("New records!", s.font_small, common::game_colours::record_highlight,
                       o.y + 0.3f * v.height, width);
  place_bottom_left(button_menu);
  place_bottom_right(button_play_again);
}

}  // namespace classic
