#pragma once
// Work that runs on threads of its own (the game's word searches), counted so that the frame loop
// can keep a run repeatable. In frame-synchronous mode (the headless shell) a job starts only
// when the frame loop lets it, between two frames, and the loop waits for it before the next
// frame: the game sees the job's results at the same frame on every run. Otherwise (the window,
// and tests of true concurrency) jobs run at once and nothing waits for them.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundWork {
 public:
  static BackgroundWork& instance();

  // Runs a job on a thread of its own. A build without threads (the browser's) runs it here and
  // now, between two steps of the frame, and returns a thread that is not joinable. May throw
  // std::system_error.
  static std::thread start_thread(std::function<void()> job);

  // Switching the mode off lets every waiting job run.
  void set_frame_synchronous(bool on);
  bool frame_synchronous() const;

  // Main thread, before the job's thread is created; returns the job's ticket.
  uint64_t begin_job();
  // Main thread, when the thread for a begun job could not be created.
  void cancel_job();
  // First thing on the job's thread: in frame-synchronous mode, waits until the job may run.
  void wait_for_turn(uint64_t ticket);
  // Last thing on the job's thread.
  void end_job();

  // Lets every begun job run, without waiting (call before joining a job's thread).
  void release_jobs();
  // Lets every begun job run and returns when none is running: the frame loop, before a frame.
  void settle();
  // Jobs begun and not yet ended.
  int running_jobs() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool frame_synchronous_ = false;
  int running_ = 0;
  uint64_t next_ticket_ = 0;
  // Jobs with a ticket below this may run.
  uint64_t released_below_ = 0;
};

}  // namespace engine
