// Creation of an overlay's heads-up display, its menu background and buttons, and the pieces of
// creation both overlays run in their own order.
#include "common/game_overlay.h"

#include <utility>

#include "common/game_colours.h"
#include "common/screen_shape.h"
#include "common/settings_keys.h"
#include "common/time_text.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/saturating.h"
#include "engine/settings_store.h"

namespace common {

namespace {

constexpr float kFaderSeconds = 0.075f;
constexpr int kButtonZ = 104;
constexpr int kFaderZ = 1;
constexpr int kClockZ = 10;
constexpr int kHudZ = 1;
// The pause symbol of the icon font, U+F28B, in UTF-8.
constexpr const char* kPauseSymbol = "\xEF\x8A\x8B";

const char* const kPreloadedSounds[] = {"sounds/pause.ogg", "sounds/give_up.ogg",
                                        "sounds/time_running_out.ogg"};

uint8_t fade_target(bool on, bool shown_in_menus) { return on == shown_in_menus ? 255 : 0; }

void fade_node(engine::Node* node, uint8_t opacity) {
  if (!node) return;
  node->stop_all_actions();
  node->run_action(engine::act::fade_to(kFaderSeconds, opacity));
}

}  // namespace

GameOverlay::GameOverlay(std::shared_ptr<RoundStats> round, float& popup_width,
                         OverlayFlavour flavour)
    : round_(round ? std::move(round) : std::make_shared<RoundStats>()),
      flavour_(flavour),
      popups_(PopupState::of(popup_stack_, popup_width)) {}

float GameOverlay::size_modifier_for(engine::Size visible) {
  return by_screen_shape(visible.height / visible.width, 1.0f, 0.75f, 0.65f, 1.0f);
}

float GameOverlay::clock_font_size(engine::Size visible, engine::Vec2 origin, float modifier) {
  const float divisor = visible.height / visible.width == 0.75f ? 12.0f : 14.0f;
  return (visible.width + origin.x) / divisor * modifier;
}

void GameOverlay::record_visible_area() {
  auto& director = engine::Director::instance();
  v_.visible_size = director.visible_size();
  v_.origin = director.visible_origin();
}

void GameOverlay::listen_for_back_key() {
  key_listener_ = engine::KeyListener::create();
  key_listener_->on_key_released = [this](engine::KeyCode key, engine::Node*) {
    on_key_released(key);
  };
  key_listener_->on_key_pressed = [this](engine::KeyCode key, engine::Node*) {
    if (key != kReviewKey || !review_allowed()) return;
    review_showing() ? hide_review() : show_review();
  };
  key_listener_->on_focus_lost = [this](engine::Node*) { on_focus_lost(); };
  engine::EventDispatcher::instance().add_listener(key_listener_, this);
  focus_.attach(this);
}

void GameOverlay::read_timer_option() {
  v_.disable_timer = engine::SettingsStore::instance().get_bool(keys::options_disable_timer, false);
}

void GameOverlay::compute_size_modifier() { v_.size_modifier = size_modifier_for(v_.visible_size); }

void GameOverlay::count_game() {
  auto& store = engine::SettingsStore::instance();
  v_.games_count = engine::saturating_add(store.get_int(keys::games_counter, 0), 1);
  store.set_int(keys::games_counter, v_.games_count);
  store.flush();
}

void GameOverlay::read_sound_option_and_preload() {
  sound_effects_enabled =
      engine::SettingsStore::instance().get_bool(keys::options_sound_effects, false);
  if (!sound_effects_enabled) return;
  auto& audio = engine::Audio::instance();
  for (const char* sound : kPreloadedSounds) audio.preload_effect(sound);
  audio.set_effects_volume(1.0f);
}

void GameOverlay::fill_panel_block() {
  v_.panel_margin = 0.1f;
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  const float left = o.x + v_.panel_margin * v.width, right = o.x + (1 - v_.panel_margin) * v.width;
  const float bottom = o.y + v_.panel_margin * v.height,
              top = o.y + (1 - v_.panel_margin) * v.height;
  v_.panel_block = {engine::Vec2{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

void GameOverlay::create_buttons() {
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
      {"ingame_menu_words.png", &button_words, kButtonWordsTag},
  };
  for (const auto& b : buttons) {
    auto sprite = engine::Sprite::create(b.picture);
    *b.member = sprite.get();
    park(sprite.get());
    add_child(sprite, kButtonZ, b.tag);
  }
}

void GameOverlay::create_background_fader() {
  auto fader = engine::Sprite::create("background_ingame.png");
  background_fader = fader.get();
  fader->set_position(v_.origin.x + v_.visible_size.width / 2,
                      v_.origin.y + v_.visible_size.height / 2);
  fader->set_opacity(0);
  add_child(fader, kFaderZ);
}

void GameOverlay::create_clock(int hundredths, uint8_t opacity) {
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  // Centred on the middle, a sixth of its own height below 80 % of the screen.
  auto clock_position = [&](float content_height) {
    return engine::Vec2{o.x + v.width / 2, o.y + 0.8f * v.height - content_height / 6};
  };
  // Also kept with the timer disabled, so the board's calls meet the value of this game.
  round_->time_remaining = hundredths;
  if (!v_.disable_timer) {
    auto label =
        engine::Label::create_with_ttf(format_time_text(hundredths), "Inconsolata-Regular.ttf",
                                       clock_font_size(v, o, v_.size_modifier));
    clock_label_ = label.get();
    label->set_text_color(game_colours::hud);
    label->set_position(clock_position(label->content_size().height));
    label->set_opacity(opacity);
    add_child(label, kClockZ);
    return;
  }
  auto infinity = engine::Sprite::create("infinity.png");
  infinity_sprite_ = infinity.get();
  infinity->set_position(clock_position(infinity->content_size().height));
  infinity->set_opacity(opacity);
  infinity->run_action(engine::act::repeat_forever(
      engine::act::sequence({engine::act::delay(20.0f), engine::act::rotate_by(1.0f, 180.0f)})));
  add_child(infinity, kClockZ);
}

void GameOverlay::create_score_label(uint8_t opacity) {
  round_->current_score = 0;
  round_->score_display = 0;
  auto label = engine::Label::create_with_ttf("00000", "Inconsolata-Bold.ttf", 40);
  score_label_ = label.get();
  label->set_text_color(game_colours::hud);
  label->set_anchor_point({0, 1});
  // Flush with the top edge, its right edge 10 units from the right edge.
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  label->set_position(o.x + v.width - label->content_size().width - 10, o.y + v.height);
  label->set_opacity(opacity);
  add_child(label, kHudZ);
}

void GameOverlay::create_pause_glyph(uint8_t opacity) {
  auto glyph = engine::Label::create_with_ttf(kPauseSymbol, "fontawesome-webfont.ttf", 33);
  pause_glyph_ = glyph.get();
  glyph->set_text_color(game_colours::hud);
  glyph->set_anchor_point({0, 1});
  glyph->set_position(v_.origin.x + 9, v_.origin.y + v_.visible_size.height - 7);
  glyph->set_opacity(opacity);
  add_child(glyph, kHudZ);
}

void GameOverlay::reset_popups() {
  popups_.attach(this, v_.origin, v_.visible_size);
  popups_.reset();
}

void GameOverlay::create_touch_listener(bool swallow) {
  touch_listener_ = engine::TouchListener::create();
  touch_listener_->set_swallow_touches(swallow);
  touch_listener_->on_began = [this](const engine::Touch& t, engine::Node*) {
    return on_touch_began(t);
  };
  touch_listener_->on_moved = [](const engine::Touch&, engine::Node*) {};
  touch_listener_->on_ended = [this](const engine::Touch& t, engine::Node*) {
    // The WORDS button works alike in both modes and both menus.
    if (review_allowed() && hit(button_words, convert_to_node_space(t.location))) {
      release_buttons();
      return review_showing() ? hide_review() : show_review();
    }
    on_touch_ended(t);
  };
  engine::EventDispatcher::instance().add_listener(touch_listener_, this);
}

void GameOverlay::show_background_fader(bool on) {
  fade_node(background_fader, fade_target(on, true));
  fade_node(pause_glyph_, fade_target(on, false));
  fade_node(score_label_, fade_target(on, false));
  if (!flavour_.fader_covers_clock) return;
  fade_node(clock_label_, fade_target(on, false));
  if (infinity_sprite_) {
    // Only the previous fade stops: the picture keeps turning behind the menus.
    if (infinity_fade_) infinity_sprite_->stop_action(infinity_fade_.get());
    infinity_fade_ = engine::act::fade_to(kFaderSeconds, fade_target(on, false));
    infinity_sprite_->run_action(infinity_fade_);
  }
}

void GameOverlay::play_sound(const std::string& file) {
  if (sound_effects_enabled) engine::Audio::instance().play_effect(file, false, 1.0f, 0.0f, 1.0f);
}

void GameOverlay::popup_alert(const std::string& text, const std::string& kind, float y) {
  popups_.alert(text, kind, y);
}

void GameOverlay::popup_alert_close(int index) { popups_.close(index); }

void GameOverlay::note(const char* line) const {
  if (flavour_.writes_log) engine::log(line);
}

}  // namespace common
