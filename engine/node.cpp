/*
 * Keeps a node's transform, its children, and its lists of actions and scheduled steps, and counts
 * each change that a new picture must show. Transform setters go through change(), which ignores
 * equal values; matrices are computed on demand from the current fields and the parent chain.
 * Hooks and call-backs may alter the very lists being walked, so on_enter, on_exit, cleanup and
 * remove_all_children iterate over copies. For the same reason stopped actions are nulled and
 * unscheduled steps marked dead while a walking counter is non-zero, and erased only when it is
 * zero.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/log.h"
#include "engine/node_internal.h"
#include "engine/touch.h"

namespace engine {

namespace {
// Order of addition across the whole process, so ties in z-order keep the order children came in.
uint64_t next_arrival = 1;
uint64_t next_serial = 1;
// A full change moves both counters, a low-rate one only the first. After one move and two
// low-rate text changes they stand at 3 and 1, so comparing each with its earlier value tells
// whether anything changed and whether it can wait.
uint64_t picture_changes = 0;
uint64_t prompt_changes = 0;

// Stores `value` in `field`; a real change counts as a change of the picture.
template <class T>
void change(T& field, const T& value) {
  if (field == value) return;
  field = value;
  note_picture_change();
}
}  // namespace

uint64_t picture_generation() { return picture_changes; }
void note_picture_change() {
  ++picture_changes;
  ++prompt_changes;
}
uint64_t prompt_picture_generation() { return prompt_changes; }
void note_low_rate_picture_change() { ++picture_changes; }

void Node::note_content_change() const {
  if (low_rate_content_) {
    note_low_rate_picture_change();
  } else {
    note_picture_change();
  }
}

// --- Impl --------------------------------------------------------------------------------------

const std::vector<NodePtr>& Node::Impl::sorted_children() {
  if (!sorted) {
    // Arrival numbers are unique among siblings, so the order is total and the unstable std::sort
    // gives a repeatable result: z 0, 1, 0 with arrivals 5, 6, 7 becomes 5, 7, 6. The list is
    // sorted in place and returned by reference, so a caller that runs hooks must copy it first.
    std::sort(children.begin(), children.end(), [](const NodePtr& a, const NodePtr& b) {
      if (a->local_z_order() != b->local_z_order()) return a->local_z_order() < b->local_z_order();
      return a->order_of_arrival() < b->order_of_arrival();
    });
    sorted = true;
  }
  return children;
}

// Shifts the slots, so callers do this only when walking_actions is 0.
void Node::Impl::compact_actions() { std::erase(actions, nullptr); }

void Node::Impl::compact_steps() {
  std::erase_if(steps, [](const StepPtr& s) { return s->dead; });
}

// --- affine helpers ----------------------------------------------------------------------------

Node::Affine multiply(const Node::Affine& m, const Node::Affine& n) {
  // The product applies n first, then m. Swapping the arguments gives another transform as soon as
  // rotation, scale and translation mix.
  return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
          m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

Vec2 apply(const Node::Affine& m, Vec2 p) {
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

Node::Affine inverse(const Node::Affine& m) {
  const float det = m.a * m.d - m.b * m.c;
  // A node scaled to zero has no inverse; map everything to its origin rather than to infinity.
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  // The translation is undone after the inverse scale and rotation. For scale 2 with translation
  // (100, 60), det is 4, ia and id are 0.5 and the new translation is (-50, -30), so (200, 100)
  // maps back to (50, 20).
  const float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
  return {ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
}

const Node& root_of(const Node& node) {
  const Node* n = &node;
  while (n->parent()) n = n->parent();
  return *n;
}

// --- life --------------------------------------------------------------------------------------

Node::Node() : serial_(next_serial++), impl_(std::make_unique<Impl>()) {}

Node::~Node() {
  EventDispatcher::instance().remove_listeners_for_target(this);
  // Children may outlive this node through other shared pointers; clearing the link keeps them
  // from pointing at a destroyed parent and lets them be added elsewhere.
  for (const auto& child : impl_->children) child->parent_ = nullptr;
  for (const auto& action : impl_->actions) {
    if (action) action->stop();
  }
}

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

// --- transform ---------------------------------------------------------------------------------

void Node::set_position(Vec2 p) { change(position_, p); }
void Node::set_anchor_point(Vec2 a) { change(anchor_, a); }
void Node::set_scale(float s) { set_scale(s, s); }
void Node::set_scale(float sx, float sy) {
  change(scale_x_, sx);
  change(scale_y_, sy);
}
void Node::set_scale_x(float sx) { change(scale_x_, sx); }
void Node::set_scale_y(float sy) { change(scale_y_, sy); }
void Node::set_rotation(float degrees) { change(rotation_, degrees); }
void Node::set_content_size(Size s) { change(content_size_, s); }

Node::Affine Node::node_to_parent() const {
  const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
  const float cs = static_cast<float>(std::cos(radians));
  const float sn = static_cast<float>(std::sin(radians));
  // Clockwise rotation with y up, applied after the scale.
  Affine m{cs * scale_x_, -sn * scale_x_, sn * scale_y_, cs * scale_y_, 0, 0};
  // The translation is chosen so that the anchor lands on position_. With size 100 x 40, anchor
  // (0.5, 0.5), scale 2, no rotation and position (200, 100), the anchor is (50, 20) in node
  // space, giving tx = 200 - 100 = 100 and ty = 100 - 40 = 60.
  const float ax = anchor_.x * content_size_.width, ay = anchor_.y * content_size_.height;
  m.tx = position_.x - (m.a * ax + m.c * ay);
  m.ty = position_.y - (m.b * ax + m.d * ay);
  return m;
}

Node::Affine Node::node_to_world() const {
  Affine m = node_to_parent();
  // Each ancestor goes on the left because its transform applies after those below it. The root's
  // own transform is included.
  for (const Node* p = parent_; p; p = p->parent_) m = multiply(p->node_to_parent(), m);
  return m;
}

Rect Node::bounding_box() const {
  const Affine m = node_to_parent();
  const float w = content_size_.width, h = content_size_.height;
  // All four corners are needed, since rotation can make any of them the extreme. The node of size
  // 100 x 40, centre anchor, scale 2 at (200, 100), turned by 90 degrees, spans x 160 to 240 and y
  // 0 to 200: a box 80 wide and 200 high.
  const Vec2 corners[4] = {apply(m, {0, 0}), apply(m, {w, 0}), apply(m, {w, h}), apply(m, {0, h})};
  float min_x = corners[0].x, max_x = corners[0].x, min_y = corners[0].y, max_y = corners[0].y;
  for (const Vec2& c : corners) {
    min_x = std::min(min_x, c.x);
    max_x = std::max(max_x, c.x);
    min_y = std::min(min_y, c.y);
    max_y = std::max(max_y, c.y);
  }
  return {min_x, min_y, max_x - min_x, max_y - min_y};
}

Vec2 Node::convert_to_node_space(Vec2 world_point) const {
  return apply(inverse(node_to_world()), world_point);
}
Vec2 Node::convert_to_world_space(Vec2 node_point) const {
  return apply(node_to_world(), node_point);
}

// --- tree --------------------------------------------------------------------------------------

void Node::add_child(const NodePtr& child) {
  // The short forms keep the z-order and tag the child already has. A null child passes through to
  // the full form, which logs and ignores it.
  add_child(child, child ? child->z_order_ : 0, child ? child->tag_ : kNoTag);
}
void Node::add_child(const NodePtr& child, int z_order) {
  add_child(child, z_order, child ? child->tag_ : kNoTag);
}

void Node::add_child(const NodePtr& child, int z_order, int tag) {
  if (!child || child.get() == this) {
    log("add_child: no child, or a node added to itself; ignored");
    return;
  }
  if (child->parent_) {
    log("add_child: the node already has a parent; ignored");
    return;
  }
  // A cycle would make the parent walks in node_to_world and root_of endless, and the shared
  // ownership would never be released.
  for (const Node* p = this; p; p = p->parent_) {
    if (p == child.get()) {
      log("add_child: a node cannot be added below itself; ignored");
      return;
    }
  }
  child->z_order_ = z_order;
  child->tag_ = tag;
  child->arrival_ = next_arrival++;
  child->parent_ = this;
  impl_->children.push_back(child);
  impl_->sorted = false;
  note_picture_change();
  // Comes last, so on_enter finds the parent link and list entry in place. A child added to a node
  // off stage enters later, with its parent.
  if (running_ && !child->running_) child->on_enter();
}

void Node::remove_child(Node* child, bool cleanup) {
  auto& kids = impl_->children;
  auto it = std::find_if(kids.begin(), kids.end(),
                         [child](const NodePtr& c) { return c.get() == child; });
  if (it == kids.end()) return;
  // The child may be its own caller (removing itself from a call-back): keep it alive until then.
  NodePtr keep = *it;
  // The parent link is still set here, so an on_exit override can reach the parent.
  if (keep->running_) keep->on_exit();
  if (cleanup) keep->cleanup();
  // on_exit may have changed the list: look again.
  it = std::find(kids.begin(), kids.end(), keep);
  // A nested call may already have removed the child, which leaves nothing to unlink. Erasing
  // keeps the others in order, so the sorted flag needs no reset.
  if (it != kids.end()) {
    kids.erase(it);
    keep->parent_ = nullptr;
    note_picture_change();
  }
}

void Node::remove_child_by_tag(int tag, bool cleanup) {
  if (Node* child = get_child_by_tag(tag)) remove_child(child, cleanup);
}

void Node::remove_from_parent(bool cleanup) {
  if (parent_) parent_->remove_child(this, cleanup);
}

void Node::remove_all_children(bool cleanup) {
  const std::vector<NodePtr> snapshot = impl_->children;
  for (const auto& child : snapshot) remove_child(child.get(), cleanup);
}

Node* Node::get_child_by_tag(int tag) const {
  // Untagged nodes all carry kNoTag, so searching for it would return an arbitrary one;
  // remove_child_by_tag(kNoTag) therefore removes nothing.
  if (tag == kNoTag) return nullptr;
  for (const auto& child : impl_->sorted_children()) {
    if (child->tag_ == tag) return child.get();
  }
  return nullptr;
}

std::vector<Node*> Node::children() const {
  std::vector<Node*> out;
  out.reserve(impl_->children.size());
  for (const auto& child : impl_->sorted_children()) out.push_back(child.get());
  return out;
}

size_t Node::child_count() const { return impl_->children.size(); }

void Node::set_local_z_order(int z) {
  if (z == z_order_) return;
  z_order_ = z;
  // Like a fresh addition: a reordered node goes after the others of its new z-order.
  if (parent_) {
    arrival_ = next_arrival++;
    // The parent sorts again at the next sorted_children() call, so several reorderings in a row
    // cost one sort.
    parent_->impl_->sorted = false;
  }
  note_picture_change();
}

void Node::on_enter() {
  // Set before the children enter: a child added by one of their hooks then enters at once in
  // add_child, and the checks below skip those already running or moved away.
  running_ = true;
  const std::vector<NodePtr> snapshot = impl_->sorted_children();
  for (const auto& child : snapshot) {
    if (child->parent_ == this && !child->running_) child->on_enter();
  }
}

void Node::on_exit() {
  // Cleared first, so a child added to this node during the exit does not enter the stage.
  running_ = false;
  const std::vector<NodePtr> snapshot = impl_->sorted_children();
  for (const auto& child : snapshot) {
    if (child->parent_ == this && child->running_) child->on_exit();
  }
}

// --- actions -----------------------------------------------------------------------------------

void Node::run_action(const ActionPtr& action) {
  if (!action) return;
  // Running an action again restarts it rather than stepping it twice a frame.
  for (auto& slot : impl_->actions) {
    // Nulled, not erased, so the slots keep their places if a walk is in progress.
    if (slot == action) slot = nullptr;
  }
  if (impl_->walking_actions == 0) impl_->compact_actions();
  action->start(this);
  action->started_in_ = current_advance();
  impl_->actions.push_back(action);
}

void Node::stop_all_actions() {
  // Swap out first: stopping must not run while the list is being changed under it.
  std::vector<ActionPtr> stopped;
  if (impl_->walking_actions == 0) {
    stopped.swap(impl_->actions);
  } else {
    stopped = impl_->actions;
    // The walk in progress still counts on these slots, so they are emptied in place and the list
    // keeps its length.
    std::fill(impl_->actions.begin(), impl_->actions.end(), nullptr);
  }
  for (const auto& action : stopped) {
    if (action) action->stop();
  }
}

void Node::stop_action(const Action* action) {
  for (auto& slot : impl_->actions) {
    if (slot.get() == action) {
      // Moving the pointer out keeps the action alive through stop() and takes it off the list
      // beforehand. The loop ends right after, because stop() could change the list.
      ActionPtr stopped = std::move(slot);
      slot = nullptr;
      stopped->stop();
      break;
    }
  }
  if (impl_->walking_actions == 0) impl_->compact_actions();
}

size_t Node::number_of_running_actions() const {
  // Emptied slots and finished actions still in the list are not counted.
  return static_cast<size_t>(std::count_if(impl_->actions.begin(), impl_->actions.end(),
                                           [](const ActionPtr& a) { return a && !a->is_done(); }));
}

// --- scheduled steps ---------------------------------------------------------------------------

namespace {

StepPtr make_step(const std::string& key, std::function<void(float)> fn, float interval,
                  unsigned repeat, float delay, bool waiting_for_delay) {
  auto s = std::make_shared<ScheduledStep>();
  s->key = key;
  s->fn = std::move(fn);
  // Negative intervals and delays count as 0.
  s->interval = std::max(0.0f, interval);
  s->repeat = repeat;
  s->delay = std::max(0.0f, delay);
  s->waiting_for_delay = waiting_for_delay;
  s->started_in = current_advance();
  return s;
}

}  // namespace

void Node::schedule(const std::string& key, std::function<void(float)> step, float interval,
                    unsigned repeat, float delay) {
  if (!step) return;
  unschedule(key);
  // With no positive delay the step has no waiting phase, unlike in schedule_once. The earlier
  // step of this key is already dead, so at most one live step has a given key.
  impl_->steps.push_back(make_step(key, std::move(step), interval, repeat, delay, delay > 0));
}

void Node::schedule_once(const std::string& key, std::function<void(float)> step, float delay) {
  if (!step) return;
  unschedule(key);
  // A zero delay still waits for the next advance, then fires once.
  impl_->steps.push_back(make_step(key, std::move(step), 0, 0, delay, true));
}

void Node::unschedule(const std::string& key) {
  for (const auto& s : impl_->steps) {
    // Marked first because a step may unschedule itself from its own call: erasing it during a
    // walk would shift the entries and could destroy the function being run. Dead steps no longer
    // count in is_scheduled.
    if (!s->dead && s->key == key) s->dead = true;
  }
  if (impl_->walking_steps == 0) impl_->compact_steps();
}

void Node::unschedule_all() {
  for (const auto& s : impl_->steps) s->dead = true;
  if (impl_->walking_steps == 0) impl_->compact_steps();
}

bool Node::is_scheduled(const std::string& key) const {
  return std::any_of(impl_->steps.begin(), impl_->steps.end(),
                     [&key](const StepPtr& s) { return !s->dead && s->key == key; });
}

void Node::cleanup() {
  stop_all_actions();
  unschedule_all();
  // Stopping a child's actions may change this list, so the recursion runs over a copy that also
  // keeps the children alive. They stay attached; only their actions and steps end.
  const std::vector<NodePtr> snapshot = impl_->children;
  for (const auto& child : snapshot) child->cleanup();
}

}  // namespace engine
