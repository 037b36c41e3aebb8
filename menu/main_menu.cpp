/*
 * Runs the title screen: init() builds the background, letter tiles, menu items and submenus, then
 * plays them in, and start_scene() plays them out as the next scene takes over. The four helpers
 * are handed this layer and one shared MenuState, through which they learn the screen's size and
 * where the player is. The back key is answered according to tracker_menu_location, so whatever
 * opens or closes a menu has to keep that value right.
 */
#include "menu/main_menu.h"

#include "common/screen_shape.h"
#include "common/settings_keys.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "engine/texture.h"
#include "menu/menu_assets.h"
#include "menu/submenus.h"
#include "menu/title_background.h"
#include "menu/title_menu.h"
#include "menu/title_tiles.h"

namespace menu {

namespace {
// How long a second Escape on the title screen still quits.
constexpr float kQuitSeconds = 2.0f;
constexpr const char* kQuitWarningKey = "quit_warning";
}  // namespace

// Expects height divided by width, as init() passes it: a screen of 1024 by 768 comes in as 0.75.
float sprite_size_modifier_for(float ratio) {
  return common::by_screen_shape(ratio, 1.0f, 0.75f, 0.6f, 1.0f);
}

// The static outlives any one menu scene, and the reference lets callers change the count as well
// as read it. It starts at 0 in each run of the program.
int& title_drops_carried() {
  static int drops = 0;
  return drops;
}

engine::ScenePtr MainMenu::create_scene() {
  auto scene = engine::Scene::create();
  // If the layer cannot be made, the caller still gets a scene, though an empty one.
  if (auto layer = engine::create_layer<MainMenu>()) scene->add_child(layer);
  return scene;
}

// The helpers receive this layer while it is still being built and before init() has set the sizes
// in the state, so their real work waits for the calls made there.
MainMenu::MainMenu()
    : background_(std::make_unique<TitleBackground>(*this, state_)),
      tiles_(std::make_unique<TitleTiles>(*this, state_)),
      title_menu_(std::make_unique<TitleMenu>(*this, state_)),
      submenus_(std::make_unique<Submenus>(*this, state_)) {}

// Defined here, where the helpers' headers are included, because unique_ptr needs the complete
// types to delete them.
MainMenu::~MainMenu() = default;

void MainMenu::on_exit() { engine::Layer::on_exit(); }

bool MainMenu::init() {
  if (!engine::Layer::init()) return false;
  MenuState& s = state_;
  s.tracker_menu_location = kTopMenu;
  // Comes before focus_.attach() below, since the order of registering decides which of the two
  // hears a key first.
  listen_for_back_key();

  const auto& director = engine::Director::instance();
  s.visibleSize = director.visible_size();
  s.origin = director.visible_origin();
  s.int_high_scores_difficulty_discover = 0;
  s.menuActionActive = false;

  background_->create_logo_and_background();
  s.spriteSizeModifier = sprite_size_modifier_for(s.visibleSize.height / s.visibleSize.width);

  engine::Audio::instance().preload_effect(menu_assets::button_beep);
  engine::Audio::instance().set_effects_volume(1.0f);

  submenus_->compute_corner_sets();
  // The sheets have to be in the frame cache before the segments, tiles and menu items that take
  // their pictures from them are created.
  load_sprite_sheets();
  background_->create_drop_zone();
  background_->create_segments();
  tiles_->create_title_tiles();
  tiles_->place_title_tiles_hidden();
  title_menu_->create_menu_items();
  s.bool_title_tiles_touchable = true;
  submenus_->create_submenu_items();
  focus_.attach(this);
  title_menu_->focus_page(TitlePage::Top);
  s.quit_warned = false;
  popups.attach(this, s.origin, s.visibleSize);
  popups.reset();

  // The entrance animations come last, when the nodes they move exist.
  background_->menuSegmentsAnimation("in");
  tiles_->menuTitleAnimation("in", 0.8f);
  title_menu_->menuItemsAnimation("in");
  return true;
}

void MainMenu::load_sprite_sheets() {
  auto& frames = engine::SpriteFrameCache::instance();
  for (const char* sheet : {"main_menu/background_segments/background_segments.plist",
                            "main_menu/menu_items/menu_items.plist",
                            "main_menu/logo_letter_tiles/logo_letter_tiles.plist",
                            "options_switch.plist", "high_scores_sprites.plist"})
    frames.add_sprite_frames_with_file(sheet);
}

void MainMenu::play_sound(const std::string& name) {
  // Read at every touch, so a change made in the options submenu applies at once.
  if (engine::SettingsStore::instance().get_bool(common::keys::options_sound_effects, false))
    engine::Audio::instance().play_effect(name, false, 1.0f, 0.0f, 1.0f);
}

void MainMenu::start_game(common::SceneKind kind) { start_scene(common::create_scene(kind)); }

bool MainMenu::start_scene(engine::ScenePtr scene) {
  if (!scene) {
    // No such mode in this build (the factory has said why): keep the menu usable.
    state_.menuActionActive = false;
    return false;
  }
  // The old menu stays on the screen during the one-second change of scene, so its focus is
  // dropped first. This happens after the null check, because a failed start must leave the menu
  // working.
  focus_.clear();
  background_->menuSegmentsAnimation("out");
  title_menu_->menuItemsAnimation("out");
  tiles_->menuTitleAnimation("out", 0);
  engine::Director::instance().replace_scene(std::move(scene), 1.0f);
  return true;
}

void MainMenu::listen_for_back_key() {
  back_key_listener = engine::KeyListener::create();
  back_key_listener->on_key_released = [this](engine::KeyCode key, engine::Node*) {
    if (key == engine::KeyCode::Back) on_back_key();
  };
  // Heard before the menu's focus takes the key: this listener is the layer's first.
  back_key_listener->on_key_pressed = [this](engine::KeyCode, engine::Node*) {
    forget_quit_warning();
  };
  engine::EventDispatcher::instance().add_listener(back_key_listener, this);
}

void MainMenu::back_key_at_top() {
  MenuState& s = state_;
  if (s.quit_warned) {
    engine::Director::instance().end();
    return;
  }
  s.quit_warned = true;
  popups.alert("Press Escape again to quit", "default",
               s.origin.y + 0.1f * s.visibleSize.height);
  schedule_once(kQuitWarningKey, [this](float) { state_.quit_warned = false; }, kQuitSeconds);
}

void MainMenu::forget_quit_warning() {
  state_.quit_warned = false;
  // The timer goes together with the flag. Left running, it could end a later warning early: one
  // given at 0 s, forgotten at 1 s and given again at 1.5 s would be gone at 2 s.
  unschedule(kQuitWarningKey);
}

void MainMenu::on_back_key() {
  MenuState& s = state_;
  if (s.tracker_menu_location == kTopMenu) return back_key_at_top();
  // Stepping back changes the menu: the quit warning is over.
  forget_quit_warning();
  // A location without a case of its own changes no menu.
  switch (s.tracker_menu_location) {
    case kModeChoice:
      title_menu_->move_menu_back();
      break;
    case kHighScoresSubmenu:
      s.menuActionActive = false;
      submenus_->hide_high_scores_submenu();
      break;
    case kOptionsSubmenu:
      s.menuActionActive = false;
      submenus_->hide_options_submenu();
      break;
    default:
      break;
  }
}

// Takes the node's position as its middle, so it fits nodes anchored at their centre; scale and
// rotation are not counted. A node of 40 by 20 at (100, 50) gives a rectangle from (80, 40).
engine::Rect MainMenu::centred_rect(const engine::Node* node) {
  const engine::Vec2 p = node->position();
  const engine::Size size = node->content_size();
  return {p.x - size.width / 2, p.y - size.height / 2, size.width, size.height};
}

}  // namespace menu
