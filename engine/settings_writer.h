#pragma once
// The writer thread of the player's files: saves reach the disk without the main thread waiting
// for it. The main thread hands over a file's whole new content (the settings store's text, or a
// job that writes another file of the player's); the thread writes it durably. Of each file only
// the latest save handed over is kept, so a newer save is never overwritten by an older one, and
// a burst of saves costs one write. Saves of different files are written in the order they were
// first handed over.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class SettingsWriter {
 public:
  // `write` does the durable write of one save of the settings (and reports its outcome); it runs
  // on the writer's thread, one save at a time. May throw std::system_error when no thread can be
  // made.
  using Write = std::function<void(const std::string& path, const std::string& text)>;
  // The whole save of one file, run on the writer's thread.
  using Job = std::function<void()>;
  explicit SettingsWriter(Write write);
  // Writes what is still waiting, then ends the thread.
  ~SettingsWriter();
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // Hands a save over; never waits for the disk (only for the thread to take or drop a save).
  // Replaces a save of the same path still waiting, which then never reaches the disk.
  void submit(std::string path, std::string text);
  void submit_job(std::string path, Job job);
  // Returns once every save handed over has been written or replaced.
  void wait();
  // Saves handed over and not yet finished.
  bool busy() const;

 private:
  struct Save {
    std::string path;
    Job job;
  };
  void run();

  Write write_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Save> waiting_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
