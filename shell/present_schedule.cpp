#include "shell/present_schedule.h"

namespace shell {

void PresentSchedule::set_interval(uint64_t interval_ns) {
  if (interval_ns == 0 || interval_ns == interval_ns_) return;
  interval_ns_ = interval_ns;
  phase_ns_ = static_cast<uint64_t>(static_cast<double>(interval_ns) * kPhaseOfInterval);
}

uint64_t PresentSchedule::frame_start(uint64_t now) const {
  if (due_ns_ != 0) return due_ns_ > phase_ns_ ? due_ns_ - phase_ns_ : 0;
  return last_start_ns_ == 0 ? now : last_start_ns_ + interval_ns_;
}

void PresentSchedule::began(uint64_t now) {
  last_start_ns_ = now;
  if (due_ns_ != 0 && now >= due_ns_) due_ns_ = 0;
}

void PresentSchedule::presented(uint64_t at) {
  // Woken a little late is kept to the plan, so the pictures keep their rate; a picture that came
  // well after its time sets the time of the ones after it.
  if (due_ns_ == 0 || at > due_ns_ + interval_ns_ / 8) {
    due_ns_ = at + interval_ns_;
  } else {
    due_ns_ += interval_ns_;
  }
}

void PresentSchedule::drew_nothing() {
  if (due_ns_ != 0) due_ns_ += interval_ns_;
}

void PresentSchedule::reset() {
  due_ns_ = 0;
  last_start_ns_ = 0;
}

}  // namespace shell
