// Creation of the Classic scene and board, the screen-dependent layout, dealing and the slide-out
// of every tile before a new rack.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "classic/classic.h"
#include "classic/classic_overlay.h"
#include "classic/classic_state.h"
#include "common/board_pieces.h"
#include "common/game_colours.h"
#include "common/letter_pool.h"
#include "common/reduced_motion.h"
#include "common/screen_shape.h"
#include "common/settings_keys.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/random_source.h"
#include "engine/settings_store.h"
#include "engine/texture.h"

namespace classic {

using engine::Vec2;

namespace {

// One tile starts dropping per interval, so the last of sixteen starts 15 * 0.05 = 0.75 seconds
// after the first.
constexpr float kDropInterval = 0.05f;
constexpr float kDropScaleSeconds = 0.1f;
// The fade outlasts the scaling, so this is the time the rack waits after its last tile has
// started.
constexpr float kDropFadeSeconds = 0.3f;
constexpr const char* kRackSettledKey = "rack_settled";
constexpr float kSlideOutStagger = 0.03f;
constexpr float kSlideOutDuration = 0.5f;

// A rectangle of the given size centred on a point.
engine::Rect centred_rect(Vec2 centre, float width, float height) {
  // The rectangle starts at its corner, half a size away from the centre: centre (100, 50) with
  // size 40 by 20 starts at (80, 40).
  return {centre.x - width / 2, centre.y - height / 2, width, height};
}

}  // namespace

namespace {

engine::ScenePtr make_scene(std::shared_ptr<common::DailyPuzzle> daily) {
  auto scene = engine::Scene::create();
  // The round's figures belong to this scene: an outgoing scene keeps its own.
  auto round = std::make_shared<common::RoundStats>();
  auto board = engine::create_layer<Classic>(round, daily);
  if (!board) return scene;
  scene->add_child(board, 0, classic_tags::kScene);
  if (auto overlay = engine::create_layer<ClassicOverlay>(round, daily ? daily->date().text() : std::string())) {
    // The review reads this board's game; the overlay only shows it.
    overlay->menus().word_review().set_review_source(
        [board = std::weak_ptr<Classic>(board)](const common::ReviewRequest& request) {
          const auto alive = board.lock();
          return alive ? alive->review_entries(request) : std::vector<common::ReviewEntry>();
        });
    overlay->set_summary_source([board = std::weak_ptr<Classic>(board)] {
      const auto alive = board.lock();
      return alive ? alive->round_summary() : common::RoundSummary{};
    });
    scene->add_child(overlay, 2, classic_tags::kOverlay);
  }
  return scene;
}

}  // namespace

engine::ScenePtr Classic::create_scene() { return make_scene(nullptr); }

engine::ScenePtr Classic::create_daily_scene(const common::DailyDate& date) {
  return make_scene(std::make_shared<common::DailyPuzzle>(date, common::game_kind("classic").name));
}

Classic::Classic(std::shared_ptr<common::RoundStats> round,
                 std::shared_ptr<common::DailyPuzzle> daily)
    : round_(round ? std::move(round) : std::make_shared<common::RoundStats>()),
      daily_(std::move(daily)),
      // A daily puzzle's awards, bonus seconds and hint lengths come from its own draws.
      game_(std::make_unique<ClassicGame>(
          round_, daily_ ? ClassicGame::Uniform([puzzle = daily_](int low, int high) {
            return puzzle->uniform(low, high);
          })
                         : ClassicGame::Uniform(classic_uniform))),
      state_(std::make_unique<ClassicState>()),
      specials_(std::make_unique<ClassicSpecials>(*this)),
      tiles_(std::make_unique<ClassicTiles>(*this)),
      commands_(std::make_unique<ClassicCommandButtons>(*this)) {}

bool Classic::init() {
  if (!engine::Layer::init()) return false;
  ClassicState& s = state();
  auto& settings = engine::SettingsStore::instance();
  auto& director = engine::Director::instance();

  // The board on stage is the one this board replaces (play again): it stops before this one
  // starts, so it draws nothing more from the process's generators.
  if (engine::Scene* running = director.running_scene()) {
    if (auto* outgoing = dynamic_cast<Classic*>(running->get_child_by_tag(classic_tags::kScene));
        outgoing && outgoing != this)
      outgoing->give_way();
  }
  s.letters_seed = engine::RandomSource::instance().time_seed();
  std::srand(s.letters_seed);
  // The generator of awards and hint lengths is seeded once, on the first board.
  classic_rng();

  s.classic_visible_size = director.visible_size();
  s.classic_origin = director.visible_origin();
  s.float_tile_padding =
      static_cast<float>(static_cast<double>(s.classic_visible_size.width) * 0.0085);
  game_->bool_cl_timer_is_disabled =
      settings.get_bool(common::keys::options_disable_timer, false);
  set_screen_shape_scales();

  sound_effects_enabled = settings.get_bool(common::keys::options_sound_effects, false);
  if (sound_effects_enabled) {
    auto& audio = engine::Audio::instance();
    audio.preload_effect("sounds/invalid_word.ogg");
    audio.preload_effect("sounds/tile_action2.ogg");
    audio.preload_effect("sounds/special_trash.ogg");
    audio.set_effects_volume(1.0f);
  }

  const common::SpecialKeySet& specials = rules::kKind.special_keys;
  game_->set_specials(settings.get_int(specials[0], 0), settings.get_int(specials[1], 0),
                      settings.get_int(specials[2], 0));

  dictionary::open_word_database(s.path, s.pdb, s.int_db_open_result);
  load_hint_candidates(s);

  engine::SpriteFrameCache::instance().add_sprite_frames_with_file(
      "letter_tiles/letter_tiles.plist");

  add_background_and_play_area();
  add_specials_and_commands();
  set_touch_enabled();
  set_keyboard_enabled();
  return true;
}

void Classic::set_screen_shape_scales() {
  ClassicState& s = state();
  const float ratio = s.classic_visible_size.height / s.classic_visible_size.width;
  s.scales = common::board_scales_for_ratio(ratio);
}

void Classic::add_background_and_play_area() {
  ClassicState& s = state();
  const float w = s.classic_visible_size.width, h = s.classic_visible_size.height;
  const float ox = s.classic_origin.x, oy = s.classic_origin.y;
  const float ratio = h / w;

  auto background = engine::Sprite::create("background_ingame.png");
  background->set_position(ox + w / 2, oy + h / 2);
  add_child(background, 0);

  auto play_area = engine::Sprite::create("play_area_bg.png");
  const float ch = play_area->content_size().height;
  Vec2 away{ox + w / 2, oy + h / 2 + ch / 2};
  if (ratio != 0.75f) away.y -= ch / 6;
  s.vec_away_area_center = away;
  s.vec_home_area_center = {ox + w / 2, static_cast<float>(static_cast<double>(h) * 0.3 + oy)};

  set_home_positions(s.vec_home_area_center);
  get_new_playable_tiles();

  play_area_ = play_area.get();
  play_area->set_position(s.vec_away_area_center);
  play_area->set_opacity(255);
  play_area->set_scale(s.scales.area);
  add_child(play_area, 1);
  const double y = play_area->position().y;
  s.popup_position = static_cast<float>(y + ch * 0.5 * s.scales.area);
  s.play_area_border = static_cast<float>(y - ch * 0.5);
}

void Classic::add_specials_and_commands() {
  ClassicState& s = state();
  auto submit = row_button("command_submit.png", s);
  auto clear = row_button("command_clear.png", s);
  const common::ButtonColumns x =
      specials().add(submit->bounding_box().size.width, clear->bounding_box().size.width);

  const float y_home = s.vec_home_area_center.y;
  submit->set_position(static_cast<float>(x.submit), y_home);
  add_child(submit, 1, classic_tags::kSubmit);
  clear->set_position(static_cast<float>(x.clear), y_home);
  add_child(clear, 1, classic_tags::kClear);
}

void Classic::set_home_positions(Vec2 center) {
  ClassicState& s = state();
  const engine::Size tile = common::measured_tile_size();
  const float pad = s.float_tile_padding;
  const float t = tile.width * s.scales.tile;
  const float row_height = tile.height * s.scales.tile;
  s.float_tile_size = t;

  const float upper_y = center.y + row_height / 2 + pad / 2;
  const float lower_y = upper_y - (row_height + pad);
  s.vec_hidden_area_y1 = {-500, upper_y};
  s.vec_hidden_area_y2 = {-500, lower_y};
  const int cols = game_->int_current_playable_tiles / s.int_player_tiles_rows;
  const float x0 = center.x + t / 2 - (t * cols + pad * (cols - 1)) / 2;
  for (int j = 0; j < game_->int_current_playable_tiles; ++j) {
    const int column = j % cols;
    const Vec2 point{x0 + column * (t + pad), j < cols ? upper_y : lower_y};
    s.tile_home_coordinates[j] = point;
    s.tile_home_rects[j] = centred_rect(point, tile.width / 2, tile.height / 2);
  }
}

void Classic::set_away_coordinates(Vec2 center) {
  ClassicState& s = state();
  const engine::Size tile = common::measured_tile_size();
  const int n = game_->int_played_tiles;
  const float scale = s.scales.tile, pad = s.float_tile_padding;
  float x = center.x;
  if (n >= 2)
    x = center.x - (tile.width * scale * n) / 2 + (tile.width * scale) / 2 - pad * (n - 1) / 2;
  for (int j = 0; j < n; ++j) {
    s.tile_away_coordinates[j] = {x, center.y};
    s.tile_away_rects[j] = centred_rect({x, center.y}, tile.width / 2, tile.height / 2);
    x += tile.width * scale + pad;
  }
}

void Classic::get_new_playable_tiles() {
  ClassicState& s = state();
  s.int_playable_tiles_tag = kTileTagBase;
  // A daily puzzle deals its racks in order; any other game draws with rand().
  std::array<int, common::DailyPuzzle::kRackTiles> daily_rack{};
  if (daily_) daily_rack = daily_->next_rack();
  for (int i = 0; i < game_->int_current_playable_tiles; ++i) {
    const int b = daily_ && i < common::DailyPuzzle::kRackTiles ? daily_rack[i]
                                                                 : common::letter_pool::draw_letter();
    auto tile =
        engine::Sprite::create_with_sprite_frame_name(common::letter_pool::tiles_frame_names()[b]);
    tile->set_opacity(0);
    tile->set_position(s.tile_home_coordinates[i]);
    add_child(tile, 1, s.int_playable_tiles_tag);
    game_->deal_tile(i, common::letter_pool::letters()[b]);
    // A new tile is not sliding anywhere, whatever the tile before it was doing.
    s.tile_is_moving[i] = false;
    ++s.int_playable_tiles_tag;
  }
  s.int_playable_tiles_tag = kTileTagBase;
  s.bool_cl_rack_dropping_in = true;
  schedule("run_drop_animation", [this](float dt) { run_drop_animation(dt); },
           kDropInterval);
}

void Classic::run_drop_animation(float) {
  ClassicState& s = state();
  // Tile k drops k-th, so every tile drops exactly once even if the rack is rearranged meanwhile.
  if (engine::Sprite* tile = tile_sprite(s.int_count_tiles)) {
    // With reduced motion the tile shows at its size at once; it still fades in.
    if (common::reduced_motion()) {
      tile->set_scale(s.scales.tile);
    } else {
      tile->set_scale(1.4f);
      tile->run_action(engine::act::scale_to(kDropScaleSeconds, s.scales.tile));
    }
    tile->run_action(engine::act::fade_to(kDropFadeSeconds, 255));
  }
  if (++s.int_count_tiles >= game_->int_current_playable_tiles) {
    s.int_count_tiles = 0;
    unschedule("run_drop_animation");
    // The rack stays busy until the last tile's fade has ended: moving a tile stops its actions,
    // and a fade stopped half-way would leave the letter faded for the rest of the rack.
    schedule_once(kRackSettledKey, [this](float) { rack_settled(); },
                  kDropFadeSeconds);
  }
}

void Classic::rack_settled() {
  ClassicState& s = state();
  // Every fade has run its course by now; whatever stopped one, no tile stays faded.
  for (int i = 0; i < game_->int_current_playable_tiles; ++i) {
    if (engine::Sprite* tile = tile_sprite(i)) tile->set_opacity(255);
  }
  s.bool_cl_rack_dropping_in = false;
  s.bool_cl_trash_active = false;
}

void Classic::remove_all_tiles() {
  ClassicState& s = state();
  // A rack still dropping in (a trash right after the board appeared) is leaving: its drop-in
  // must not run on, or its end would clear the trash flag half-way through the slide-out and a
  // second trash would strand the rack with no tiles at all.
  unschedule("run_drop_animation");
  unschedule(kRackSettledKey);
  s.int_count_tiles = 0;
  s.int_tiles_removed = 0;
  game_->clear_word();
  const int half = game_->int_current_playable_tiles / 2;
  for (int i = 0; i < game_->int_current_playable_tiles; ++i) {
    const int index = game_->tile_in_slot(i + 1);
    engine::Sprite* tile = index < 0 ? nullptr : tile_sprite(index);
    if (!tile) continue;
    tile->stop_all_actions();
    const bool in_lower_row = tile->position().y == s.vec_hidden_area_y2.y;
    const float wait =
        in_lower_row ? std::max(0, i - half) * kSlideOutStagger : i * kSlideOutStagger;
    const Vec2 target = in_lower_row ? s.vec_hidden_area_y2 : s.vec_hidden_area_y1;
    tile->run_action(engine::act::sequence(
        {common::travel(wait, {{kSlideOutDuration, target}}),
         engine::act::call(
             [this](engine::Node* n) { callback_for_remove_tiles(n); })}));
  }
}

void Classic::callback_for_remove_tiles(engine::Node* tile) {
  ClassicState& s = state();
  ++s.int_tiles_removed;
  engine::EventDispatcher::instance().remove_listeners_for_target(tile);
  tile->remove_from_parent(true);
  // A replaced board deals no new rack: its letters would come from the next board's sequence.
  // Nor does a finished game: the review speaks of the rack the player last saw.
  if (s.int_tiles_removed == game_->int_current_playable_tiles && in_play() && !game_->over()) {
    get_new_playable_tiles();
    tiles().create_listeners_for_tiles();
  }
}

void Classic::give_way() {
  replaced_ = true;
  // Every step the board schedules is the rack's drop-in.
  unschedule_all();
}

// Goes by the flag read in init, so a changed setting is heard from the next board on.
void Classic::play_sound(const std::string& name) const {
  if (sound_effects_enabled) engine::Audio::instance().play_effect(name, false, 1.0f, 0.0f, 1.0f);
}

// Takes the index given at the deal, not the slot. Returns nullptr when no child has that tag or
// the child is no sprite, so callers must check.
engine::Sprite* Classic::tile_sprite(int index) const {
  return dynamic_cast<engine::Sprite*>(get_child_by_tag(kTileTagBase + index));
}

ClassicOverlay* Classic::overlay() const {
  // The board's own scene, which stays right while a fade has already made another scene the
  // running one.
  engine::Node* scene = parent();
  // During init the board has no parent yet, so this gives nullptr and popup shows nothing.
  return scene ? dynamic_cast<ClassicOverlay*>(scene->get_child_by_tag(classic_tags::kOverlay))
               : nullptr;
}

void Classic::popup(const std::string& text, const std::string& kind) const {
  if (ClassicOverlay* o = overlay()) o->popup_alert(text, kind, state().popup_position);
}

void Classic::popup(const Popup& p) const { popup(p.text, common::popup_kind_name(p.kind)); }

bool Classic::rack_busy() const {
  const ClassicState& s = state();
  return s.bool_cl_trash_active || s.bool_cl_rack_dropping_in;
}

void Classic::set_touch_enabled() {
  ClassicState& s = state();
  if (s.bool_listeners_created) return;
  s.bool_listeners_created = true;

  tiles().create_listeners_for_tiles();

  commands().add_command_listeners();
  specials().add_special_listeners();
}

bool touch_inside(const engine::Touch& touch, const engine::Node* node) {
  const Vec2 p = node->convert_to_node_space(touch.location);
  const engine::Size size = node->content_size();
  return engine::Rect(0, 0, size.width, size.height).contains(p);
}

}  // namespace classic
