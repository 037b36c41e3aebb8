#pragma once
// Play again replaces a board while the outgoing scene keeps running through its fade, so the old
// board's pending action call-backs and scheduled steps would write the mode's state that the new
// board has just reset. Each board therefore takes a fresh generation when it is created (`begin`,
// from the counter kept in the mode's state struct, which its reset keeps) and wraps every
// call-back and step it starts in `guard`: once a newer board of the same mode exists, the
// wrapped call does nothing (and returns a default value). Nodes of the old scene still animate
// and fade as they were told; only the game code behind them goes quiet. Main thread only.
#include <cstdint>
#include <utility>

namespace common {

class BoardGeneration {
 public:
  using Value = std::uint64_t;

  // Called by a board's creation: every board made earlier becomes stale.
  Value begin() { return ++current_; }
  Value current() const { return current_; }
  bool is_current(Value generation) const { return generation == current_; }

  // `step`, called only while `generation` is the newest board's. The counter must outlive the
  // wrapper (it lives in a process-wide state struct).
  template <typename F>
  auto guard(Value generation, F step) const {
    return [counter = this, generation, step = std::move(step)](auto&&... args) {
      using Result = decltype(step(std::forward<decltype(args)>(args)...));
      if (!counter->is_current(generation)) return Result();
      return step(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  Value current_ = 0;
};

}  // namespace common
