/*
 * One worker thread takes saves from a queue and runs each as a job, while a single mutex guards
 * the queue and the two flags. submit() only wraps the settings text in a job, so both kinds of
 * save take the same path. The one condition variable carries news both ways: new work or stopping
 * to run(), and a finished job to wait().
 */
#include "engine/settings_writer.h"

#include <utility>

namespace engine {

SettingsWriter::SettingsWriter(Write write) : write_(std::move(write)) {
  thread_ = std::thread([this] { run(); });
}

SettingsWriter::~SettingsWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void SettingsWriter::submit(std::string path, std::string text) {
  Job job = [this, path, text = std::move(text)] { write_(path, text); };
  submit_job(std::move(path), std::move(job));
}

void SettingsWriter::submit_job(std::string path, Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bool replaced = false;
    for (Save& save : waiting_) {
      if (save.path != path) continue;
      // The newer job takes the old one's place: with A and B waiting, another A still runs before
      // B.
      save.job = std::move(job);
      replaced = true;
      break;
    }
    if (!replaced) waiting_.push_back(Save{std::move(path), std::move(job)});
  }
  changed_.notify_all();
}

void SettingsWriter::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  // run() takes a save off the queue before writing it, so an empty queue alone does not mean the
  // disk is done.
  changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

bool SettingsWriter::busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !waiting_.empty() || writing_;
}

void SettingsWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
    // What is waiting is written even when stopping: the game's last save must not be lost.
    if (waiting_.empty()) return;
    Save save = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    writing_ = true;
    lock.unlock();
    save.job();
    // The job's captures (a whole store's text) go before the next save is taken.
    save = Save{};
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

}  // namespace engine
