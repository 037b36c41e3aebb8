// The three specials (add time, hint, trash), the special award, Shuffle and Sort: where the
// buttons stand, their touches, the model's answer, and what the board shows of it.
#include "classic/classic_specials.h"

#include <string>

#include "classic/classic.h"
#include "classic/classic_hint_source.h"
#include "classic/classic_overlay.h"
#include "classic/classic_state.h"
#include "common/game_colours.h"
#include "engine/action.h"
#include "engine/settings_store.h"

namespace classic {

namespace {

constexpr const char* kCountFont = "SourceCodePro-Semibold.ttf";
constexpr float kPressFeedback = 0.1f;
// A factor on the label's own scale, which rests at 1.0 because add_count_label already puts
// special_normal into the font size.
constexpr float kLabelPressedScale = 0.875f;

// Holds only while the hint, add-time and trash tags stay contiguous, with hint lowest and trash
// highest, and the Shuffle and Sort tags lie outside that range.
bool is_special(int tag) { return tag >= classic_tags::kHint && tag <= classic_tags::kTrash; }

// Stopping the running action first lets a quick release take over from an unfinished press,
// instead of two scalings pulling at the same node.
void scale_node(engine::Node* node, float scale) {
  node->stop_all_actions();
  node->run_action(engine::act::scale_to(kPressFeedback, scale));
}

}  // namespace

engine::SpritePtr row_button(const char* picture, const ClassicState& state) {
  auto sprite = engine::Sprite::create(picture);
  sprite->set_scale(state.scales.special_normal);
  return sprite;
}

// Creates all five sprites before placing any, because the columns are worked out from their
// scaled widths. Needs the layout fields of the state and the playable tile count to be set
// already.
common::ButtonColumns ClassicSpecials::add(double w_submit, double w_clear) {
  ClassicState& s = board_.state();
  const ClassicGame& g = board_.game();
  const double pad = s.float_tile_padding, t = s.float_tile_size;
  const double cx = s.classic_origin.x + s.classic_visible_size.width / 2;
  auto button = [&](const char* picture) { return row_button(picture, s); };

  auto trash = button("special_trash.png");
  auto add_time = button("special_freeze.png");
  auto hint = button("special_hint.png");
  auto shuffle = button("special_shuffle.png");
  auto sort = button("special_sort.png");
  const double h_trash = trash->bounding_box().size.height;
  // The cast keeps the fraction of a tile count that four does not divide: 14 tiles give 3.5,
  // where integer division would give 3.
  const common::ButtonColumns x =
      common::button_columns(cx, pad, t, static_cast<float>(g.int_current_playable_tiles) / 4,
                             trash->bounding_box().size.width, shuffle->bounding_box().size.width,
                             sort->bounding_box().size.width, w_submit, w_clear);
  // The rack centre already holds the visible origin's y; adding it again would push the specials
  // into the lower rack row on screens whose visible area is offset (19.5:9, 1920x1000).
  const float y_s =
      static_cast<float>(s.vec_home_area_center.y -
                         s.float_tile_size / (s.scales.tile * s.scales.special_y) -
                         2 * pad - pad / 2 - h_trash / 2);
  // From here the columns fix the order: add-time takes the first, hint the second, trash the
  // third.
  add_time->set_position(static_cast<float>(x.first), y_s);
  hint->set_position(static_cast<float>(x.second), y_s);
  trash->set_position(static_cast<float>(x.third), y_s);
  board_.add_child(trash, 1, classic_tags::kTrash);
  board_.add_child(add_time, 1, classic_tags::kAddTime);
  board_.add_child(hint, 1, classic_tags::kHint);

  // With the timer disabled the three label pointers stay null, so code that uses them has to
  // check first.
  if (!g.bool_cl_timer_is_disabled) {
    freeze_count_label = add_count_label(g.special_amount_freeze, add_time->position());
    hint_count_label = add_count_label(g.special_amount_hint, hint->position());
    trash_count_label = add_count_label(g.special_amount_trash, trash->position());
  }

  shuffle->set_position(static_cast<float>(x.shuffle), y_s);
  board_.add_child(shuffle, 1, classic_tags::kShuffle);
  sort->set_position(static_cast<float>(x.sort), y_s);
  board_.add_child(sort, 1, classic_tags::kSort);
  return x;
}

// The board holds the label as its child; the returned raw pointer is good only as long as the
// board keeps it.
engine::Label* ClassicSpecials::add_count_label(int count, engine::Vec2 at) {
  auto label = engine::Label::create_with_ttf(std::to_string(count), kCountFont,
                                              board_.state().scales.special_normal * 80);
  label->set_text_color(common::game_colours::hud);
  label->set_opacity(common::game_colours::special_count_opacity);
  label->set_position(at.x, at.y + 2.5f);
  board_.add_child(label, 1);
  return label.get();
}

// Runs after add, since it finds the buttons by the tags given there; a tag with no node is
// skipped. Each engine::Button is kept in buttons_, and its callbacks capture this object and the
// raw node.
void ClassicSpecials::add_special_listeners() {
  const ClassicState& s = board_.state();
  const engine::ButtonLook look{s.scales.special_normal, s.scales.special_pressed, kPressFeedback,
                                ""};
  for (int tag : {classic_tags::kHint, classic_tags::kAddTime, classic_tags::kTrash,
                  classic_tags::kShuffle, classic_tags::kSort}) {
    engine::Node* node = board_.get_child_by_tag(tag);
    if (!node) continue;
    auto button = std::make_unique<engine::Button>(node, look);
    // A special's count shrinks with it.
    button->on_press = [this, node] {
      // The label is looked up at each press, and a null result means there is no count to shrink.
      if (engine::Label* label = count_label(node)) scale_node(label, kLabelPressedScale);
    };
    button->on_release = [this, node] {
      if (engine::Label* label = count_label(node)) scale_node(label, 1.0f);
    };
    button->on_click = [this, tag] { act(tag); };
    buttons_.push_back(std::move(button));
  }
}

// The null return comes first because the final branch takes any remaining tag for trash.
engine::Label* ClassicSpecials::count_label(const engine::Node* button) const {
  if (board_.game().bool_cl_timer_is_disabled || !is_special(button->tag())) return nullptr;
  return button->tag() == classic_tags::kHint      ? hint_count_label
         : button->tag() == classic_tags::kAddTime ? freeze_count_label
                                                   : trash_count_label;
}

void ClassicSpecials::act(int tag) {
  ClassicGame& g = board_.game();
  switch (tag) {
    case classic_tags::kHint:
      // The hint reads the rack, which a trash is replacing; wait until the new tiles are in.
      if (!board_.rack_busy()) {
        // The hint source lives only for this one call; the outcome carries what the board has to
        // show.
        ClassicHintSource hints(board_.state());
        show_special(g.use_hint(hints));
      }
      break;
    case classic_tags::kAddTime:
      show_special(g.use_add_time());
      break;
    case classic_tags::kTrash:
      // The model gets the flag that show_special raises when a trash starts, so it knows whether
      // one is already under way.
      show_special(g.use_trash(board_.state().bool_cl_trash_active));
      break;
    case classic_tags::kShuffle:
      // Both rearrangements send unplayed tiles sliding to their home slots, so they are ignored
      // while the rack is busy.
      if (!board_.rack_busy()) board_.tiles().shuffle_unplayed_tiles();
      break;
    case classic_tags::kSort:
      if (!board_.rack_busy()) board_.tiles().sort_tiles_alphabetically();
      break;
    default:
      break;
  }
}

// Carries out only the parts the model filled in, so an outcome with nothing set changes nothing.
// The count is stored first and the popups come last.
void ClassicSpecials::show_special(const SpecialOutcome& out) {
  if (out.spent) store_special(*out.spent);
  if (out.start_trash) {
    // Raised before the tiles are removed, so the trash already counts as active while the removal
    // starts.
    board_.state().bool_cl_trash_active = true;
    board_.play_sound("sounds/special_trash.ogg");
    board_.remove_all_tiles();
  }
  // The word is read from the game, not from the outcome, so the model must have set str_hint by
  // now.
  if (out.highlight) board_.tiles().highlight_hint(board_.game().str_hint);
  if (out.added_seconds)
    if (ClassicOverlay* hud = board_.overlay())
      hud->time_freeze(static_cast<float>(out.added_seconds));
  for (const Popup& p : out.popups) board_.popup(p);
}

// Flushing on every change means a count already spent or awarded does not wait for a later save.
// The setting is written even when no label exists to show it.
void ClassicSpecials::store_special(const StoredCount& stored) {
  auto& settings = engine::SettingsStore::instance();
  settings.set_int(stored.key, stored.count);
  settings.flush();
  engine::Label* label = stored.special == Special::AddTime ? freeze_count_label
                         : stored.special == Special::Hint  ? hint_count_label
                                                            : trash_count_label;
  if (label) label->set_string(std::to_string(stored.count));
}

// Any other kind returns before the model is asked, so nothing is drawn or stored for it.
void ClassicSpecials::award_bonus(const std::string& kind) {
  if (kind != kClassicSpecialAwardKind) return;
  auto [stored, text] = board_.game().award_special();
  store_special(stored);
  board_.popup(text);
}

}  // namespace classic
