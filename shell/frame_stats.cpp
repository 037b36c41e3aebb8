/*
 * Gathers the timing of each frame and boils it down to a short text report. start() sets the zero
 * point, add_frame() is then called once a frame in time order, and summary() works the figures
 * out from what was stored without changing it, so it can be called repeatedly. format() only
 * turns such a summary into text. The instants passed in must all come from the same steady clock,
 * since they are subtracted from each other. Storage grows by one 32-bit number per frame.
 */
#include "shell/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace shell {

namespace {

double seconds_of(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// The value below which `fraction` of the sorted figures lie (nearest rank).
double rank(const std::vector<uint32_t>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  // Adding 0.5 rounds to the nearest index: for 100 figures, 0.99 gives 98.51, so index 98, the
  // second largest. The figures are microseconds and the result is milliseconds.
  const auto at = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)] / 1000.0;
}

struct CpuTime {
  double user = 0, system = 0;
};

CpuTime process_cpu() {
  rusage usage{};
  // A failed call counts as zero processor time.
  if (getrusage(RUSAGE_SELF, &usage) != 0) return {};
  return {seconds_of(usage.ru_utime), seconds_of(usage.ru_stime)};
}

}  // namespace

uint64_t steady_now_ns() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

void FrameStats::add_frame(uint64_t work_ns, uint64_t ended_ns, bool presented) {
  if (work_us_.empty()) {
    // The start is the end less the work; the test keeps the unsigned subtraction from wrapping.
    first_ns_ = ended_ns > work_ns ? ended_ns - work_ns : ended_ns;
    const CpuTime cpu = process_cpu();
    cpu_at_first_frame_s_ = cpu.user + cpu.system;
  }
  // Whole microseconds, capped at UINT32_MAX (about 71 minutes) instead of wrapping.
  work_us_.push_back(static_cast<uint32_t>(std::min<uint64_t>(work_ns / 1000, UINT32_MAX)));
  // Taken before last_ns_ is overwritten, which happens for frames that showed nothing too.
  const uint64_t previous_end = last_ns_;
  last_ns_ = ended_ns;
  if (!presented) return;
  ++presented_;
  // Zero means no picture yet; the first one has nothing to be measured against, so it adds no
  // gap.
  if (first_present_ns_ == 0) {
    first_present_ns_ = ended_ns;
    return;
  }
  // A still screen presents nothing for seconds on end, and that is no wait: a gap runs from the
  // last frame that could have shown a picture (the one before, shown or not) to this one.
  if (ended_ns > previous_end) {
    // Frames ending at 1.0 s (shown), 5.0 s (not shown) and 5.016 s (shown) give a gap of 16 ms,
    // not 4.016 s.
    gaps_.emplace_back(ended_ns - previous_end, ended_ns);
    // Pairs compare by gap first, so the longest lead and pop_back drops the shortest of four.
    std::sort(gaps_.begin(), gaps_.end(), std::greater<>());
    if (gaps_.size() > 3) gaps_.pop_back();
  }
}

FrameStatsSummary FrameStats::summary() const {
  FrameStatsSummary s;
  s.frames = work_us_.size();
  s.presented = presented_;
  std::vector<uint32_t> sorted = work_us_;
  std::sort(sorted.begin(), sorted.end());
  s.median_ms = rank(sorted, 0.5);
  s.p99_ms = rank(sorted, 0.99);
  s.worst_ms = sorted.empty() ? 0 : sorted.back() / 1000.0;
  for (const auto& [gap, at] : gaps_) {
    s.longest_gaps.push_back({static_cast<double>(gap) / 1e6,
                              at > started_ns_ ? static_cast<double>(at - started_ns_) / 1e9 : 0});
  }
  if (!s.longest_gaps.empty()) s.longest_gap_ms = s.longest_gaps.front().ms;
  if (first_present_ns_ != 0 && first_present_ns_ > started_ns_)
    s.first_picture_ms = static_cast<double>(first_present_ns_ - started_ns_) / 1e6;
  s.wall_s = last_ns_ > first_ns_ ? static_cast<double>(last_ns_ - first_ns_) / 1e9 : 0;
  const CpuTime cpu = process_cpu();
  s.cpu_user_s = cpu.user;
  s.cpu_system_s = cpu.system;
  if (s.frames > 0)
    s.cpu_in_frames_s = std::max(0.0, cpu.user + cpu.system - cpu_at_first_frame_s_);
  return s;
}

std::string FrameStats::format(const FrameStatsSummary& s) {
  const double cpu = s.cpu_user_s + s.cpu_system_s;
  std::string gaps;
  for (const FrameStatsSummary::Gap& g : s.longest_gaps) {
    char one[64];
    // The first entry opens the bracket and later ones add a comma: " (33.4 at 1.20 s, 20.0 at
    // 3.00 s)".
    std::snprintf(one, sizeof one, "%s%.1f at %.2f s", gaps.empty() ? " (" : ", ", g.ms, g.at_s);
    gaps += one;
  }
  if (!gaps.empty()) gaps += ")";
  char text[512];
  // The share is processor time over wall time, so several busy threads can take it above 100 %;
  // with no wall time it prints 0.
  std::snprintf(text, sizeof text,
                "frames %llu (%llu presented), the first picture %.1f ms after start\n"
                "frame time ms: median %.3f, p99 %.3f, worst %.3f\n"
                "longest gap between presented frames ms: %.1f%s\n"
                "cpu s: %.3f (user %.3f, system %.3f); %.3f of it in %.3f s of frames (%.1f %% of "
                "one core)\n",
                static_cast<unsigned long long>(s.frames),
                static_cast<unsigned long long>(s.presented), s.first_picture_ms, s.median_ms,
                s.p99_ms, s.worst_ms, s.longest_gap_ms, gaps.c_str(), cpu, s.cpu_user_s,
                s.cpu_system_s, s.cpu_in_frames_s, s.wall_s,
                s.wall_s > 0 ? 100.0 * s.cpu_in_frames_s / s.wall_s : 0.0);
  return text;
}

}  // namespace shell
