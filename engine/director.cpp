#include "engine/director.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

#include "engine/backend/backend.h"
#include "engine/frame_damage.h"
#include "engine/log.h"
#include "engine/node_internal.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "engine/texture.h"

namespace engine {

namespace {

// Text textures made a frame for a scene not shown yet: a couple of milliseconds at most.
constexpr int kTextsAheadAFrame = 3;
// A held picture is drawn this much before its interval is up, so that frames of a browser's
// uneven length still draw on the frame that ends the interval rather than on the one after.
constexpr double kHoldSlackSeconds = 0.004;

struct QueuedInput {
  enum class Kind {
    Began,
    Moved,
    Ended,
    Cancelled,
    KeyPressed,
    Key,
    Scrolled,
    Pointer,
    FocusLost
  } kind;
  Vec2 point;
  KeyCode key = KeyCode::Other;
  float lines = 0;
};

void draw_tree(Node& node, Renderer& renderer, const Node::Affine& parent_world) {
  if (!node.is_visible()) return;
  const Node::Affine world = multiply(parent_world, node.node_to_parent());
  const auto& kids = node.impl().sorted_children();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->local_z_order() < 0; ++i) draw_tree(*kids[i], renderer, world);
  // Opacity belongs to each node alone: a parent's does not reach its children.
  renderer.begin_node(node);
  node.draw(renderer, world);
  for (; i < kids.size(); ++i) draw_tree(*kids[i], renderer, world);
}

// A scene leaving the stage: exit hooks run, its actions and steps stop.
void take_off_stage(const ScenePtr& scene) {
  if (scene->is_running()) scene->on_exit();
  scene->cleanup();
}

}  // namespace

struct Director::State {
  ScenePtr current;
  // The scene fading out (only during a fade).
  ScenePtr outgoing;
  bool fading = false;
  double fade_duration = 0;
  double fade_elapsed = 0;
  // This fade shows as a cut.
  bool fade_cut = false;
  struct Pending {
    ScenePtr scene;
    float fade;
  };
  std::optional<Pending> pending;
  std::vector<QueuedInput> queue;
  // Scenes that have left the stage during a frame; dropped when the frame ends, so no handler
  // still running inside one of them sees it destroyed.
  std::vector<ScenePtr> retired;
  int stepping = 0;
  FrameAdvancer advancer;
  std::vector<NodePtr> roots;
  std::deque<std::function<void()>> idle_jobs;
  // What the last picture drew, node by node, to tell the backend what the next one changed.
  FrameDamage damage;
  // The last picture had a fade's cover over it.
  bool drew_fade = false;

  // Takes the scene off the stage and lets it go.
  void retire(ScenePtr scene) {
    take_off_stage(scene);
    if (stepping > 0) {
      retired.push_back(std::move(scene));
    }
    // Outside a frame the last reference goes here and the scene is destroyed at once.
  }
};

Director& Director::instance() {
  // Never destroyed: scenes still on stage at process exit must not outlive what they use.
  static Director* director = new Director();
  return *director;
}

Director::State& Director::state() {
  if (!state_) state_ = std::make_shared<State>();
  return *state_;
}

void Director::set_view(ViewPtr view) {
  view_ = std::move(view);
  // The same nodes land elsewhere under another view.
  state().damage.forget();
  note_picture_change();
}

Size Director::visible_size() const { return view_ ? view_->visible_size() : Size{}; }
Vec2 Director::visible_origin() const { return view_ ? view_->visible_origin() : Vec2{}; }
Size Director::design_size() const { return view_ ? view_->design_resolution() : Size{}; }

void Director::run_with_scene(ScenePtr scene) { replace_scene(std::move(scene), 0); }

void Director::replace_scene(ScenePtr scene, float fade_seconds) {
  if (!scene) {
    log("replace_scene: no scene given; the running scene stays");
    return;
  }
  State& s = state();
  if (s.fading) {
    // The latest request wins; it starts when the current fade is over.
    s.pending = State::Pending{std::move(scene), fade_seconds};
    return;
  }
  if (scene == s.current) return;
  note_picture_change();
  ScenePtr old = std::move(s.current);
  s.current = scene;
  if (!old || !(fade_seconds > 0)) {
    if (old) s.retire(std::move(old));
    scene->on_enter();
    return;
  }
  s.outgoing = std::move(old);
  s.fading = true;
  s.fade_duration = fade_seconds;
  s.fade_elapsed = 0;
  s.fade_cut = fade_cut_rule_ && fade_cut_rule_();
  scene->on_enter();
}

Scene* Director::running_scene() const { return state_ ? state_->current.get() : nullptr; }

bool Director::in_transition() const { return state_ && state_->fading; }

