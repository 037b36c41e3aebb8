// The options submenu: the sound-effects, disable-timer and reduce-motion switches and the version
// text.
#include "common/game_colours.h"
#include "common/settings_keys.h"
#include "engine/settings_store.h"
#include "menu/main_menu.h"
#include "menu/submenus.h"
#include "menu/title_menu.h"
#include "menu/menu_assets.h"
#include "menu/menu_state.h"

namespace menu {

void Submenus::show_options_submenu() {
  const auto& s = state_;
  const float W = s.visibleSize.width, H = s.visibleSize.height, ox = s.origin.x, oy = s.origin.y;
  const float panel_width = 0.8f * W;
  open_submenu_background();

  // At the panel's bottom-left corner.
  version_label = add_label("Quibloftly! " + s.app_version, "Inconsolata-Bold.ttf", 15,
                            engine::TextHAlign::Left, {0, 0}, {64, 64, 64, 255},
                            {ox + 0.1f * W + 2, oy + 0.1f * H});
  options_title = add_submenu_title("OPTIONS");
  // One caption over each quarter of the panel either side of the middle.
  auto add_caption = [&](const char* text, float dx, float y) {
    return add_label(text, "OpenSans-ExtraBold.ttf", 0.055f * H, engine::TextHAlign::Center,
                     {0.5f, 0}, common::game_colours::black, {ox + W / 2 + dx, oy + y * H});
  };
  sound_effects_caption = add_caption("Sound Effects", -0.25f * panel_width, 0.625f);
  disable_timer_caption = add_caption("Disable Timer", 0.25f * panel_width, 0.625f);
  // A row of its own, in the middle: three captions side by side do not fit a 4:3 panel.
  reduce_motion_caption = add_caption("Reduce motion", 0, 0.37f);

  // Each switch hangs under its caption.
  for (auto [option_switch, caption] : {std::pair{sound_effects_switch, sound_effects_caption},
                                        std::pair{disable_timer_switch, disable_timer_caption},
                                        std::pair{reduce_motion_switch, reduce_motion_caption}}) {
    const engine::Vec2 p = caption->position();
    option_switch->set_position(p.x, p.y - option_switch->content_size().height / 2);
  }
  ok_options->set_position(ok_button_position(ok_options));
}

void Submenus::hide_options_submenu() {
  // Switch changes reach storage only here.
  engine::SettingsStore::instance().flush();
  state_.tracker_menu_location = kTopMenu;
  menu_.title_menu().focus_page(TitlePage::Top, TitleAction::OpenOptions);
  close_submenu_background();
  remove_node(options_title);
  remove_node(sound_effects_caption);
  remove_node(disable_timer_caption);
  remove_node(reduce_motion_caption);
  remove_node(version_label);
  for (engine::Sprite* item :
       {ok_options, sound_effects_switch, disable_timer_switch, reduce_motion_switch})
    park(item);
}

void Submenus::toggle_option(engine::Sprite* option_switch, const char* key, bool absent) {
  auto& settings = engine::SettingsStore::instance();
  const bool now_on = !settings.get_bool(key, absent);
  option_switch->set_sprite_frame(now_on ? menu_assets::switch_on : menu_assets::switch_off);
  settings.set_bool(key, now_on);
}

}  // namespace menu
