// Creation of the Discover scene and board: the screen-dependent layout, the buttons and the
// helpers every part of the board uses.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "common/board_pieces.h"
#include "common/game_colours.h"
#include "common/game_kinds.h"
#include "common/letter_pool.h"
#include "common/screen_shape.h"
#include "common/settings_keys.h"
#include "discover/discover.h"
#include "discover/discover_overlay.h"
#include "discover/discover_process.h"
#include "discover/discover_state.h"
#include "discover/word_population.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "engine/texture.h"

namespace discover {

using engine::Vec2;

namespace {

constexpr const char* kTileSound = "sounds/tile_action2.ogg";
// Where elements not in use wait, relative to the visible origin.
constexpr Vec2 kParking{-1000, -1000};

}  // namespace

namespace {

engine::ScenePtr make_scene(const std::string& level, std::optional<common::DailyDate> daily) {
  auto scene = engine::Scene::create();
  // The round's figures and the game belong to this scene: an outgoing scene keeps its own.
  auto round = std::make_shared<common::RoundStats>();
  auto game = std::make_shared<DiscoverGame>(round);
  auto board = engine::create_layer<Discover>(game, level, daily);
  if (!board) return scene;
  scene->add_child(board, 0, tags::kBoard);
  if (auto overlay = engine::create_layer<DiscoverOverlay>(
          round, daily ? daily->text() : std::string(), daily ? level : std::string())) {
    // The review reads this board's game; the overlay only shows it.
    overlay->menus().word_review().set_review_source(
        [board = std::weak_ptr<Discover>(board)](const common::ReviewRequest& request) {
          const auto alive = board.lock();
          return alive ? alive->review_entries(request) : std::vector<common::ReviewEntry>();
        });
    overlay->set_game_over_handler([board = std::weak_ptr<Discover>(board)] {
      if (const auto alive = board.lock()) alive->stand_down();
    });
    overlay->set_summary_source([board = std::weak_ptr<Discover>(board)] {
      const auto alive = board.lock();
      return alive ? alive->round_summary() : common::RoundSummary{};
    });
    scene->add_child(overlay, DiscoverOverlay::kZOrder, DiscoverOverlay::kTag);
  }
  return scene;
}

}  // namespace

engine::ScenePtr Discover::create_scene(const std::string& level) {
  return make_scene(level, std::nullopt);
}

engine::ScenePtr Discover::create_daily_scene(const common::DailyDate& date,
                                              const std::string& level) {
  return make_scene(level, date);
}

Discover::Discover(std::shared_ptr<DiscoverGame> game, std::string level,
                   std::optional<common::DailyDate> daily)
    : game_(game ? std::move(game) : std::make_shared<DiscoverGame>()),
      first_level_(std::move(level)),
      daily_(daily),
      // Until a game starts: a fixed sequence, never drawn from before the start makes the game's.
      draws_(std::make_shared<common::DailyPuzzle>(uint64_t{0})),
      state_(std::make_unique<DiscoverState>()),
      specials_(std::make_unique<DiscoverSpecials>(*this)),
      tiles_(std::make_unique<DiscoverTiles>(*this)),
      difficulty_menu_(std::make_unique<DiscoverDifficultyMenu>(*this)),
      commands_(std::make_unique<DiscoverCommandButtons>(*this)),
      slots_(std::make_unique<DiscoverSlots>(*this)),
      soft_restart_(std::make_unique<DiscoverSoftRestart>(*this)) {
  game_->set_random(&draws_->draws());
}

bool Discover::init() {
  if (!engine::Layer::init()) return false;
  DiscoverState& s = state();
  auto& settings = engine::SettingsStore::instance();
  auto& director = engine::Director::instance();

  // The board on stage is the one this board replaces (play again): it stops before this one
  // starts, so its worker ends and it draws nothing more from the process's generators.
  if (engine::Scene* running = director.running_scene()) {
    if (auto* outgoing = dynamic_cast<Discover*>(running->get_child_by_tag(tags::kBoard));
        outgoing && outgoing != this)
      outgoing->give_way();
  }

  s.discover_visible_size = director.visible_size();
  s.discover_origin = director.visible_origin();
  set_screen_shape_scales();
  game().bool_dc_timer_is_disabled = settings.get_bool(common::keys::options_disable_timer, false);

  dictionary::open_word_database(s.str_hm_db_path, s.pdb_hm, s.int_hm_db_open_result);
  attach_word_database(s.supply, s.str_hm_db_path);

  board_sound_enabled = settings.get_bool(common::keys::options_sound_effects, false);
  if (board_sound_enabled) {
    engine::Audio::instance().preload_effect(kTileSound);
    engine::Audio::instance().set_effects_volume(1.0f);
  }

  reset_board_state();

  auto& frames = engine::SpriteFrameCache::instance();
  frames.add_sprite_frames_with_file("letter_tiles/letter_tiles.plist");
  frames.add_sprite_frames_with_file("letter_tiles/letter_tiles_warning.plist");

  const float w = s.discover_visible_size.width, h = s.discover_visible_size.height;
  const Vec2 o = s.discover_origin;
  difficulty_menu().add_difficulty_buttons();

  auto background = engine::Sprite::create("background_ingame.png");
  background->set_position(o.x + w / 2, o.y + h / 2);
  add_child(background, 0);

  add_play_area();

  auto loading = engine::Sprite::create("loading.png");
  loading->set_position(o + kParking);
  add_child(loading, 2, tags::kLoading);
  loading_sprite = loading.get();

  add_specials_and_commands();
  // Before the board's own keys: a key the menu takes is not also the board's.
  difficulty_menu().difficulty_focus.attach(this);
  set_keyboard_enabled();
  // A daily puzzle names its difficulty: its board deals at once. Without words it falls back
  // to the menu, which says why.
  const common::GameKind* level = common::find_game_kind(first_level_);
  const bool daily_level = daily_ && level && level->mode == common::GameMode::Discover;
  if (!daily_level || !begin_start_hangman_game(first_level_))
    difficulty_menu().show_difficulty_menu();
  return true;
}

void Discover::set_screen_shape_scales() {
  DiscoverState& s = state();
  const float ratio = s.discover_visible_size.height / s.discover_visible_size.width;
  s.scales = common::board_scales_for_ratio(ratio);
}

void Discover::reset_board_state() {
  DiscoverState& s = state();
  s.bool_dc_soft_restart = false;
  s.bool_dc_touch_disabled = false;
  s.bool_dc_waiting_for_word = false;
  s.int_dc_barren_racks = 0;
  s.int_hm_default_placeholder_tag = kPlaceholderTagBase;
  for (int i = 0; i < s.int_hm_max_playable_tiles; ++i) s.tile_is_moving_hm[i] = false;
  s.bool_hm_listeners_created = false;
  s.placeholders_being_cleared = false;
  tiles().drag_distance_x = 0;
  tiles().drag_distance_y = 0;
  s.int_playable_tiles_tag_hangman = kTileTagBase;
  s.int_hm_available_spaces = 0;
  s.int_played_tiles_hm = 0;
  s.int_hm_count_tiles = 0;
  s.int_hm_count_placeholders = 0;
  s.int_hm_count_placeholders_cleared = 0;
  s.int_dc_tiles_removed = 0;
  // The failure record of the searches (and the exhausted flag) start empty for this board.
  reset_for_new_rack(s.supply);
  s.int_hm_current_playable_tiles = s.int_hm_start_playable_tiles;
  s.float_tile_padding_hangman =
      static_cast<float>(static_cast<double>(s.discover_visible_size.width) * 0.0085);
}

void Discover::add_play_area() {
  DiscoverState& s = state();
  const float w = s.discover_visible_size.width, h = s.discover_visible_size.height;
  const Vec2 o = s.discover_origin;
  auto area = engine::Sprite::create("play_area_bg.png");
  const float ch = area->content_size().height;
  float slot_row_y = o.y + h / 2 + ch / 2;
  if (h / w != 0.75f) slot_row_y -= ch / 6;
  s.vec_hangman_away_area_center = {o.x + w / 2, slot_row_y};
  s.vec_hangman_home_area_center = {o.x + w / 2,
                                    static_cast<float>(0.3 * static_cast<double>(h) + o.y)};
  set_home_positions(s.vec_hangman_home_area_center);

  area->set_position(s.vec_hangman_away_area_center);
  area->set_opacity(0);
  area->set_scale(s.scales.area);
  add_child(area, 1);
  play_area_sprite = area.get();
  const double y = area->position().y;
  s.flt_hm_play_area_border = static_cast<float>(y - ch * 0.5);
  s.flt_hm_popup_position = static_cast<float>(y + ch * 0.5 * s.scales.area);
}

void Discover::add_specials_and_commands() {
  DiscoverState& s = state();
  auto submit = row_button("command_submit.png", s);
  auto clear = row_button("command_clear.png", s);
  const common::ButtonColumns x =
      specials().add(submit->bounding_box().size.width, clear->bounding_box().size.width);

  const float y_home = s.vec_hangman_home_area_center.y;
  submit->set_position(static_cast<float>(x.submit), y_home);
  add_child(submit, 1, tags::kSubmit);
  commands().button_submit = submit.get();
  clear->set_position(static_cast<float>(x.clear), y_home);
  add_child(clear, 1, tags::kClear);
  commands().button_clear = clear.get();
}

void Discover::set_home_positions(Vec2 center) {
  DiscoverState& s = state();
  const engine::Size tile = common::measured_tile_size();
  const float scale = s.scales.tile;
  const float pad = s.float_tile_padding_hangman;
  const float size = tile.width * scale;
  s.float_tile_size_hangman = size;

  float y = center.y + tile.height * scale / 2 + pad / 2;
  s.vec_hangman_hidden_area_y1 = {-500, y};
  s.vec_hangman_hidden_area_y2 = {-500, y - tile.height * scale - pad};
  const int n = s.int_hm_current_playable_tiles;
  const int per_row = n / s.int_hm_player_tiles_rows;
  const float x0 = center.x + size / 2 - (size * per_row + pad * (per_row - 1)) / 2;
  int row = 0;
  for (int k = 0; k < n; ++k) {
    if (k > 0 && k % per_row == 0) {
      y -= tile.height * scale + pad;
      s.vec_hangman_hidden_area_y2 = {-500, y};
      ++row;
    }
    const int column = k - row * per_row;
    const float x = x0 + tile.width * scale * column + pad * column;
    s.tile_home_coordinates_hangman[k] = {x, y};
    s.tile_hm_home_rects[k] = {x - tile.width / 4, y - tile.height / 4, tile.width / 2,
                               tile.height / 2};
  }
}

// The overlay is a sibling, so the way to it leads through the parent. The result is null while
// the board is not yet in a scene, as during init().
DiscoverOverlay* Discover::overlay() const {
  engine::Node* scene = parent();
  return scene ? dynamic_cast<DiscoverOverlay*>(scene->get_child_by_tag(DiscoverOverlay::kTag))
               : nullptr;
}

void Discover::popup(const std::string& text, const std::string& kind) const {
  if (DiscoverOverlay* o = overlay())
    o->popup_alert(text, kind, state().flt_hm_popup_position);
}

void Discover::stand_down() {
  // The menu covers the board: what is half-way stays so. No word is laid, no rack dealt and no
  // search started, so nothing is drawn from the generators the next game uses.
  unschedule_all();
  stop_population_worker(state().supply);
  loading_sprite->set_position(state().discover_origin + kParking);
  if (daily_line_) daily_line_->remove_from_parent(true);
  daily_line_ = nullptr;
}

void Discover::give_way() {
  replaced_ = true;
  stop_population_worker(state().supply);
  // Every step the board schedules is the game's (steps:: above).
  unschedule_all();
}

// Null when no child carries the tag, for instance after the tile was removed, or when the child
// is not a sprite.
engine::Sprite* Discover::tile_sprite(int index) const {
  return dynamic_cast<engine::Sprite*>(get_child_by_tag(kTileTagBase + index));
}

// The option is read once in init(), so a change in the settings takes effect with the next board.
void Discover::play_sound(const std::string& name) const {
  if (board_sound_enabled) engine::Audio::instance().play_effect(name, false, 1.0f, 0.0f, 1.0f);
}

// The point is converted to the node's own space, where the node keeps its unscaled size at any
// scale. A picture 200 wide that is shrunk to 0.95 therefore accepts touches over 190 on screen.
bool touch_inside(const engine::Touch& touch, const engine::Node* node) {
  const Vec2 p = node->convert_to_node_space(touch.location);
  const engine::Size size = node->content_size();
  return engine::Rect(0, 0, size.width, size.height).contains(p);
}

void Discover::on_exit() {
  engine::Layer::on_exit();
  unschedule(steps::kUpkeep);
  stop_population_worker(state().supply);
}

// The state's word supply joins a worker still running when the last reference goes (the worker
// may hold it a moment longer).
Discover::~Discover() = default;

}  // namespace discover
