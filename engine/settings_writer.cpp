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
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = Save{std::move(path), std::move(text)};
  }
  changed_.notify_all();
}

void SettingsWriter::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !writing_; });
}

bool SettingsWriter::busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return waiting_ || writing_;
}

void SettingsWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_ || stopping_; });
    // What is waiting is written even when stopping: the game's last save must not be lost.
    if (!waiting_) return;
    Save save = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    lock.unlock();
    write_(save.path, save.text);
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

}  // namespace engine
