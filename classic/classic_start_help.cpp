// How to Play from Classic's start card: a line under the card's text, H or a tap on it.
#include <memory>

#include "classic/classic_overlay.h"
#include "common/game_colours.h"
#include "common/game_kinds.h"
#include "common/help_screen.h"
#include "engine/touch.h"

namespace classic {

void ClassicOverlay::add_help_line() {
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  start_menu_lines[3] =
      menus_.add_menu_label("How to play: press H or tap here", v_.font_small * v_.size_modifier,
                            common::game_colours::pause_title, o.y + 0.3f * v.height,
                            o.x + 0.7f * v.width);
  if (help_keys_) return;
  help_keys_ = engine::KeyListener::create();
  help_keys_->on_key_pressed = [this](engine::KeyCode key, engine::Node*) {
    if (key == engine::KeyCode::H && start_menu_lines[3]) open_help();
  };
  engine::EventDispatcher::instance().add_listener(help_keys_, this);
}

void ClassicOverlay::open_help() {
  // One page at a time; it starts on Classic's.
  for (engine::Node* child : children())
    if (auto* open = dynamic_cast<common::HelpScreen*>(child); open && !open->closed()) return;
  size_t classic_page = 0;
  for (size_t i = 0; i < common::kGameKinds.size(); ++i)
    if (common::kGameKinds[i].mode == common::GameMode::Classic) classic_page = i;
  auto help = std::make_shared<common::HelpScreen>(classic_page);
  if (help->init()) add_child(help, common::InfoPanel::kZOrder);
}

}  // namespace classic
