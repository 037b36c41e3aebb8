#pragma once
// When a window's frames begin and when their pictures are shown. A picture is shown a fixed time
// (the present phase) after its frame's planned start, one interval after the picture before, so
// a frame with more work than the one before is not shown late as long as its work fits in the
// phase: the time between pictures no longer follows the work of each frame. A frame whose work
// overruns is shown as soon as it is done, and the frames after it keep to its time. Times are
// steady-clock nanoseconds, given by the caller, so the schedule can be tested on a made-up clock.
#include <cstdint>

namespace shell {

class PresentSchedule {
 public:
  // The part of the interval from a frame's start to its picture: what a frame's work may take
  // and what the player waits from the input a frame reads to its picture.
  static constexpr double kPhaseOfInterval = 0.9;

  // The frame interval; the phase follows it.
  void set_interval(uint64_t interval_ns);
  uint64_t interval_ns() const { return interval_ns_; }
  uint64_t phase_ns() const { return phase_ns_; }

  // When the next frame should begin (read its input): a time at or before `now` means at once.
  // One interval after the last frame began while no picture is planned.
  uint64_t frame_start(uint64_t now) const;
  // The frame began at `now`. A planned picture time already past is dropped: this frame's
  // picture is shown as soon as it is drawn (the first after a still screen, or after a frame
  // that ran late).
  void began(uint64_t now);
  // When the picture the frame drew is to be shown; 0 (or a time past) means at once.
  uint64_t present_due() const { return due_ns_; }
  // The picture was shown at `at`: the next is due one interval after the time planned for this
  // one, or after `at` when this one came late.
  void presented(uint64_t at);
  // The frame drew nothing: the next picture is due one interval after this one would have been.
  void drew_nothing();
  // The loop stopped: nothing is planned.
  void reset();

 private:
  uint64_t interval_ns_ = 16'666'667;
  uint64_t phase_ns_ = 15'000'000;
  uint64_t due_ns_ = 0;
  uint64_t last_start_ns_ = 0;
};

}  // namespace shell
