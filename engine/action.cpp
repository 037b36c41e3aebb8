/*
 * Turns frame time into changes on a node. start() must come before step(): it sets the target and
 * resets progress, which also makes an action replayable. step() hands back the time it did not
 * need, and that remainder is what lets Sequence and RepeatForever fit several parts or rounds
 * into one frame. Timed keeps the clock for the tweens, which supply only begin() and update(). A
 * call-back can stop the action that is running it, so the containers test stopped_ again after
 * stepping a part.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// An action spread over a duration: update(t) sees the fraction done, 0 to 1.
class Timed : public Action {
 public:
  explicit Timed(float duration) : duration_(std::max(0.0f, duration)) {}
  void start(Node* target) override {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
    // Runs last, when target_ is set, because the subclasses read the node's present state in it.
    begin();
  }
  float step(float dt) override {
    if (done_ || stopped_) return dt;
    elapsed_ += dt;
    // With duration 0 the first step already lands here, so the division below never sees a zero
    // divisor. Example: duration 0.5, elapsed 0.4 and dt 0.3 give update(1) and about 0.2
    // returned.
    if (elapsed_ >= duration_) {
      done_ = true;
      update(1);
      return static_cast<float>(elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
  }
  bool is_done() const override { return done_; }

 protected:
  virtual void begin() {}
  virtual void update(float t) = 0;

 private:
  // Double, so many small frames add up to the duration without drift.
  double duration_;
  double elapsed_ = 0;
  bool done_ = false;
};

class MoveTo : public Timed {
 public:
  MoveTo(float d, Vec2 to, bool relative) : Timed(d), to_(to), relative_(relative) {}
  void begin() override {
    // Read at the start rather than in the constructor, so a move later in a sequence sets out
    // from where the earlier ones left the node, and a repeated relative move goes further each
    // round.
    from_ = target_->position();
    end_ = relative_ ? from_ + to_ : to_;
  }
  void update(float t) override {
    // The last update writes end_ itself, as the interpolation could miss it by a rounding error.
    target_->set_position(t >= 1 ? end_ : from_ + (end_ - from_) * t);
  }

 private:
  // to_ is a position, or an offset when relative_ is set; end_ is the resolved goal, worked out
  // anew by each begin().
  Vec2 to_, from_, end_;
  bool relative_;
};

class ScaleTo : public Timed {
 public:
  ScaleTo(float d, float sx, float sy) : Timed(d), to_x_(sx), to_y_(sy) {}
  void begin() override {
    from_x_ = target_->scale_x();
    from_y_ = target_->scale_y();
  }
  void update(float t) override {
    if (t >= 1) {
      target_->set_scale(to_x_, to_y_);
    } else {
      target_->set_scale(from_x_ + (to_x_ - from_x_) * t, from_y_ + (to_y_ - from_y_) * t);
    }
  }

 private:
  float to_x_, to_y_, from_x_ = 1, from_y_ = 1;
};

class FadeTo : public Timed {
 public:
  FadeTo(float d, uint8_t to) : Timed(d), to_(to) {}
  void begin() override { from_ = target_->opacity(); }
  void update(float t) override {
    const float o =
        static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Rounds to the nearest step: 0 to 255 at t = 0.5 gives 127.5, stored as 128. The clamp keeps
    // the value inside a byte before the cast.
    target_->set_opacity(static_cast<uint8_t>(std::lround(std::clamp(o, 0.0f, 255.0f))));
  }

 private:
  uint8_t to_, from_ = 255;
};

class RotateBy : public Timed {
 public:
  RotateBy(float d, float degrees) : Timed(d), by_(degrees) {}
  void begin() override { from_ = target_->rotation(); }
  // The angle is not wrapped: 20 degrees from 350 ends on 370.
  void update(float t) override { target_->set_rotation(from_ + by_ * t); }

 private:
  float by_, from_ = 0;
};

// Turns the short way round; ends exactly on the asked angle.
class RotateTo : public Timed {
 public:
  RotateTo(float d, float degrees) : Timed(d), to_(degrees) {}
  void begin() override {
    from_ = std::fmod(target_->rotation(), 360.0f);
    // From 350 to 10 the difference is -340, which becomes 20: the node turns up towards 370 and
    // the last update then sets 10.
    float diff = std::fmod(to_, 360.0f) - from_;
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = diff;
  }
  void update(float t) override { target_->set_rotation(t >= 1 ? to_ : from_ + diff_ * t); }

 private:
  float to_, from_ = 0, diff_ = 0;
};

class Delay : public Timed {
 public:
  using Timed::Timed;
  void update(float) override {}
};

// Actions made of parts: stopping the whole stops every part.
class Composite : public Action {
 public:
  explicit Composite(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
    // Dropping null parts here lets the loops below dereference every entry unchecked.
    std::erase(actions_, nullptr);
  }
  void stop() override {
    Action::stop();
    for (const auto& a : actions_) a->stop();
  }

 protected:
  std::vector<ActionPtr> actions_;
};

class Sequence : public Composite {
 public:
  using Composite::Composite;
  void start(Node* target) override {
    Action::start(target);
    index_ = 0;
    if (!actions_.empty()) actions_[0]->start(target);
  }
  float step(float dt) override {
    while (index_ < actions_.size()) {
      if (stopped_) return 0;
      Action& current = *actions_[index_];
      // With parts of 0.1 and 0.5 seconds and dt 0.3, the first returns 0.2, and the second is
      // started and stepped by that 0.2 within the same call.
      const float left = current.step(dt);
      // A stopped sequence must not reach the start() below, which would clear the next part's
      // stopped_ flag and set it going again.
      if (stopped_ || !current.is_done()) return 0;
      dt = left;
      if (++index_ < actions_.size()) {
        actions_[index_]->start(target_);
        // The node left the stage from a call-back: carry on when it is back.
        if (!target_->is_running()) return 0;
      }
    }
    // An empty sequence gets straight here: it is done at once and uses no time.
    return dt;
  }
  bool is_done() const override { return index_ >= actions_.size(); }

 private:
  size_t index_ = 0;
};

class Spawn : public Composite {
 public:
  using Composite::Composite;
  void start(Node* target) override {
    Action::start(target);
    for (const auto& a : actions_) a->start(target);
  }
  float step(float dt) override {
    if (stopped_) return 0;
    // The unused time is what the part that finishes last left over.
    float left = dt;
    bool all_done = true;
    for (const auto& a : actions_) {
      // Parts that finished in earlier frames have no say in the unused time. If two parts finish
      // now with 0.2 and 0.1 left over, the result is 0.1.
      if (a->is_done()) continue;
      const float l = a->step(dt);
      if (stopped_) return 0;
      if (a->is_done()) {
        left = std::min(left, l);
      } else {
        all_done = false;
      }
    }
    return all_done ? left : 0;
  }
  bool is_done() const override {
    return std::all_of(actions_.begin(), actions_.end(),
                       [](const ActionPtr& a) { return a->is_done(); });
  }
};

class RepeatForever : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
  void start(Node* target) override {
    Action::start(target);
    if (inner_) inner_->start(target);
  }
  float step(float dt) override {
    // Without an inner action this idles and is still never done, so a sequence holding it does
    // not move on.
    if (!inner_) return 0;
    while (!stopped_) {
      // An inner action of 0.2 seconds with dt 0.5 finishes two rounds, leaving 0.3 and then 0.1,
      // and the third round stays unfinished after using that 0.1.
      const float left = inner_->step(dt);
      if (stopped_ || !inner_->is_done()) return 0;
      inner_->start(target_);
      // A round that used no time (a lone call-back) runs once a frame, not forever.
      if (left <= 0 || left >= dt || !target_->is_running()) return 0;
      dt = left;
    }
    return 0;
  }
  bool is_done() const override { return false; }
  void stop() override {
    Action::stop();
    if (inner_) inner_->stop();
  }

 private:
  ActionPtr inner_;
};

class Call : public Action {
 public:
  explicit Call(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  void start(Node* target) override {
    Action::start(target);
    done_ = false;
  }
  float step(float dt) override {
    if (done_ || stopped_) return dt;
    // Set before the call, so the action already counts as done while fn_ runs and a nested step()
    // cannot call it twice.
    done_ = true;
    if (fn_) fn_(target_);
    // A call takes no time, so the next part of a sequence gets the whole dt.
    return dt;
  }
  bool is_done() const override { return done_; }

 private:
  std::function<void(Node*)> fn_;
  bool done_ = false;
};

}  // namespace

namespace act {
ActionPtr move_to(float duration, Vec2 to) { return std::make_shared<MoveTo>(duration, to, false); }
ActionPtr move_by(float duration, Vec2 delta) {
  return std::make_shared<MoveTo>(duration, delta, true);
}
ActionPtr scale_to(float duration, float scale) {
  return std::make_shared<ScaleTo>(duration, scale, scale);
}
ActionPtr scale_to(float duration, float sx, float sy) {
  return std::make_shared<ScaleTo>(duration, sx, sy);
}
ActionPtr fade_to(float duration, uint8_t opacity) {
  return std::make_shared<FadeTo>(duration, opacity);
}
ActionPtr rotate_by(float duration, float degrees) {
  return std::make_shared<RotateBy>(duration, degrees);
}
ActionPtr rotate_to(float duration, float degrees) {
  return std::make_shared<RotateTo>(duration, degrees);
}
ActionPtr delay(float duration) { return std::make_shared<Delay>(duration); }
// The parts are shared, not cloned. Each holds a single target and a single progress, so one
// action object can serve only one run at a time.
ActionPtr sequence(std::vector<ActionPtr> actions) {
  return std::make_shared<Sequence>(std::move(actions));
}
ActionPtr spawn(std::vector<ActionPtr> actions) {
  return std::make_shared<Spawn>(std::move(actions));
}
ActionPtr repeat_forever(ActionPtr action) {
  return std::make_shared<RepeatForever>(std::move(action));
}
ActionPtr call(std::function<void(Node*)> fn) { return std::make_shared<Call>(std::move(fn)); }
}  // namespace act

}  // namespace engine
