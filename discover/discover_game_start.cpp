// The difficulty menu and the two-step game start: the choice deals the rack and starts the
// search; the game begins once the first hidden word exists.
#include <string>

#include "common/board_pieces.h"
#include "common/game_colours.h"
#include "common/scene_factory.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_process.h"
#include "discover/discover_rules.h"
#include "discover/discover_state.h"
#include "dictionary/word_database.h"
#include "discover/word_population.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings_store.h"

namespace discover {

using engine::Vec2;

namespace {

constexpr int kPanelZ = 100;
constexpr int kMenuZ = 101;
constexpr float kPressSeconds = 0.1f;
constexpr float kStartPollSeconds = 0.2f;
constexpr float kDropInterval = 0.05f;
constexpr float kMenuFadeSeconds = 1.0f;
constexpr const char* kLabelFont = "Inconsolata-Bold.ttf";
constexpr Vec2 kParking{-1000, -1000};

// What the difficulty menu says when the words cannot be looked up; the log has the full reason.
std::string unusable_words_line(const dictionary::DatabaseStatus& status) {
  return std::string("Words cannot be looked up: ") +
         (status.state == dictionary::DatabaseStatus::State::CannotOpen ? "cannot open"
                                                                        : "not installed");
}

float rest_scale(const engine::Node* button) {
  return button->tag() == tags::kMainMenu ? 0.75f : 1.0f;
}

void scale_button(engine::Node* button, float scale) {
  button->stop_all_actions();
  button->run_action(engine::act::scale_to(kPressSeconds, scale));
}

}  // namespace

void Discover::show_difficulty_menu() {
  DiscoverState& s = state();
  const float w = s.discover_visible_size.width, h = s.discover_visible_size.height;
  const Vec2 o = s.discover_origin;
  const float cx = o.x + w / 2;

  auto panel = engine::PolygonNode::create();
  panel->draw_polygon({s.difficulty_block_hangman.begin(), s.difficulty_block_hangman.end()},
                      common::game_colours::cream_panel, 0, common::game_colours::cream_panel);
  add_child(panel, kPanelZ);
  difficulty_panel = panel.get();

  button_medium->set_position(cx, o.y + h / 2);
  const float medium_y = button_medium->position().y;
  button_easy->set_position(cx, medium_y + button_easy->content_size().height + 7);
  button_hard->set_position(cx, medium_y - button_hard->content_size().height - 7);

  const float top = o.y + 0.8f * h;
  const float easy_top = button_easy->position().y + button_easy->content_size().height / 2;
  auto label = engine::Label::create_with_ttf("CHOOSE A DIFFICULTY", kLabelFont,
                                              h / w == 0.75f ? 35.0f : 25.0f);
  label->set_horizontal_alignment(engine::TextHAlign::Center);
  label->set_text_color({0, 0, 0, 255});
  label->set_anchor_point({0.5f, 0.5f});
  label->set_position(cx, top - (top - easy_top) / 2);
  add_child(label, kMenuZ);
  label_difficulty = label.get();

  const float bottom = o.y + 0.2f * h;
  const float hard_bottom = button_hard->position().y - button_hard->content_size().height / 2;
  button_main_menu->set_position(cx, bottom + (hard_bottom - bottom) / 2);

  if (!words_usable()) {
    auto line = engine::Label::create_with_ttf(
        unusable_words_line(dictionary::database_status()), kLabelFont, h / w == 0.75f ? 24.0f : 18.0f);
    line->set_horizontal_alignment(engine::TextHAlign::Center);
    line->set_text_color({150, 20, 20, 255});
    line->set_anchor_point({0.5f, 1.0f});
    // Just below the panel, clear of its buttons.
    line->set_position(cx, bottom - 6);
    add_child(line, kMenuZ);
    label_words_unusable = line.get();
  }
  difficulty_focus.set_items({{button_easy, 0, 0},
                              {button_medium, 1, 0},
                              {button_hard, 2, 0},
                              {button_main_menu, 3, 0}});
}

bool Discover::words_usable() const {
  const DiscoverState& s = state();
  return s.pdb_hm && s.int_hm_db_open_result == 0;
}

void Discover::hide_difficulty_menu() {
  difficulty_focus.clear();
  const Vec2 parked = state().discover_origin + kParking;
  for (engine::Sprite* button : {button_easy, button_medium, button_hard, button_main_menu})
    button->set_position(parked);
  if (label_difficulty) label_difficulty->remove_from_parent(true);
  if (label_words_unusable) label_words_unusable->remove_from_parent(true);
  label_words_unusable = nullptr;
  if (difficulty_panel) difficulty_panel->remove_from_parent(true);
  label_difficulty = nullptr;
  difficulty_panel = nullptr;
}

bool Discover::on_difficulty_touch_began(const engine::Touch& touch, engine::Node* button) {
  if (!touch_inside(touch, button)) return false;
  scale_button(button, button->tag() == tags::kMainMenu ? 0.7f : 0.95f);
  return true;
}

void Discover::on_difficulty_touch_moved(const engine::Touch&, engine::Node*) {}

void Discover::on_difficulty_touch_ended(const engine::Touch& touch, engine::Node* button) {
  scale_button(button, rest_scale(button));
  if (!touch_inside(touch, button)) return;
  switch (button->tag()) {
    case tags::kMainMenu:
      if (auto menu = common::create_scene(common::SceneKind::MainMenu))
        engine::Director::instance().replace_scene(menu, kMenuFadeSeconds);
      break;
    case tags::kEasy:
      begin_start_hangman_game("easy");
      break;
    case tags::kMedium:
      begin_start_hangman_game("medium");
      break;
    case tags::kHard:
      begin_start_hangman_game("hard");
      break;
    default:
      break;
  }
}

bool Discover::begin_start_hangman_game(const std::string& difficulty) {
  // No game without words: the menu stays and says why.
  if (!words_usable()) {
    popup("No words found!", "error");
    return false;
  }
  DiscoverState& s = state();
  DiscoverGame& g = game();
  auto& settings = engine::SettingsStore::instance();
  if (g.timed()) {
    if (const SpecialKeys* keys = special_keys_for(difficulty))
      g.set_special_counts(settings.get_int(keys->time, 0), settings.get_int(keys->hint, 0),
                           settings.get_int(keys->pass, 0));
  }
  g.start(difficulty);
  // Empties the supply (population and position 0) and the exclusion list, clears the failure
  // record and the flags (the search counts as finished, the rack as not exhausted); no worker
  // runs afterwards.
  reset_for_new_game(s.supply);

  specials().show_counts();
  s.int_dc_barren_racks = 0;

  hide_difficulty_menu();
  const Vec2 o = s.discover_origin;
  loading_sprite->set_position(o.x + s.discover_visible_size.width / 2,
                               o.y + s.discover_visible_size.height / 2);

  get_new_playable_tiles();
  // The search starts at once rather than at the first upkeep step, so the first word is there
  // as soon as the worker finds it.
  maintain_sustainable_word_population(0);
  schedule(steps::kUpkeep,
           [this](float dt) { maintain_sustainable_word_population(dt); },
           kStartPollSeconds);
  schedule(steps::kFinishStart, [this](float dt) { finish_start_hangman_game(dt); },
           kStartPollSeconds);
  return true;
}

void Discover::maintain_sustainable_word_population(float) {
  DiscoverState& s = state();
  if (!discover::maintain_sustainable_word_population(s.shared_supply, game().hangman_game_difficulty,
                                                      discover_rng()))
    unschedule(steps::kUpkeep);
}

void Discover::finish_start_hangman_game(float) {
  DiscoverState& s = state();
  if (s.supply.int_word_population < 1) {
    if (s.supply.bool_dc_max_population_for_current_letters &&
        s.supply.bool_dc_population_search_finished)
      deal_again_after_barren_rack();
    return;
  }
  unschedule(steps::kFinishStart);
  s.int_dc_barren_racks = 0;
  loading_sprite->set_position(s.discover_origin + kParking);
  set_away_coordinates_for_placeholders(s.vec_hangman_away_area_center,
                                        static_cast<int>(current_hidden_word(s).size()));
  schedule(steps::kTileDrop, [this](float dt) { run_drop_animation(dt); },
           kDropInterval);
  set_touch_enabled();
  if (DiscoverOverlay* o = overlay()) o->start_game(game().hangman_game_difficulty);
  show_game_elements();
}

void Discover::deal_again_after_barren_rack() {
  DiscoverState& s = state();
  join_population_worker(s.supply);
  if (++s.int_dc_barren_racks >= rules::kMaxBarrenRacks) {
    engine::logf("Discover: no hidden word on %d racks in a row; the word database is unusable",
                 rules::kMaxBarrenRacks);
    leave_to_difficulty_menu();
    return;
  }
  // The tiles are still invisible and take no touches: a new rack replaces them silently.
  for (int i = 0; i < s.int_hm_current_playable_tiles; ++i)
    remove_child_by_tag(kTileTagBase + i, true);
  reset_for_new_rack(s.supply);
  get_new_playable_tiles();
  maintain_sustainable_word_population(0);
  schedule(steps::kUpkeep,
           [this](float dt) { maintain_sustainable_word_population(dt); },
           kStartPollSeconds);
}

void Discover::leave_to_difficulty_menu() {
  DiscoverState& s = state();
  unschedule(steps::kFinishStart);
  unschedule(steps::kUpkeep);
  join_population_worker(s.supply);
  for (int i = 0; i < s.int_hm_current_playable_tiles; ++i)
    remove_child_by_tag(kTileTagBase + i, true);
  loading_sprite->set_position(s.discover_origin + kParking);
  game().hangman_game_difficulty = "unset";
  s.int_dc_barren_racks = 0;
  show_difficulty_menu();
  popup("No words found!", "error");
}

void Discover::show_game_elements() {
  for (engine::Sprite* sprite : {play_area_sprite, button_clear, button_submit})
    sprite->set_opacity(255);
  specials().show();
}

void Discover::set_touch_enabled() {
  DiscoverState& s = state();
  if (s.bool_hm_listeners_created) return;
  s.bool_hm_listeners_created = true;

  tiles().create_listeners_for_tiles();
  add_command_listeners();
  specials().add_special_listeners();
}

}  // namespace discover
