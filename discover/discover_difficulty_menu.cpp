// The difficulty menu: its panel, heading and buttons, their touches and keyboard focus. A choice
// starts the board's game.
#include "discover/discover_difficulty_menu.h"

#include <string>

#include "common/board_pieces.h"
#include "common/game_colours.h"
#include "common/scene_factory.h"
#include "dictionary/word_database.h"
#include "discover/discover.h"
#include "discover/discover_state.h"
#include "engine/action.h"
#include "engine/director.h"

namespace discover {

using engine::Vec2;

namespace {

constexpr int kPanelZ = 100;
constexpr int kMenuZ = 101;
constexpr float kPressSeconds = 0.1f;
constexpr float kMenuFadeSeconds = 1.0f;
constexpr const char* kLabelFont = "Inconsolata-Bold.ttf";
// Where the buttons wait, relative to the visible origin: first and while the game is on.
constexpr Vec2 kMenuParking{-500, -1000};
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

void DiscoverDifficultyMenu::add_difficulty_buttons() {
  const Vec2 parked = board_.state().discover_origin + kMenuParking;
  auto add = [&](const char* picture, int tag) {
    auto button = engine::Sprite::create(picture);
    button->set_position(parked);
    board_.add_child(button, kMenuZ, tag);
    return button.get();
  };
  button_medium = add("difficulty_medium.png", tags::kMedium);
  button_easy = add("difficulty_easy.png", tags::kEasy);
  button_hard = add("difficulty_hard.png", tags::kHard);
  button_main_menu = add("ingame_menu_menu.png", tags::kMainMenu);
  button_main_menu->set_scale(0.75f);

  auto listener = common::swallowing_listener(this, &DiscoverDifficultyMenu::on_difficulty_touch_began,
                                              &DiscoverDifficultyMenu::on_difficulty_touch_moved,
                                              &DiscoverDifficultyMenu::on_difficulty_touch_ended);
  // A touch the engine cancels (a lost release) only restores the button's scale.
  listener->on_cancelled = [](const engine::Touch&, engine::Node* n) {
    n->stop_all_actions();
    n->run_action(engine::act::scale_to(0.1f, n->tag() == tags::kMainMenu ? 0.75f : 1.0f));
  };
  auto& dispatcher = engine::EventDispatcher::instance();
  dispatcher.add_listener(listener, button_main_menu);
  dispatcher.add_listener(listener->clone(), button_easy);
  dispatcher.add_listener(listener->clone(), button_medium);
  dispatcher.add_listener(listener->clone(), button_hard);
}

void DiscoverDifficultyMenu::show_difficulty_menu() {
  DiscoverState& s = board_.state();
  const float w = s.discover_visible_size.width, h = s.discover_visible_size.height;
  const Vec2 o = s.discover_origin;
  const float cx = o.x + w / 2;

  auto panel = engine::PolygonNode::create();
  panel->draw_polygon({s.difficulty_block_hangman.begin(), s.difficulty_block_hangman.end()},
                      common::game_colours::cream_panel, 0, common::game_colours::cream_panel);
  board_.add_child(panel, kPanelZ);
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
  board_.add_child(label, kMenuZ);
  label_difficulty = label.get();

  const float bottom = o.y + 0.2f * h;
  const float hard_bottom = button_hard->position().y - button_hard->content_size().height / 2;
  button_main_menu->set_position(cx, bottom + (hard_bottom - bottom) / 2);

  if (!board_.words_usable()) {
    auto line = engine::Label::create_with_ttf(
        unusable_words_line(dictionary::database_status()), kLabelFont, h / w == 0.75f ? 24.0f : 18.0f);
    line->set_horizontal_alignment(engine::TextHAlign::Center);
    line->set_text_color({150, 20, 20, 255});
    line->set_anchor_point({0.5f, 1.0f});
    // Just below the panel, clear of its buttons.
    line->set_position(cx, bottom - 6);
    board_.add_child(line, kMenuZ);
    label_words_unusable = line.get();
  }
  difficulty_focus.set_items({{button_easy, 0, 0},
                              {button_medium, 1, 0},
                              {button_hard, 2, 0},
                              {button_main_menu, 3, 0}});
}

void DiscoverDifficultyMenu::hide_difficulty_menu() {
  difficulty_focus.clear();
  const Vec2 parked = board_.state().discover_origin + kParking;
  for (engine::Sprite* button : {button_easy, button_medium, button_hard, button_main_menu})
    button->set_position(parked);
  if (label_difficulty) label_difficulty->remove_from_parent(true);
  if (label_words_unusable) label_words_unusable->remove_from_parent(true);
  label_words_unusable = nullptr;
  if (difficulty_panel) difficulty_panel->remove_from_parent(true);
  label_difficulty = nullptr;
  difficulty_panel = nullptr;
}

bool DiscoverDifficultyMenu::on_difficulty_touch_began(const engine::Touch& touch, engine::Node* button) {
  if (!touch_inside(touch, button)) return false;
  scale_button(button, button->tag() == tags::kMainMenu ? 0.7f : 0.95f);
  return true;
}

void DiscoverDifficultyMenu::on_difficulty_touch_moved(const engine::Touch&, engine::Node*) {}

void DiscoverDifficultyMenu::on_difficulty_touch_ended(const engine::Touch& touch, engine::Node* button) {
  scale_button(button, rest_scale(button));
  if (!touch_inside(touch, button)) return;
  switch (button->tag()) {
    case tags::kMainMenu:
      if (auto menu = common::create_scene(common::SceneKind::MainMenu))
        engine::Director::instance().replace_scene(menu, kMenuFadeSeconds);
      break;
    case tags::kEasy:
      board_.begin_start_hangman_game("easy");
      break;
    case tags::kMedium:
      board_.begin_start_hangman_game("medium");
      break;
    case tags::kHard:
      board_.begin_start_hangman_game("hard");
      break;
    default:
      break;
  }
}

}  // namespace discover
