/*
 * Holds jobs at a gate of increasing tickets: begin_job hands one out, and wait_for_turn blocks
 * until released_below_ exceeds it. Each begin_job needs one end_job or cancel_job to balance
 * running_. One mutex guards this state, and one condition variable serves both waiting jobs and
 * settle, hence notify_all.
 */
#include "engine/background_work.h"

namespace engine {

BackgroundWork& BackgroundWork::instance() {
  // Never destroyed: a job may still be joined while the process's statics go away.
  static BackgroundWork* const work = new BackgroundWork;
  return *work;
}

std::thread BackgroundWork::start_thread(std::function<void()> job) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  job();
  return {};
#else
  return std::thread(std::move(job));
#endif
}

void BackgroundWork::set_frame_synchronous(bool on) {
  std::lock_guard lock(mutex_);
  frame_synchronous_ = on;
  if (!on) released_below_ = next_ticket_;
  changed_.notify_all();
}

bool BackgroundWork::frame_synchronous() const {
  std::lock_guard lock(mutex_);
  return frame_synchronous_;
}

uint64_t BackgroundWork::begin_job() {
  std::lock_guard lock(mutex_);
  ++running_;
  const uint64_t ticket = next_ticket_++;
  // Outside frame-synchronous mode the gate passes the new ticket at once: ticket 4 sets
  // released_below_ to 5, so its job does not wait.
  if (!frame_synchronous_) released_below_ = next_ticket_;
  return ticket;
}

void BackgroundWork::cancel_job() {
  std::lock_guard lock(mutex_);
  if (running_ > 0) --running_;
  changed_.notify_all();
}

void BackgroundWork::wait_for_turn(uint64_t ticket) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return ticket < released_below_; });
}

void BackgroundWork::end_job() {
  std::lock_guard lock(mutex_);
  if (running_ > 0) --running_;
  changed_.notify_all();
}

void BackgroundWork::release_jobs() {
  std::lock_guard lock(mutex_);
  released_below_ = next_ticket_;
  changed_.notify_all();
}

void BackgroundWork::settle() {
  std::unique_lock lock(mutex_);
  released_below_ = next_ticket_;
  changed_.notify_all();
  // Waiting gives up the mutex, which the jobs need in order to reach end_job.
  changed_.wait(lock, [&] { return running_ == 0; });
}

int BackgroundWork::running_jobs() const {
  std::lock_guard lock(mutex_);
  return running_;
}

}  // namespace engine
