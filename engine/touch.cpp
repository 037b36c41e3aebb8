#include "engine/touch.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/node_internal.h"

namespace engine {

std::shared_ptr<TouchListener> TouchListener::create() { return std::make_shared<TouchListener>(); }

std::shared_ptr<TouchListener> TouchListener::clone() const {
  return std::make_shared<TouchListener>(*this);
}

std::shared_ptr<KeyListener> KeyListener::create() { return std::make_shared<KeyListener>(); }

namespace {

// A listener attached to a node. Dispatch walks snapshots of these, so a handler may remove any
// listener (or destroy any node): the entry is then marked removed and skipped.
template <class L>
struct Entry {
  std::shared_ptr<L> listener;
  Node* node = nullptr;
  bool removed = false;
};

template <class L>
using EntryPtr = std::shared_ptr<Entry<L>>;

// Listeners of one kind: by node (in order of attachment) and by listener.
template <class L>
struct Registry {
  std::unordered_map<const Node*, std::vector<EntryPtr<L>>> by_node;
  std::unordered_map<const L*, EntryPtr<L>> by_listener;

  void add(const std::shared_ptr<L>& listener, Node* node) {
    if (!listener || !node) return;
    if (by_listener.count(listener.get())) {
      log("add_listener: the listener is already attached to a node; attach a clone instead");
      return;
    }
    auto e = std::make_shared<Entry<L>>();
    e->listener = listener;
    e->node = node;
    by_listener[listener.get()] = e;
    by_node[node].push_back(e);
  }
  void remove(const L* listener) {
    auto it = by_listener.find(listener);
    if (it == by_listener.end()) return;
    EntryPtr<L> e = it->second;
    by_listener.erase(it);
    e->removed = true;
    auto n = by_node.find(e->node);
    if (n != by_node.end()) {
      std::erase(n->second, e);
      if (n->second.empty()) by_node.erase(n);
    }
  }
  void remove_node(const Node* node) {
    auto n = by_node.find(node);
    if (n == by_node.end()) return;
    for (const auto& e : n->second) {
      e->removed = true;
      by_listener.erase(e->listener.get());
    }
    by_node.erase(n);
  }
  size_t count(const Node* node) const {
    auto n = by_node.find(node);
    return n == by_node.end() ? 0 : n->second.size();
  }
  void clear() {
    for (auto& [l, e] : by_listener) e->removed = true;
    by_listener.clear();
    by_node.clear();
  }
  // The entries of nodes on the running scene, node drawn on top first; a node's own listeners in
  // order of attachment.
  std::vector<EntryPtr<L>> in_priority_order(Node& scene, bool skip_invisible) const {
    std::vector<const std::vector<EntryPtr<L>>*> groups;
    if (by_node.empty()) return {};
    visit_in_drawing_order(scene, skip_invisible, [&](Node& n) {
      auto it = by_node.find(&n);
      if (it != by_node.end()) groups.push_back(&it->second);
    });
    std::vector<EntryPtr<L>> out;
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
      out.insert(out.end(), (*g)->begin(), (*g)->end());
    return out;
  }
};

// True when input may reach the node now: the node is on the running scene and no fade runs.
bool reachable(const Node* node, bool need_visible) {
  const Director& director = Director::instance();
  if (director.in_transition() || !director.running_scene() || !node->is_running()) return false;
  const Node* root = node;
  for (const Node* n = node; n; n = n->parent()) {
    if (need_visible && !n->is_visible()) return false;
    root = n;
  }
  return root == director.running_scene();
}

// Keeps the node alive while one of its handlers runs (the handler may remove it).
NodePtr hold(Node* node) { return node->weak_from_this().lock(); }

}  // namespace

struct EventDispatcher::Impl {
  Registry<TouchListener> touches;
  Registry<KeyListener> keys;
  // The touch in flight and the listeners that claimed it.
  bool touch_active = false;
  Touch touch;
  std::vector<EntryPtr<TouchListener>> claimers;

  using KeyHandler = std::function<void(KeyCode, Node*)> KeyListener::*;
  void keys_to(KeyHandler handler, KeyCode key) {
    Scene* scene = Director::instance().running_scene();
    if (!scene || Director::instance().in_transition()) return;
    const auto candidates = keys.in_priority_order(*scene, false);
    for (const auto& e : candidates) {
      if (e->removed || !reachable(e->node, false)) continue;
      auto fn = (*e->listener).*handler;
      if (!fn) continue;
      NodePtr keep = hold(e->node);
      fn(key, e->node);
    }
  }

  // Every key listener on the running scene, as for keys.
  template <class Call>
  void key_listeners(Call call) {
    Scene* scene = Director::instance().running_scene();
    if (!scene || Director::instance().in_transition()) return;
    const auto candidates = keys.in_priority_order(*scene, false);
    for (const auto& e : candidates) {
      if (e->removed || !reachable(e->node, false)) continue;
      NodePtr keep = hold(e->node);
      call(*e->listener, e->node);
    }
  }

