#pragma once
// The title screen and hub. The layer owns its state and four pieces, each made with it: the
// background (logo, drop zone, flying segments), the draggable title tiles, the title menu (the
// rows of title_menu_items.h) and the two submenus. The layer answers the back key and starts the
// games; the pieces draw on it.
#include <memory>
#include <string>

#include "common/menu_focus.h"
#include "common/popup_alert.h"
#include "common/scene_factory.h"
#include "engine/layer.h"
#include "engine/touch.h"
#include "menu/menu_state.h"

namespace menu {

class TitleBackground;
class TitleTiles;
class TitleMenu;
class Submenus;

// Scale of the title tiles for the screen's shape r = visible height / visible width.
float sprite_size_modifier_for(float ratio);

class MainMenu : public engine::Layer {
 public:
  // A new scene whose only child is a new MainMenu layer (none when its creation fails).
  static engine::ScenePtr create_scene();
  std::string kind() const override { return "MainMenu"; }

  MainMenu();
  ~MainMenu() override;
  void on_exit() override;
  bool init() override;

  // Fades to a new scene of the mode after the menu's exit animations; when the mode has no scene,
  // the menu stays as it is.
  void start_game(common::SceneKind kind);
  // Leaves the title for `scene` (a game's); false, the menu kept, when there is none.
  bool start_scene(engine::ScenePtr scene);
  // The click of a menu button, when the sound-effects option is on (read at every touch).
  void play_sound(const std::string& name);

  MenuState& state() { return state_; }
  const MenuState& state() const { return state_; }
  common::MenuFocus& focus() { return focus_; }
  // The quit warning is for the very next key: any other key, or a change of menu, ends it.
  void forget_quit_warning();
  TitleBackground& background() { return *background_; }
  TitleTiles& tiles() { return *tiles_; }
  TitleMenu& title_menu() { return *title_menu_; }
  Submenus& submenus() { return *submenus_; }

  // The node's unscaled content rectangle around its position, whatever its anchor and scale.
  static engine::Rect centred_rect(const engine::Node* node);

 private:
  void listen_for_back_key();
  void load_sprite_sheets();
  void on_back_key();
  // Escape on the title screen: the first press warns, a second within two seconds quits.
  void back_key_at_top();

  MenuState state_;
  engine::KeyListenerPtr back_key_listener;
  common::MenuFocus focus_;
  common::PopupAlerts popups{state_.popup_state()};
  std::unique_ptr<TitleBackground> background_;
  std::unique_ptr<TitleTiles> tiles_;
  std::unique_ptr<TitleMenu> title_menu_;
  std::unique_ptr<Submenus> submenus_;
};

}  // namespace menu
