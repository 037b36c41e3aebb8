// Creation of the Classic overlay and its heads-up display: clock (or infinity picture), score,
// pause symbol, the menu background and the popup stack.
#include "classic/classic_overlay.h"

#include "classic/classic_overlay_state.h"
#include "common/game_colours.h"
#include "common/screen_shape.h"
#include "common/settings_keys.h"
#include "common/time_text.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/saturating.h"
#include "engine/settings_store.h"

namespace classic {

namespace {

constexpr int kStartingHundredths = 1500;
constexpr float kFaderSeconds = 0.075f;
constexpr int kButtonZ = 104;
constexpr int kFaderZ = 1;
constexpr int kClockZ = 10;
constexpr int kHudZ = 1;
// The pause symbol of the icon font, U+F28B, in UTF-8.
constexpr const char* kPauseSymbol = "\xEF\x8A\x8B";

const char* const kPreloadedSounds[] = {"sounds/pause.ogg", "sounds/give_up.ogg",
                                        "sounds/time_running_out.ogg"};

void fade_node(engine::Node* node, uint8_t opacity) {
  if (!node) return;
  node->stop_all_actions();
  node->run_action(engine::act::fade_to(kFaderSeconds, opacity));
}

}  // namespace

ClassicOverlay::ClassicOverlay() : popups_(classic_overlay_state().popup_state()) {}

float ClassicOverlay::size_modifier_for(engine::Size visible) {
  return common::by_screen_shape(visible.height / visible.width, 1.0f, 0.75f, 0.65f, 1.0f);
}

float ClassicOverlay::clock_font_size(engine::Size visible, engine::Vec2 origin, float modifier) {
  const float divisor = visible.height / visible.width == 0.75f ? 12.0f : 14.0f;
  return (visible.width + origin.x) / divisor * modifier;
}

bool ClassicOverlay::init() {
  if (!engine::Layer::init()) return false;
  auto& s = classic_overlay_state();
  auto& director = engine::Director::instance();
  auto& store = engine::SettingsStore::instance();

  s.classic_overlay_visible_size = director.visible_size();
  s.classic_overlay_origin = director.visible_origin();

  key_listener_ = engine::KeyListener::create();
  key_listener_->on_key_released = [this](engine::KeyCode key, engine::Node*) {
    on_key_released(key);
  };
  engine::EventDispatcher::instance().add_listener(key_listener_, this);

  s.bool_cl_disable_timer = store.get_bool(common::keys::options_disable_timer, false);
  s.classicSpriteSizeModifier = size_modifier_for(s.classic_overlay_visible_size);

  s.int_cl_games_count = engine::saturating_add(store.get_int(common::keys::games_counter, 0), 1);
  store.set_int(common::keys::games_counter, s.int_cl_games_count);
  store.flush();

  s.bool_cl_begin_return_to_menu_initiated = false;
  s.bool_cl_begin_restart_game_initiated = false;

  sound_effects_enabled = store.get_bool(common::keys::options_sound_effects, false);
  if (sound_effects_enabled) {
    auto& audio = engine::Audio::instance();
    for (const char* sound : kPreloadedSounds) audio.preload_effect(sound);
    audio.set_effects_volume(1.0f);
  }

  s.font_large = 60;
  s.font_normal = 40;
  s.font_small = 25;
  s.bool_game_has_started = false;
  s.bool_game_over = false;
  s.bool_menu_is_showing = false;
  s.panel_margin = 0.1f;
  const engine::Vec2 o = s.classic_overlay_origin;
  const engine::Size v = s.classic_overlay_visible_size;
  const float left = o.x + s.panel_margin * v.width, right = o.x + (1 - s.panel_margin) * v.width;
  const float bottom = o.y + s.panel_margin * v.height, top = o.y + (1 - s.panel_margin) * v.height;
  s.panel_block = {engine::Vec2{left, top}, {right, top}, {right, bottom}, {left, bottom}};

  create_buttons();
  create_background_fader();
  create_clock();
  create_score_label();
  create_pause_glyph();

  popups_.attach(this, o, v);
  popups_.reset();
  s.int_word_count = 0;
  s.total_time_played = 0;

  show_start_menu();
  create_touch_listener();
  return true;
}

void ClassicOverlay::create_buttons() {
  const struct {
    const char* picture;
    engine::Sprite** member;
    int tag;
  } buttons[] = {
      {"ingame_menu_play.png", &button_play, kButtonPlayTag},
      {"ingame_menu_giveup.png", &button_give_up, kButtonGiveUpTag},
      {"ingame_menu_resume.png", &button_resume, kButtonResumeTag},
      {"ingame_menu_menu.png", &button_menu, kButtonMenuTag},
      {"ingame_menu_playagain.png", &button_play_again, kButtonPlayAgainTag},
  };
  for (const auto& b : buttons) {
    auto sprite = engine::Sprite::create(b.picture);
    *b.member = sprite.get();
    park(sprite.get());
    add_child(sprite, kButtonZ, b.tag);
  }
}

void ClassicOverlay::create_background_fader() {
  const auto& s = classic_overlay_state();
  auto fader = engine::Sprite::create("background_ingame.png");
  background_fader = fader.get();
  fader->set_position(s.classic_overlay_origin.x + s.classic_overlay_visible_size.width / 2,
                      s.classic_overlay_origin.y + s.classic_overlay_visible_size.height / 2);
  fader->set_opacity(0);
  add_child(fader, kFaderZ);
}

void ClassicOverlay::create_clock() {
  auto& s = classic_overlay_state();
  const engine::Vec2 o = s.classic_overlay_origin;
  const engine::Size v = s.classic_overlay_visible_size;
  // Centred on the middle, a sixth of its own height below 80 % of the screen.
  auto clock_position = [&](float content_height) {
    return engine::Vec2{o.x + v.width / 2, o.y + 0.8f * v.height - content_height / 6};
  };
  // Also kept with the timer disabled, so the board's calls meet the value of this game.
  s.int_milliseconds_remaining = kStartingHundredths;
  if (!s.bool_cl_disable_timer) {
    auto label = engine::Label::create_with_ttf(common::format_time_text(kStartingHundredths),
                                                "Inconsolata-Regular.ttf",
                                                clock_font_size(v, o, s.classicSpriteSizeModifier));
    clock_label_ = label.get();
    label->set_text_color(common::game_colours::hud);
    label->set_position(clock_position(label->content_size().height));
    add_child(label, kClockZ);
    return;
  }
  auto infinity = engine::Sprite::create("infinity.png");
  infinity_sprite_ = infinity.get();
  infinity->set_position(clock_position(infinity->content_size().height));
  infinity->run_action(engine::act::repeat_forever(
      engine::act::sequence({engine::act::delay(20.0f), engine::act::rotate_by(1.0f, 180.0f)})));
  add_child(infinity, kClockZ);
}

void ClassicOverlay::create_score_label() {
  auto& s = classic_overlay_state();
  s.int_current_score = 0;
  s.int_score_display = 0;
  auto label = engine::Label::create_with_ttf("00000", "Inconsolata-Bold.ttf", 40);
  score_label_ = label.get();
  label->set_text_color(common::game_colours::hud);
  label->set_anchor_point({0, 1});
  // Flush with the top edge, its right edge 10 units from the right edge.
  const engine::Vec2 o = s.classic_overlay_origin;
  const engine::Size v = s.classic_overlay_visible_size;
  label->set_position(o.x + v.width - label->content_size().width - 10, o.y + v.height);
  add_child(label, kHudZ);
}

void ClassicOverlay::create_pause_glyph() {
  const auto& s = classic_overlay_state();
  auto glyph = engine::Label::create_with_ttf(kPauseSymbol, "fontawesome-webfont.ttf", 33);
  pause_glyph_ = glyph.get();
  glyph->set_text_color(common::game_colours::hud);
  glyph->set_anchor_point({0, 1});
  const engine::Vec2 o = s.classic_overlay_origin;
  glyph->set_position(o.x + 9, o.y + s.classic_overlay_visible_size.height - 7);
  add_child(glyph, kHudZ);
}

void ClassicOverlay::create_touch_listener() {
  touch_listener_ = engine::TouchListener::create();
  touch_listener_->set_swallow_touches(true);
  touch_listener_->on_began = [this](const engine::Touch& t, engine::Node*) {
    return on_touch_began(t);
  };
  touch_listener_->on_moved = [](const engine::Touch&, engine::Node*) {};
  touch_listener_->on_ended = [this](const engine::Touch& t, engine::Node*) { on_touch_ended(t); };
  engine::EventDispatcher::instance().add_listener(touch_listener_, this);
}

void ClassicOverlay::show_background_fader(bool on) {
  fade_node(background_fader, on ? 255 : 0);
  fade_node(pause_glyph_, on ? 0 : 255);
  fade_node(score_label_, on ? 0 : 255);
}

void ClassicOverlay::play_sound(const std::string& file) {
  if (sound_effects_enabled) engine::Audio::instance().play_effect(file, false, 1.0f, 0.0f, 1.0f);
}

void ClassicOverlay::popup_alert(const std::string& text, const std::string& kind, float y) {
  popups_.alert(text, kind, y);
}

void ClassicOverlay::popup_alert_close(int index) { popups_.close(index); }

}  // namespace classic