void Director::queue_touch_began(Vec2 p) { state().queue.push_back({QueuedInput::Kind::Began, p}); }
void Director::queue_touch_moved(Vec2 p) { state().queue.push_back({QueuedInput::Kind::Moved, p}); }
void Director::queue_touch_ended(Vec2 p) { state().queue.push_back({QueuedInput::Kind::Ended, p}); }
void Director::queue_touch_cancelled(Vec2 p) {
  state().queue.push_back({QueuedInput::Kind::Cancelled, p});
}
void Director::queue_key_pressed(KeyCode key) {
  state().queue.push_back({QueuedInput::Kind::KeyPressed, {}, key});
}
void Director::queue_key_released(KeyCode key) {
  state().queue.push_back({QueuedInput::Kind::Key, {}, key});
}
void Director::queue_pointer_moved(Vec2 p) {
  state().queue.push_back({QueuedInput::Kind::Pointer, p});
}
void Director::queue_focus_lost() { state().queue.push_back({QueuedInput::Kind::FocusLost, {}}); }

void Director::queue_scrolled(float lines) {
  state().queue.push_back({QueuedInput::Kind::Scrolled, {}, KeyCode::Other, lines});
}

void Director::step(float dt) {
  if (ended_) return;
  // A clock that jumps backwards (or a broken one) must not run time in reverse.
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  State& s = state();
  ++s.stepping;
  total_time_ += dt;
  ++frames_;

  // Input first. During a fade neither scene hears anything: the queue is dropped.
  // A typed key gets a frame to itself, as the press and the release of a tap each do: what one
  // key sets moving has moved before the next key (or touch) acts on it. The rest of the input
  // waits for the next frame, in order.
  std::vector<QueuedInput> input;
  input.swap(s.queue);
  EventDispatcher& events = EventDispatcher::instance();
  size_t delivered = 0;
  for (; delivered < input.size() && !s.fading; ++delivered) {
    const QueuedInput& in = input[delivered];
    if (in.kind == QueuedInput::Kind::KeyPressed && delivered > 0) break;
    switch (in.kind) {
      case QueuedInput::Kind::Began:
        events.dispatch_touch_began(in.point);
        break;
      case QueuedInput::Kind::Moved:
        events.dispatch_touch_moved(in.point);
        break;
      case QueuedInput::Kind::Ended:
        events.dispatch_touch_ended(in.point);
        break;
      case QueuedInput::Kind::Cancelled:
        events.dispatch_touch_cancelled(in.point);
        break;
      case QueuedInput::Kind::KeyPressed:
        events.dispatch_key_pressed(in.key);
        break;
      case QueuedInput::Kind::Key:
        events.dispatch_key_released(in.key);
        break;
      case QueuedInput::Kind::Scrolled:
        events.dispatch_scrolled(in.lines);
        break;
      case QueuedInput::Kind::Pointer:
        events.dispatch_pointer_moved(in.point);
        break;
      case QueuedInput::Kind::FocusLost:
        events.dispatch_focus_lost();
        break;
    }
    if (in.kind == QueuedInput::Kind::KeyPressed) {
      ++delivered;
      break;
    }
  }
  if (!s.fading && delivered < input.size())
    s.queue.insert(s.queue.begin(), input.begin() + static_cast<std::ptrdiff_t>(delivered),
                   input.end());

  // Both scenes run during a fade: the old one's clocks and animations go on until it leaves.
  s.roots.clear();
  if (s.outgoing) s.roots.push_back(s.outgoing);
  if (s.current) s.roots.push_back(s.current);
  s.advancer.advance(s.roots, dt);
  s.roots.clear();

  if (s.fading) {
    s.fade_elapsed += dt;
    if (s.fade_elapsed >= s.fade_duration) {
      ScenePtr old = std::move(s.outgoing);
      s.fading = false;
      note_picture_change();
      if (old) s.retire(std::move(old));
      if (s.pending) {
        State::Pending next = std::move(*s.pending);
        s.pending.reset();
        replace_scene(std::move(next.scene), next.fade);
      }
    }
  }

  if (backend_ && picture_changed()) {
    // A held picture is drawn by a later frame; nothing is still meanwhile, so no idle job runs.
    if (!holding_picture()) {
      draw();
      // While the old scene darkens, the new one's texts are rendered a few a frame, so the
      // frame that first shows it has them (that frame draws the whole window anew besides).
      if (s.fading && !s.fade_cut && s.fade_elapsed < s.fade_duration / 2 && s.current &&
          view_) {
        Renderer ahead(*backend_, *view_, nullptr, Renderer::Purpose::Textures,
                       kTextsAheadAFrame);
        draw_tree(*s.current, ahead, Node::Affine{});
      }
    }
  } else if (!s.idle_jobs.empty()) {
    std::function<void()> job = std::move(s.idle_jobs.front());
    s.idle_jobs.pop_front();
    if (job) job();
  }
  --s.stepping;
  if (s.stepping == 0) s.retired.clear();
}

