#pragma once
// The figures --stats prints when the game exits: how long frames took, how long the window went
// without a new picture, and how much processor time the process used.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace shell {

struct FrameStatsSummary {
  uint64_t frames = 0;
  uint64_t presented = 0;
  // Work of one frame (events, steps, actions, drawing), the pacing sleep left out.
  double median_ms = 0, p99_ms = 0, worst_ms = 0;
  // Longest wall-clock wait for a new picture: from the end of one frame to the end of the next,
  // counted when that one showed a new picture (a still screen waits for nothing).
  double longest_gap_ms = 0;
  // The three longest gaps, longest first: how long, and when it ended (seconds after start()).
  struct Gap {
    double ms = 0;
    double at_s = 0;
  };
  std::vector<Gap> longest_gaps;
  // From start() to the end of the first frame that showed a picture (0: none did).
  double first_picture_ms = 0;
  // Processor time of the whole process, and the part of it spent since the first frame began.
  double cpu_user_s = 0, cpu_system_s = 0;
  double cpu_in_frames_s = 0;
  // Wall-clock time from the first frame's start to the last frame's end.
  double wall_s = 0;
};

class FrameStats {
 public:
  // When the process began its work (steady-clock nanoseconds): start-up counts from here.
  void start(uint64_t now_ns) { started_ns_ = now_ns; }
  // Call once a frame: how long its work took, when it ended (steady-clock nanoseconds), and
  // whether it showed a new picture.
  void add_frame(uint64_t work_ns, uint64_t ended_ns, bool presented);
  // Times from the first frame on; CPU time of the whole process.
  FrameStatsSummary summary() const;
  static std::string format(const FrameStatsSummary& s);

 private:
  std::vector<uint32_t> work_us_;
  uint64_t presented_ = 0;
  uint64_t first_ns_ = 0, last_ns_ = 0;
  // Longest first, at most three: (gap, when it ended).
  std::vector<std::pair<uint64_t, uint64_t>> gaps_;
  double cpu_at_first_frame_s_ = 0;
  uint64_t started_ns_ = 0;
  uint64_t first_present_ns_ = 0;
};

// Steady-clock nanoseconds.
uint64_t steady_now_ns();

}  // namespace shell
