// The Submit and Clear buttons: their listener and handlers, and the listeners a board's buttons
// and tiles get once its first rack is in.
#include "classic/classic.h"
#include "classic/classic_state.h"
#include "common/board_pieces.h"
#include "engine/action.h"

namespace classic {

using engine::Vec2;

namespace {

constexpr float kPressFeedback = 0.1f;

}  // namespace

// The touch is converted into the node's own space, where its rectangle starts at 0,0, so the test
// does not depend on where the node sits in the scene. The node must not be null.
bool touch_inside(const engine::Touch& touch, const engine::Node* node) {
  const Vec2 p = node->convert_to_node_space(touch.location);
  const engine::Size size = node->content_size();
  return engine::Rect(0, 0, size.width, size.height).contains(p);
}

void Classic::set_touch_enabled() {
  ClassicState& s = state();
  // The flag is raised before any listener is made, so a second call returns here instead of
  // attaching a second set.
  if (s.bool_listeners_created) return;
  s.bool_listeners_created = true;

  command_listener = common::swallowing_listener(
      this, &Classic::onPlayDropTouchBegan, &Classic::onPlayDropTouchMoved,
      &Classic::onPlayDropTouchEnded, &Classic::onPlayDropTouchCancelled);

  tiles().create_listeners_for_tiles();

  auto& dispatcher = engine::EventDispatcher::instance();
  // Submit gets the listener itself and Clear a clone of it; the shared handlers tell the two
  // apart by the node's tag. A tag without a node is passed over.
  auto attach = [&](const engine::TouchListenerPtr& listener, int tag, bool first) {
    engine::Node* node = get_child_by_tag(tag);
    if (node) dispatcher.add_listener(first ? listener : listener->clone(), node);
  };
  attach(command_listener, classic_tags::kSubmit, true);
  attach(command_listener, classic_tags::kClear, false);
  specials().add_special_listeners();
}

bool Classic::onPlayDropTouchBegan(const engine::Touch& touch, engine::Node* button) {
  if (!touch_inside(touch, button)) return false;
  button->run_action(engine::act::scale_to(kPressFeedback, state().special_scale_pressed));
  return true;
}

void Classic::onPlayDropTouchMoved(const engine::Touch&, engine::Node*) {}

void Classic::onPlayDropTouchEnded(const engine::Touch& touch, engine::Node* button) {
  // The command runs only when the finger is lifted inside the button, so sliding off before
  // letting go calls it off. The scale is restored either way.
  if (touch_inside(touch, button)) {
    if (button->tag() == classic_tags::kClear && !rack_busy()) tiles().drop_all_tiles();
    if (button->tag() == classic_tags::kSubmit) play_word();
  }
  restore_button_scale(button);
}

void Classic::onPlayDropTouchCancelled(const engine::Touch&, engine::Node* button) {
  restore_button_scale(button);
}

void Classic::restore_button_scale(engine::Node* button) {
  // A quick tap can end while the press is still scaling. That action is stopped first, so it
  // cannot compete with the one that scales back.
  button->stop_all_actions();
  button->run_action(engine::act::scale_to(kPressFeedback, state().special_scale_normal));
}

}  // namespace classic