bool Director::picture_changed() const {
  // Every frame of a fade darkens or clears the picture a little more.
  return drawn_ == 0 || picture_generation() != drawn_generation_ ||
         (in_transition() && !state_->fade_cut);
}

bool Director::holding_picture() const {
  if (!(low_rate_interval_ > 0) || drawn_ == 0 || !picture_changed() || in_transition())
    return false;
  if (prompt_picture_generation() != drawn_prompt_generation_) return false;
  return total_time_ - drawn_at_ + kHoldSlackSeconds < low_rate_interval_;
}

double Director::seconds_until_due() const {
  if (!state_) return std::numeric_limits<double>::infinity();
  const State& s = *state_;
  const bool held = holding_picture();
  if (ended_ || (picture_changed() && !held) || s.fading || s.pending || !s.queue.empty() ||
      !s.idle_jobs.empty())
    return 0;
  std::vector<NodePtr> roots;
  if (s.current) roots.push_back(s.current);
  double due = FrameAdvancer::seconds_until_due(roots);
  if (held)
    due = std::min(due, std::max(0.0, low_rate_interval_ - kHoldSlackSeconds -
                                          (total_time_ - drawn_at_)));
  return due;
}

void Director::draw() {
  if (!backend_ || !view_) return;
  State& s = state();
  // Taken first: a change made while drawing asks for another picture.
  drawn_generation_ = picture_generation();
  drawn_prompt_generation_ = prompt_picture_generation();
  drawn_at_ = total_time_;
  s.damage.begin(view_->frame_size(), backend_->serial());
  Renderer renderer(*backend_, *view_, &s.damage);
  backend_->begin_frame();
  // First half: the old scene darkening to black; second half: black clearing to the new scene.
  const double half = s.fade_duration / 2;
  const bool first_half = s.fading && !s.fade_cut && s.fade_elapsed < half;
  Scene* shown = first_half ? s.outgoing.get() : s.current.get();
  if (shown) draw_tree(*shown, renderer, Node::Affine{});
  // A fade's cover is no node: the damage says what changed below it, and a window that keeps
  // the picture below paints only that before laying the cover over all of it.
  bool covered = false;
  if (s.fading && !s.fade_cut && half > 0) {
    const double t = first_half ? s.fade_elapsed / half : 1.0 - (s.fade_elapsed - half) / half;
    const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(t, 0.0, 1.0) * 255));
    if (alpha > 0) {
      Renderer over(*backend_, *view_);
      over.fill_frame(Color4B{0, 0, 0, alpha});
      covered = true;
    }
  }
  // The first picture without the cover changes all over.
  if (!covered && s.drew_fade) s.damage.damage_whole_frame();
  s.drew_fade = covered;
  if (covered) {
    backend_->set_frame_damage_under_cover(s.damage.finish());
  } else {
    backend_->set_frame_damage(s.damage.finish());
  }
  backend_->end_frame();
  ++drawn_;
}

void Director::prepare_drawing(Node& node) {
  if (!backend_ || !view_) return;
  Renderer renderer(*backend_, *view_, nullptr, Renderer::Purpose::Ahead);
  draw_tree(node, renderer, Node::Affine{});
}

void Director::queue_idle_job(std::function<void()> job) {
  if (job) state().idle_jobs.push_back(std::move(job));
}

size_t Director::idle_jobs_waiting() const { return state_ ? state_->idle_jobs.size() : 0; }

void Director::reset() {
  State& s = state();
  s.queue.clear();
  s.idle_jobs.clear();
  s.pending.reset();
  ScenePtr outgoing = std::move(s.outgoing);
  ScenePtr current = std::move(s.current);
  s.fading = false;
  s.fade_duration = s.fade_elapsed = 0;
  s.fade_cut = false;
  if (outgoing) take_off_stage(outgoing);
  if (current) take_off_stage(current);
  outgoing.reset();
  current.reset();
  if (s.stepping == 0) s.retired.clear();
  EventDispatcher::instance().reset();
  TextureCache::instance().clear();
  SpriteFrameCache::instance().clear();
  s.damage.forget();
  s.drew_fade = false;
  total_time_ = 0;
  frames_ = 0;
  drawn_ = 0;
  drawn_at_ = 0;
  low_rate_interval_ = 0;
  note_picture_change();
  ended_ = false;
  animating_ = true;
}

}  // namespace engine
