// The difficulty menu: its panel, heading and buttons, their touches and keyboard focus. A choice
// starts the board's game.
#include "discover/discover_difficulty_menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/board_pieces.h"
#include "common/game_colours.h"
#include "common/game_kinds.h"
#include "common/help_screen.h"
#include "common/scene_factory.h"
#include "dictionary/word_database.h"
#include "discover/discover.h"
#include "discover/discover_state.h"
#include "engine/action.h"
#include "engine/button.h"
#include "engine/director.h"

namespace discover {

using engine::Vec2;

namespace {

// The panel sits one layer below the buttons, heading and other lines, which all use kMenuZ, so it
// is drawn behind them.
constexpr int kPanelZ = 100;
constexpr int kMenuZ = 101;
constexpr float kPressSeconds = 0.1f;
// Between two buttons of the stack, and round the heading and the menu button in the panel.
constexpr float kButtonGap = 7;
constexpr float kMenuFadeSeconds = 1.0f;
constexpr const char* kLabelFont = "Inconsolata-Bold.ttf";
// Where the buttons wait, relative to the visible origin: first and while the game is on.
constexpr Vec2 kMenuParking{-500, -1000};
constexpr Vec2 kParking{-1000, -1000};

// What the difficulty menu says when the words cannot be looked up; the log has the full reason.
std::string unusable_words_line(const dictionary::DatabaseStatus& status) {
  // Any state other than CannotOpen reads as "not installed". The player's reason is added in
  // brackets when there is one, giving for instance "Words cannot be looked up: cannot open
  // (reason)".
  std::string line = std::string("Words cannot be looked up: ") +
                     (status.state == dictionary::DatabaseStatus::State::CannotOpen
                          ? "cannot open"
                          : "not installed");
  if (!status.player_reason.empty()) line += " (" + status.player_reason + ")";
  return line;
}

}  // namespace

// Makes the sprites once, out of view, and gives them their click handlers. The board's children
// keep the sprites, and this class holds plain pointers to them. It has to run before the menu is
// shown or hidden, since both go through these pointers, and it needs at least one Discover row.
void DiscoverDifficultyMenu::add_difficulty_buttons() {
  const Vec2 parked = board_.state().discover_origin + kMenuParking;
  auto add = [&](const char* picture, int tag) {
    auto button = engine::Sprite::create(picture);
    button->set_position(parked);
    board_.add_child(button, kMenuZ, tag);
    return button.get();
  };
  // The middle button first (the others are stacked from it), then the rest in row order.
  const size_t rows = common::count_of(common::GameMode::Discover);
  // Sized up front with nulls because the rows are filled out of order: with three rows, index 1
  // comes first, then 0 and 2.
  difficulty_buttons.assign(rows, nullptr);
  auto add_row = [&](size_t n) {
    difficulty_buttons[n] = add(common::nth_of(common::GameMode::Discover, n)->difficulty_button,
                                tags::kFirstDifficulty + static_cast<int>(n));
  };
  add_row(rows / 2);
  for (size_t n = 0; n < rows; ++n)
    if (n != rows / 2) add_row(n);
  button_main_menu = add("ingame_menu_menu.png", tags::kMainMenu);
  button_main_menu->set_scale(0.75f);

  // A difficulty starts its game; the Menu button, shown smaller, leads back to the title.
  buttons_.clear();
  // The handler captures the row number by value and looks the name up when clicked, so it does
  // not depend on the loop variable.
  for (size_t n = 0; n < rows; ++n) {
    auto button = std::make_unique<engine::Button>(
        difficulty_buttons[n], engine::ButtonLook{1.0f, 0.95f, kPressSeconds, ""});
    button->on_click = [this, n] {
      board_.begin_start_hangman_game(common::nth_of(common::GameMode::Discover, n)->name);
    };
    buttons_.push_back(std::move(button));
  }
  // The 0.75 here repeats the scale set on the sprite above; change the two together.
  auto menu = std::make_unique<engine::Button>(button_main_menu,
                                               engine::ButtonLook{0.75f, 0.7f, kPressSeconds, ""});
  // If no title scene can be made, the click does nothing and the board stays as it is.
  menu->on_click = [] {
    if (auto scene = common::create_scene(common::SceneKind::MainMenu))
      engine::Director::instance().replace_scene(scene, kMenuFadeSeconds);
  };
  buttons_.push_back(std::move(menu));
}

// Works outwards from the middle button, then fits the panel round the result. A help_height of 0
// means there is no help line. With origin 0, a height of 1000, three buttons 100 high, a heading
// of 30, a help line of 20 and a Menu button 75 high, the buttons sit at 607, 500 and 393, the
// panel runs from 800 down to 200, and Menu lands at 258.
void DiscoverDifficultyMenu::lay_out(float heading_height, float help_height) {
  DiscoverState& s = board_.state();
  const float w = s.discover_visible_size.width, h = s.discover_visible_size.height;
  const Vec2 o = s.discover_origin;
  const float cx = o.x + w / 2;
  const size_t rows = difficulty_buttons.size();
  const size_t middle = rows / 2;
  auto height = [](const engine::Node* button) { return button->content_size().height; };

  // An odd count centres its middle button, an even one the gap above it.
  engine::Sprite* centred = difficulty_buttons[middle];
  centred->set_position(cx, o.y + h / 2);
  // With four buttons 100 high on a height of 1000, the centred one is index 2, at 446.5. Index 1
  // then goes to 553.5, and the gap between them, 496.5 to 503.5, has its middle at 500.
  if (rows % 2 == 0) centred->set_position(cx, o.y + h / 2 - (height(centred) + kButtonGap) / 2);
  // Counts down from middle - 1 to 0 without the unsigned index wrapping. Each button is placed
  // from the one below it, so the order matters. The step uses this button's own height, which
  // leaves exactly kButtonGap when neighbours are equally high.
  for (size_t n = middle; n-- > 0;) {
    const float below_y = difficulty_buttons[n + 1]->position().y;
    difficulty_buttons[n]->set_position(cx, below_y + height(difficulty_buttons[n]) + kButtonGap);
  }
  for (size_t n = middle + 1; n < rows; ++n) {
    const float above_y = difficulty_buttons[n - 1]->position().y;
    difficulty_buttons[n]->set_position(cx, above_y - height(difficulty_buttons[n]) - kButtonGap);
  }

  const engine::Sprite* first = difficulty_buttons.front();
  const engine::Sprite* last = difficulty_buttons.back();
  const float first_top = first->position().y + height(first) / 2;
  const float last_bottom = last->position().y - height(last) / 2;
  // Menu is drawn scaled down, so its bounding box is measured instead of the content size used
  // for the unscaled difficulty buttons.
  const float menu_height = button_main_menu->bounding_box().size.height;
  // The edge stays at four fifths of the height until the stack, the heading and a gap on either
  // side of it need more room; then it moves up.
  const float top = std::max(o.y + 0.8f * h, first_top + heading_height + 2 * kButtonGap);
  // The help line sits under the last difficulty; Menu is centred in what is left below it.
  const float help_bottom = last_bottom - (help_height > 0 ? help_height + kButtonGap : 0);
  const float bottom = std::min(o.y + 0.2f * h, help_bottom - menu_height - 2 * kButtonGap);
  // Corners run top left, top right, bottom right, bottom left. show_difficulty_menu draws them as
  // a polygon and reads the top from index 0 and the bottom from index 3, so the order must hold.
  s.difficulty_block_hangman = {Vec2{o.x + 0.2f * w, top}, Vec2{o.x + 0.8f * w, top},
                                Vec2{o.x + 0.8f * w, bottom}, Vec2{o.x + 0.2f * w, bottom}};
  button_main_menu->set_position(cx, bottom + (help_bottom - bottom) / 2);
  if (label_help) label_help->set_position(cx, last_bottom - kButtonGap - help_height / 2);
}

// Makes the line anew for each showing, unless one is already up. If the label cannot be made,
// label_help stays null and the layout leaves no room for it.
void DiscoverDifficultyMenu::add_help_line(float size) {
  if (label_help) return;
  auto line = engine::Label::create_with_ttf("How to play: press H or tap here", kLabelFont, size);
  if (!line) return;
  line->set_horizontal_alignment(engine::TextHAlign::Center);
  line->set_text_color(common::game_colours::pause_title);
  line->set_anchor_point({0.5f, 0.5f});
  board_.add_child(line, kMenuZ);
  label_help = line.get();
  // This button works on the label, so hide_difficulty_menu drops it before removing the label.
  help_button_ = std::make_unique<engine::Button>(
      label_help, engine::ButtonLook{1.0f, 0.95f, kPressSeconds, ""});
  help_button_->on_click = [this] { open_help(); };
  // The key listener is made once and outlives the label. A new one for each showing would pile up
  // listeners that all answer H. While the menu is hidden, open_help refuses because label_help is
  // null.
  if (help_keys_) return;
  help_keys_ = engine::KeyListener::create();
  help_keys_->on_key_pressed = [this](engine::KeyCode key, engine::Node*) {
    if (key == engine::KeyCode::H) open_help();
  };
  engine::EventDispatcher::instance().add_listener(help_keys_, &board_);
}

// Shared by the H key and a click on the help line. It needs the board to be in a scene, because
// the page is added to the scene beside the board, not to the board itself.
void DiscoverDifficultyMenu::open_help() {
  engine::Node* scene = board_.parent();
  if (!label_help || !scene) return;
  // A page that is already closed but still among the scene's children does not block a new one.
  for (engine::Node* child : scene->children())
    if (auto* open = dynamic_cast<common::HelpScreen*>(child); open && !open->closed()) return;
  // The page of the level the focus is on, as the player reads the menu.
  const common::GameKind* kind = common::find_game_kind(board_.first_level());
  const engine::Node* focused = difficulty_focus.focused();
  for (size_t n = 0; n < difficulty_buttons.size(); ++n)
    if (focused && focused == difficulty_buttons[n])
      kind = common::nth_of(common::GameMode::Discover, n);
  if (!kind) kind = common::nth_of(common::GameMode::Discover, 0);
  // The page number is the kind's index in kGameKinds, found by comparing addresses, so kind has
  // to point into that table and not at a copy. Without a match it stays 0.
  size_t page = 0;
  for (size_t i = 0; i < common::kGameKinds.size(); ++i)
    if (&common::kGameKinds[i] == kind) page = i;
  auto help = std::make_shared<common::HelpScreen>(page);
  // Over the overlay's title card too.
  if (help->init()) scene->add_child(help, common::InfoPanel::kZOrder);
}

// The order of steps matters: the heading and help line are made first because lay_out needs their
// heights, and the panel and heading are placed afterwards from the corners it stores.
void DiscoverDifficultyMenu::show_difficulty_menu() {
  DiscoverState& s = board_.state();
  const float w = s.discover_visible_size.width, h = s.discover_visible_size.height;
  const float cx = s.discover_origin.x + w / 2;

  // The ratio is compared exactly: a visible area of 1024 by 768 gives 0.75 and the larger font,
  // and any other ratio gets the smaller one.
  auto label = engine::Label::create_with_ttf("CHOOSE A DIFFICULTY", kLabelFont,
                                              h / w == 0.75f ? 35.0f : 25.0f);
  label->set_horizontal_alignment(engine::TextHAlign::Center);
  label->set_text_color({0, 0, 0, 255});
  label->set_anchor_point({0.5f, 0.5f});
  add_help_line(help_line_font_size(h / w));
  lay_out(label->content_size().height, label_help ? label_help->content_size().height : 0);

  auto panel = engine::PolygonNode::create();
  panel->draw_polygon({s.difficulty_block_hangman.begin(), s.difficulty_block_hangman.end()},
                      common::game_colours::cream_panel, 0, common::game_colours::cream_panel);
  board_.add_child(panel, kPanelZ);
  difficulty_panel = panel.get();

  const float top = s.difficulty_block_hangman[0].y;
  const engine::Sprite* first = difficulty_buttons.front();
  const float first_top = first->position().y + first->content_size().height / 2;
  // Centres the heading between the panel's top edge and the top of the first button: with those
  // at 800 and 657 it sits at 728.5.
  label->set_position(cx, top - (top - first_top) / 2);
  board_.add_child(label, kMenuZ);
  label_difficulty = label.get();

  const float bottom = s.difficulty_block_hangman[3].y;
  if (!board_.words_usable()) {
    auto line = engine::Label::create_with_ttf(unusable_words_line(dictionary::database_status()),
                                               kLabelFont, h / w == 0.75f ? 24.0f : 18.0f);
    line->set_horizontal_alignment(engine::TextHAlign::Center);
    line->set_text_color({150, 20, 20, 255});
    // Anchored at its top edge, so the text hangs down from the point 6 below the panel whatever
    // its height.
    line->set_anchor_point({0.5f, 1.0f});
    // Just below the panel, clear of its buttons.
    line->set_position(cx, bottom - 6);
    board_.add_child(line, kMenuZ);
    label_words_unusable = line.get();
  }
  std::vector<common::FocusItem> items;
  // The focus stays on the first row when the board's first level matches no Discover row.
  size_t first_focus = 0;
  for (size_t n = 0; n < difficulty_buttons.size(); ++n) {
    const common::GameKind* kind = common::nth_of(common::GameMode::Discover, n);
    if (kind && board_.first_level() == kind->name) first_focus = n;
    items.push_back({difficulty_buttons[n], static_cast<int>(n), 0});
  }
  // Menu takes the number after the last difficulty, so it comes last in the focus order, as it
  // does on screen.
  items.push_back({button_main_menu, static_cast<int>(difficulty_buttons.size()), 0});
  difficulty_focus.set_items(items, first_focus);
}

// The buttons are moved away and kept for the next showing, while the labels and panel are removed
// and built again by show_difficulty_menu. Their pointers are nulled so that nothing reaches a
// removed node, and a null label_help also tells open_help that the menu is gone.
void DiscoverDifficultyMenu::hide_difficulty_menu() {
  difficulty_focus.clear();
  const Vec2 parked = board_.state().discover_origin + kParking;
  for (engine::Sprite* button : difficulty_buttons) button->set_position(parked);
  button_main_menu->set_position(parked);
  if (label_difficulty) label_difficulty->remove_from_parent(true);
  if (label_words_unusable) label_words_unusable->remove_from_parent(true);
  label_words_unusable = nullptr;
  help_button_.reset();
  if (label_help) label_help->remove_from_parent(true);
  label_help = nullptr;
  if (difficulty_panel) difficulty_panel->remove_from_parent(true);
  label_difficulty = nullptr;
  difficulty_panel = nullptr;
}

}  // namespace discover
