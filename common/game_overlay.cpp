// Creation of an overlay's heads-up display, its menu background and buttons, and the pieces of
// creation both overlays run in their own order.
#include "common/game_overlay.h"

#include <utility>

#include "common/game_colours.h"
#include "common/screen_shape.h"
#include "common/settings_keys.h"
#include "common/time_text.h"
#include "engine/announcer.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "common/saturating.h"
#include "engine/settings_store.h"

namespace common {

namespace {


const char* const kPreloadedSounds[] = {"sounds/pause.ogg", "sounds/give_up.ogg",
                                        "sounds/time_running_out.ogg"};

}  // namespace

GameOverlay::GameOverlay(std::shared_ptr<RoundStats> round, float& popup_width,
                         OverlayFlavour flavour)
    : round_(round ? std::move(round) : std::make_shared<RoundStats>()),
      flavour_(flavour),
      hud_(*this, v_, *round_, flavour.fader_covers_clock),
      counters_(*this, *round_, flavour.ends_at_or_below_zero),
      buttons_(*this, v_),
      menus_(*this, v_, *round_, hud_, buttons_),
      popups_(PopupState::of(popup_stack_, popup_width)) {}

float GameOverlay::size_modifier_for(engine::Size visible) {
  return by_screen_shape(visible.height / visible.width, 1.0f, 0.75f, 0.65f, 1.0f);
}

// Only a height of exactly three quarters of the width gets the larger text. With origin 0 and
// modifier 1, a 1024 x 768 area gives 1024 / 12, about 85.3, while 640 x 960 gives 640 / 14, about
// 45.7.
float GameOverlay::clock_font_size(engine::Size visible, engine::Vec2 origin, float modifier) {
  const float divisor = visible.height / visible.width == 0.75f ? 12.0f : 14.0f;
  return (visible.width + origin.x) / divisor * modifier;
}

// Has to run before the steps that measure or place anything: the size modifier, the panel block,
// the buttons, the clock, the labels and the popups all work from these two values.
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
    // A key means the player is back.
    v_.focus_lost_before_start = false;
    if (key != OverlayMenus::kReviewKey || !menus_.review_allowed() || menus_.focus.keys_held())
      return;
    menus_.toggle_review();
  };
  key_listener_->on_focus_lost = [this](engine::Node*) { on_focus_lost(); };
  engine::EventDispatcher::instance().add_listener(key_listener_, this);
  menus_.focus.attach(this);
}

// Must come before create_clock, which chooses between the label and the infinity picture by this
// flag. Without a stored option the timer runs.
void GameOverlay::read_timer_option() {
  v_.disable_timer = engine::SettingsStore::instance().get_bool(keys::options_disable_timer, false);
}

void GameOverlay::compute_size_modifier() { v_.size_modifier = size_modifier_for(v_.visible_size); }

void GameOverlay::count_game() {
  auto& store = engine::SettingsStore::instance();
  v_.games_count = common::saturating_add(store.get_int(keys::games_counter, 0), 1);
  store.set_int(keys::games_counter, v_.games_count);
  store.flush();
}

// The option counts as off until it has been stored. It is read once here and kept in
// sound_effects_enabled, which play_sound checks, so a later change to the setting does not reach
// this overlay.
void GameOverlay::read_sound_option_and_preload() {
  sound_effects_enabled =
      engine::SettingsStore::instance().get_bool(keys::options_sound_effects, false);
  if (!sound_effects_enabled) return;
  auto& audio = engine::Audio::instance();
  for (const char* sound : kPreloadedSounds) audio.preload_effect(sound);
  audio.set_effects_volume(1.0f);
}

bool GameOverlay::begin_creation() {
  if (!engine::Layer::init()) return false;
  record_visible_area();
  listen_for_back_key();
  read_timer_option();
  compute_size_modifier();
  count_game();
  v_.return_to_menu_requested = false;
  v_.restart_requested = false;
  read_sound_option_and_preload();

  v_.font_large = 60;
  v_.font_normal = 40;
  v_.font_small = 25;
  round_->game_has_started = false;
  round_->game_over = false;
  round_->word_count = 0;
  round_->total_time_played = 0;
  v_.menu_is_showing = false;
  fill_panel_block();

  buttons_.create_buttons();
  hud_.create_background_fader();
  return true;
}