  using Handler = std::function<void(const Touch&, Node*)> TouchListener::*;
  // The touch in flight goes on to p; its claimers hear of it (ends: it is over afterwards).
  void follow(Vec2 p, Handler handler, bool ends) {
    if (!touch_active) return;
    touch.previous_location = touch.location;
    touch.location = p;
    std::vector<EntryPtr<TouchListener>> targets = claimers;
    const Touch t = touch;
    if (ends) {
      touch_active = false;
      claimers.clear();
    }
    for (const auto& e : targets) {
      if (e->removed || !e->listener->enabled() || !reachable(e->node, false)) continue;
      auto fn = (*e->listener).*handler;
      if (!fn) continue;
      NodePtr keep = hold(e->node);
      fn(t, e->node);
    }
  }
};

EventDispatcher& EventDispatcher::instance() {
  // Never destroyed: nodes still alive at process exit unregister from it in their destructors.
  static EventDispatcher* dispatcher = new EventDispatcher();
  return *dispatcher;
}

EventDispatcher::EventDispatcher() : impl_(new Impl) {}
EventDispatcher::~EventDispatcher() { delete impl_; }

void EventDispatcher::add_listener(const TouchListenerPtr& listener, Node* node) {
  impl_->touches.add(listener, node);
}
void EventDispatcher::add_listener(const KeyListenerPtr& listener, Node* node) {
  impl_->keys.add(listener, node);
}
void EventDispatcher::remove_listener(const TouchListener* listener) {
  impl_->touches.remove(listener);
}
void EventDispatcher::remove_listener(const KeyListener* listener) { impl_->keys.remove(listener); }

void EventDispatcher::remove_listeners_for_target(Node* node) {
  impl_->touches.remove_node(node);
  impl_->keys.remove_node(node);
}

size_t EventDispatcher::listener_count_for_target(const Node* node) const {
  return impl_->touches.count(node) + impl_->keys.count(node);
}

void EventDispatcher::dispatch_touch_began(Vec2 p) {
  // One touch at a time: a new touch cancels the one still in flight.
  if (impl_->touch_active) dispatch_touch_cancelled(impl_->touch.location);
  Scene* scene = Director::instance().running_scene();
  if (!scene || Director::instance().in_transition()) return;
  impl_->touch = Touch{p, p, p};
  impl_->touch_active = true;
  impl_->claimers.clear();
  // Listeners attached from inside a handler are not in this list: they wait for the next touch.
  const auto candidates = impl_->touches.in_priority_order(*scene, true);
  for (const auto& e : candidates) {
    if (e->removed || !e->listener->enabled() || !reachable(e->node, true)) continue;
    auto began = e->listener->on_began;
    if (!began) continue;
    const bool swallow = e->listener->swallow_touches();
    NodePtr keep = hold(e->node);
    if (!began(impl_->touch, e->node)) continue;
    impl_->claimers.push_back(e);
    if (swallow) break;
  }
}

void EventDispatcher::dispatch_touch_moved(Vec2 p) {
  impl_->follow(p, &TouchListener::on_moved, false);
}

void EventDispatcher::dispatch_touch_ended(Vec2 p) {
  impl_->follow(p, &TouchListener::on_ended, true);
}

void EventDispatcher::dispatch_touch_cancelled(Vec2 p) {
  impl_->follow(p, &TouchListener::on_cancelled, true);
}

void EventDispatcher::dispatch_key_pressed(KeyCode key) {
  bool swallowed = false;
  impl_->key_listeners([&](KeyListener& l, Node* node) {
    if (swallowed) return;
    if (l.swallow_key_pressed && l.swallow_key_pressed(key, node)) {
      swallowed = true;
      return;
    }
    if (l.on_key_pressed) l.on_key_pressed(key, node);
  });
}

void EventDispatcher::dispatch_key_released(KeyCode key) {
  impl_->keys_to(&KeyListener::on_key_released, key);
}

void EventDispatcher::dispatch_scrolled(float lines) {
  Scene* scene = Director::instance().running_scene();
  if (!scene || Director::instance().in_transition()) return;
  for (const auto& e : impl_->keys.in_priority_order(*scene, false)) {
    if (e->removed || !reachable(e->node, false) || !e->listener->on_scrolled) continue;
    const auto listener = e->listener;
    NodePtr keep = hold(e->node);
    listener->on_scrolled(lines, e->node);
  }
}

void EventDispatcher::dispatch_pointer_moved(Vec2 p) {
  impl_->key_listeners([p](KeyListener& l, Node* node) {
    if (l.on_pointer_moved) l.on_pointer_moved(p, node);
  });
}

void EventDispatcher::dispatch_focus_lost() {
  impl_->key_listeners([](KeyListener& l, Node* node) {
    if (l.on_focus_lost) l.on_focus_lost(node);
  });
}

bool EventDispatcher::touch_in_flight() const { return impl_->touch_active; }

bool EventDispatcher::tap_node(Node* node) {
  if (!node) return false;
  const Size size = node->content_size();
  return tap_node_at(node, node->convert_to_world_space({size.width / 2, size.height / 2}));
}

bool EventDispatcher::tap_node_at(Node* node, Vec2 centre) {
  if (!node || impl_->touch_active || !reachable(node, true)) return false;
  // A node waiting off screen is out of every finger's reach.
  const Director& director = Director::instance();
  if (director.view()) {
    const Vec2 o = director.visible_origin();
    const Size v = director.visible_size();
    if (!Rect(o.x, o.y, v.width, v.height).contains(centre)) return false;
  }
  const Touch touch{centre, centre, centre};
  auto it = impl_->touches.by_node.find(node);
  if (it == impl_->touches.by_node.end()) return false;
  // A copy: a handler may attach or remove listeners.
  const std::vector<EntryPtr<TouchListener>> entries = it->second;
  NodePtr keep = hold(node);
  bool claimed = false;
  for (const auto& e : entries) {
    if (e->removed || !e->listener->enabled() || !e->listener->on_began) continue;
    const auto listener = e->listener;
    if (!listener->on_began(touch, node)) continue;
    claimed = true;
    if (!e->removed && listener->on_ended) listener->on_ended(touch, node);
    if (listener->swallow_touches()) break;
  }
  return claimed;
}

void EventDispatcher::reset() {
  impl_->touches.clear();
  impl_->keys.clear();
  impl_->touch_active = false;
  impl_->claimers.clear();
}

}  // namespace engine
