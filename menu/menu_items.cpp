// The six menu items, their slides, their touches, the menu state and the back key.
#include "common/scene_factory.h"
#include "common/settings_keys.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "menu/main_menu.h"
#include "menu/menu_assets.h"
#include "menu/menu_state.h"
#include "menu/menu_tags.h"

namespace menu {

namespace {
constexpr int kItemZ = 2;
// Each slide takes this long once its wait is over. The waits below step by 0.15 s, so one item is
// still moving when the next sets off.
constexpr float kSlideSeconds = 0.25f;
// How long a second Escape on the title screen still quits.
constexpr float kQuitSeconds = 2.0f;
}  // namespace

// The menus' default focus: the first item (New Game, Classic); back at the top, the item the
// player came back from; in a submenu its OK button, so Return closes it as a tap on OK would.
void MainMenu::focus_top_menu(size_t first) {
  focus.set_items({{menu_new_game, 0, 0}, {menu_high_scores, 1, 0}, {menu_options, 2, 0}}, first);
}

void MainMenu::focus_mode_choice() {
  focus.set_items({{menu_classic, 0, 0}, {menu_discover, 1, 0}, {menu_back, 2, 0}});
}

void MainMenu::focus_options() {
  // The two switches share row 0 as neighbours and OK has row 1. The closing 2 is OK's place in
  // the list, counted from 0, and must change if entries are added before it.
  focus.set_items(
      {{sound_effects_switch, 0, 0}, {disable_timer_switch, 0, 1}, {ok_options, 1, 0}}, 2);
}

void MainMenu::focus_high_scores() {
  focus.set_items({{category_classic, 0, 0}, {category_discover, 1, 0}, {ok_high_scores, 2, 0}},
                  2);
}

engine::Sprite* MainMenu::add_menu_item(const engine::SpritePtr& item, int tag, float y) {
  item->set_position(menu_state().origin.x - item->content_size().width / 2, y);
  add_child(item, kItemZ, tag);
  return item.get();
}

void MainMenu::create_menu_items() {
  auto& s = menu_state();
  const float W = s.visibleSize.width, H = s.visibleSize.height, oy = s.origin.y;
  // The gap between items, 1/51.2 of the width: 20 units on a screen 1024 wide.
  const float k = 0.01953125f * W;
  auto frame = [](const char* name) { return engine::Sprite::create_with_sprite_frame_name(name); };

  auto new_game = frame("menu_new_game.png");
  // Exactly 4:3 screens, such as 1024 by 768, put New Game at 55 % of the height (422.4 there).
  // Other shapes measure down from the top by the first title tile's height, so title_tile_size
  // must be filled in before this runs.
  if (double(H / W) == 0.75) {
    s.new_gameY = float(double(oy + H) - 0.45 * double(H));
  } else {
    const float h0 = float(s.title_tile_size[0].second);
    s.new_gameY = (oy + H - h0) - 0.5f * new_game->content_size().height - 2 * k;
  }
  menu_new_game = add_menu_item(new_game, menu_tags::new_game, s.new_gameY);

  // The others stand each under the item above it: its own height plus k lower.
  auto add_below = [&](const char* name, int tag, float above_y, float& y) {
    auto item = frame(name);
    // y is the caller's field in the state and the next call reads it as above_y, so the items
    // must be added from the top down. With above_y 400, a height of 60 and k 20, the item lands
    // at 320.
    y = above_y - item->content_size().height - k;
    return add_menu_item(item, tag, y);
  };
  menu_high_scores =
      add_below("menu_high_scores.png", menu_tags::high_scores, s.new_gameY, s.high_scoresY);
  menu_options = add_below("menu_options.png", menu_tags::options, s.high_scoresY, s.optionsY);

  // Classic starts again at New Game's height: the mode choice takes the top menu's place, so one
  // set has to slide out before the other comes in.
  s.classicY = s.new_gameY;
  menu_classic = add_menu_item(frame("menu_classic.png"), menu_tags::classic, s.classicY);
  menu_discover = add_below("menu_discover.png", menu_tags::discover, s.classicY, s.discoverY);
  menu_back = add_below("menu_back.png", menu_tags::back, s.discoverY, s.backY);

  menu_item_listener = engine::TouchListener::create();
  menu_item_listener->set_swallow_touches(true);
  menu_item_listener->on_began = [this](const engine::Touch& t, engine::Node* n) {
    return on_item_began(t, n);
  };
  menu_item_listener->on_moved = [](const engine::Touch&, engine::Node*) {};
  menu_item_listener->on_ended = [this](const engine::Touch& t, engine::Node* n) {
    on_item_ended(t, n);
  };
  auto& dispatcher = engine::EventDispatcher::instance();
  dispatcher.add_listener(menu_item_listener, menu_new_game);
  // New Game has the listener itself and the others have clones of it; the shared callbacks tell
  // the items apart by the node they are handed.
  for (engine::Sprite* item :
       {menu_high_scores, menu_options, menu_classic, menu_discover, menu_back})
    dispatcher.add_listener(menu_item_listener->clone(), item);
}

// One full item width to the right of the hidden position: an item 300 wide with the origin at 0
// moves between x = -150 and x = 150, its y unchanged.
engine::Vec2 MainMenu::item_shown_position(const engine::Node* item) const {
  return {menu_state().origin.x + item->content_size().width / 2, item->position().y};
}

engine::Vec2 MainMenu::item_hidden_position(const engine::Node* item) const {
  return {menu_state().origin.x - item->content_size().width / 2, item->position().y};
}

// Keeps at most one unfinished action per item in the given map. The old one is stopped first, or
// two moves would pull the item to different places. Slides and presses use separate maps, so a
// press does not interrupt a slide. A stopped sequence does not reach its closing call.
void MainMenu::run_tracked(std::map<const engine::Node*, engine::ActionPtr>& running,
                           engine::Node* item, engine::ActionPtr action) {
  if (auto previous = running[item]; previous && !previous->is_done())
    item->stop_action(previous.get());
  running[item] = action;
  item->run_action(std::move(action));
}

void MainMenu::slide_item(engine::Sprite* item, float wait, engine::Vec2 to, bool finishes_action) {
  using namespace engine::act;
  std::vector<engine::ActionPtr> steps = {delay(wait), move_to(kSlideSeconds, to)};
  // The call comes last in the sequence, so menuActionActive is cleared when the item has arrived,
  // not when it sets off.
  if (finishes_action) steps.push_back(call([this](engine::Node* n) { menuActionFinished(n); }));
  run_tracked(item_slides, item, sequence(std::move(steps)));
}

void MainMenu::press_item(engine::Node* item, float scale) {
  run_tracked(item_presses, item, engine::act::scale_to(0.05f, scale));
}

// "in" brings the top menu on after 1.8 s or more, "out" takes the mode choice off, and any other
// string does nothing. Neither clears menuActionActive.
void MainMenu::menuItemsAnimation(const std::string& direction) {
  if (direction == "in") {
    slide_item(menu_new_game, 1.8f, item_shown_position(menu_new_game), false);
    slide_item(menu_high_scores, 1.95f, item_shown_position(menu_high_scores), false);
    slide_item(menu_options, 2.1f, item_shown_position(menu_options), false);
  } else if (direction == "out") {
    slide_item(menu_classic, 0.0f, item_hidden_position(menu_classic), false);
    slide_item(menu_discover, 0.15f, item_hidden_position(menu_discover), false);
    slide_item(menu_back, 0.3f, item_hidden_position(menu_back), false);
  }
}

void MainMenu::menuActionFinished(engine::Node*) { menu_state().menuActionActive = false; }

void MainMenu::play_sound(const std::string& name) {
  // Read at every touch, so a change made in the options submenu applies at once.
  if (engine::SettingsStore::instance().get_bool(common::keys::options_sound_effects, false))
    engine::Audio::instance().play_effect(name, false, 1.0f, 0.0f, 1.0f);
}

bool MainMenu::on_item_began(const engine::Touch& touch, engine::Node* item) {
  if (menu_state().menuActionActive) return false;
  if (!touch_is_inside(touch, item)) return false;
  play_sound(menu_assets::button_beep);
  press_item(item, 1.05f);
  return true;
}

void MainMenu::on_item_ended(const engine::Touch& touch, engine::Node* item) {
  auto& s = menu_state();
  if (s.menuActionActive) return;
  // Only the press feedback stops: an item still sliding in keeps going.
  press_item(item, 1.0f);
  if (!touch_is_inside(touch, item)) return;

  // Set before the switch, since a branch may clear it again, as start_game does when there is no
  // scene; set afterwards, it would then lock the menu. For a submenu it stays set until the
  // submenu is closed.
  s.menuActionActive = true;
  switch (item->tag()) {
    case menu_tags::classic:
      startClassicGame();
      break;
    case menu_tags::discover:
      startDiscoverGame();
      break;
    case menu_tags::high_scores:
      show_high_scores_submenu();
      s.tracker_menu_location = kHighScoresSubmenu;
      focus_high_scores();
      break;
    case menu_tags::options:
      show_options_submenu();
      s.tracker_menu_location = kOptionsSubmenu;
      focus_options();
      break;
    case menu_tags::new_game:
      show_mode_choice();
      break;
    case menu_tags::back:
      move_menu_back();
      break;
    default:
      break;
  }
}

void MainMenu::show_mode_choice() {
  menu_state().tracker_menu_location = kModeChoice;
  focus_mode_choice();
  // The top menu leaves at 0, 0.15 and 0.3 s and the new items follow from 0.45 s, so New Game is
  // gone at 0.25 s, before Classic enters on its row. Back is the last to arrive, at 1 s, and its
  // slide alone clears menuActionActive.
  slide_item(menu_new_game, 0.0f, item_hidden_position(menu_new_game), false);
  slide_item(menu_high_scores, 0.15f, item_hidden_position(menu_high_scores), false);
  slide_item(menu_options, 0.3f, item_hidden_position(menu_options), false);
  slide_item(menu_classic, 0.45f, item_shown_position(menu_classic), false);
  slide_item(menu_discover, 0.6f, item_shown_position(menu_discover), false);
  slide_item(menu_back, 0.75f, item_shown_position(menu_back), true);
}

void MainMenu::move_menu_back() {
  menuItemsAnimation("out");
  menu_state().tracker_menu_location = kTopMenu;
  focus_top_menu();
  slide_item(menu_new_game, 0.45f, item_shown_position(menu_new_game), false);
  slide_item(menu_high_scores, 0.6f, item_shown_position(menu_high_scores), true);
  slide_item(menu_options, 0.75f, item_shown_position(menu_options), true);
}

void MainMenu::startClassicGame() { start_game(common::SceneKind::Classic); }

void MainMenu::startDiscoverGame() { start_game(common::SceneKind::Discover); }

void MainMenu::start_game(common::SceneKind kind) {
  // The scene is made before anything moves, so a failure leaves the focus and the items as they
  // were.
  engine::ScenePtr scene = common::create_scene(kind);
  if (!scene) {
    // No such mode in this build (the factory has said why): keep the menu usable.
    menu_state().menuActionActive = false;
    return;
  }
  focus.clear();
  menuSegmentsAnimation("out");
  menuItemsAnimation("out");
  menuTitleAnimation("out", 0);
  // The exit slides run during the one-second fade. menuActionActive is still set after a tap, so
  // the items take no more touches on the way out.
  engine::Director::instance().replace_scene(std::move(scene), 1.0f);
}

void MainMenu::listen_for_back_key() {
  back_key_listener = engine::KeyListener::create();
  back_key_listener->on_key_released = [this](engine::KeyCode key, engine::Node*) {
    if (key == engine::KeyCode::Back) on_back_key();
  };
  engine::EventDispatcher::instance().add_listener(back_key_listener, this);
}

// Quits only when a second press comes before the scheduled reset: presses at 0 and 1.5 s quit,
// presses at 0 and 3 s warn twice.
void MainMenu::back_key_at_top() {
  auto& s = menu_state();
  if (s.quit_warned) {
    engine::Director::instance().end();
    return;
  }
  s.quit_warned = true;
  popups.alert("Press Escape again to quit", "default",
               s.origin.y + 0.1f * s.visibleSize.height);
  schedule_once("quit_warning", [](float) { menu_state().quit_warned = false; }, kQuitSeconds);
}

void MainMenu::on_back_key() {
  auto& s = menu_state();
  switch (s.tracker_menu_location) {
    case kTopMenu:
      back_key_at_top();
      break;
    case kModeChoice:
      move_menu_back();
      break;
    case kHighScoresSubmenu:
      // The submenu was opened with menuActionActive set, so closing it by key must clear the flag
      // as its OK button does, or the menu items would go on ignoring touches.
      s.menuActionActive = false;
      hide_high_scores_submenu();
      break;
    case kOptionsSubmenu:
      s.menuActionActive = false;
      hide_options_submenu();
      break;
    default:
      break;
  }
}

}  // namespace menu