// With origin 0 and a 640 x 960 area the panel spans x 64 to 576 and y 96 to 864. The corner order
// matters, since the button placement takes index 2 as bottom right and index 3 as bottom left.
// make_title_card also reads the margin set here.
void GameOverlay::fill_panel_block() {
  v_.panel_margin = 0.1f;
  const engine::Vec2 o = v_.origin;
  const engine::Size v = v_.visible_size;
  const float left = o.x + v_.panel_margin * v.width, right = o.x + (1 - v_.panel_margin) * v.width;
  const float bottom = o.y + v_.panel_margin * v.height,
              top = o.y + (1 - v_.panel_margin) * v.height;
  v_.panel_block = {engine::Vec2{left, top}, {right, top}, {right, bottom}, {left, bottom}};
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
    // A finger that came down before this menu appeared (on a board button, as the clock ran
    // out) was aimed at what lay there then: it taps nothing of the menu. The buttons drop such
    // a touch themselves as a menu places them.
    if (touch_menus_shown_ != menus_.menus_shown()) return;
    on_touch_ended(t);
  };
  engine::EventDispatcher::instance().add_listener(touch_listener_, this);
  listen_to_buttons();
}

void GameOverlay::listen_to_buttons() {
  auto when = [this](engine::Sprite* sprite, std::function<void()> click) {
    engine::Button& button = buttons_.button(sprite);
    // A touch means the player is back.
    button.on_press = [this] { v_.focus_lost_before_start = false; };
    button.on_click = std::move(click);
  };
  when(buttons_.button_play, [this] { play_tapped(); });
  when(buttons_.button_menu, [this] { menu_tapped(); });
  // Give Up asks first; pressed again on the question, it gives up.
  when(buttons_.button_give_up, [this] {
    if (v_.return_to_menu_requested || round_->game_over) return;
    if (menus_.give_up_question_showing()) return give_up_game();
    menus_.ask_give_up();
    engine::announce("Give up this game? Keep playing, or give up");
  });
  when(buttons_.button_keep_playing, [this] { menus_.back_to_pause_menu(); });
  when(buttons_.button_resume, [this] {
    if (!v_.return_to_menu_requested) resume_game();
  });
  when(buttons_.button_play_again, [this] {
    if (round_->game_over && !v_.restart_requested) play_again();
  });
  // The WORDS button works alike in both modes and both menus.
  when(buttons_.button_words, [this] {
    if (menus_.review_allowed()) menus_.toggle_review();
  });
  // The sound of giving up, at the press that answers the question.
  if (flavour_.give_up_press_sound)
    buttons_.button(buttons_.button_give_up).on_press = [this] {
      v_.focus_lost_before_start = false;
      if (menus_.give_up_question_showing()) play_sound(flavour_.give_up_press_sound);
    };

  // The pause symbol's reach runs from its corner of the screen to twice its size; the board
  // below still gets the touch.
  if (!hud_.pause_glyph) return;
  // No pressed look, as ever.
  pause_button_ =
      std::make_unique<engine::Button>(hud_.pause_glyph, engine::ButtonLook{1.0f, 1.0f, 0.1f, ""});
  const engine::Size size = hud_.pause_glyph->content_size();
  constexpr float kFar = 100000;
  pause_button_->set_touch_area(
      engine::Rect(-kFar, -size.height, kFar + 2 * size.width, kFar + size.height));
  pause_button_->let_touches_through();
  pause_button_->enabled = [this] { return !v_.menu_is_showing; };
  pause_button_->on_press = [this] { v_.focus_lost_before_start = false; };
  pause_button_->on_click = [this] { enter_pause(flavour_.pause_tap_sound); };
}

void GameOverlay::menu_tapped() {
  // Shown only in the game-over menu, so the game need not be checked as over.
  if (!v_.return_to_menu_requested) give_up();
}

void GameOverlay::play_sound(const std::string& file) {
  if (sound_effects_enabled) engine::Audio::instance().play_effect(file, false, 1.0f, 0.0f, 1.0f);
}

void GameOverlay::popup_alert(const std::string& text, const std::string& kind, float y) {
  popups_.alert(text, kind, y);
}

void GameOverlay::popup_alert_close(int index) { popups_.close(index); }

void GameOverlay::note(const char* line) const {
  if (flavour_.writes_log) engine::debug(line);
}

}  // namespace common
