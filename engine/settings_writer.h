#pragma once
// The settings store's writer thread: saves reach the disk without the main thread waiting for it.
// The main thread hands over the whole serialized store; the thread writes it durably. Only the
// latest text handed over is kept, so a newer save is never overwritten by an older one, and a
// burst of saves costs one write.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class SettingsWriter {
 public:
  // `write` does the durable write of one save (and reports its outcome); it runs on the writer's
  // thread, one save at a time. May throw std::system_error when no thread can be made.
  using Write = std::function<void(const std::string& path, const std::string& text)>;
  explicit SettingsWriter(Write write);
  // Writes what is still waiting, then ends the thread.
  ~SettingsWriter();
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // Hands a save over; never waits for the disk (only for the thread to take or drop a text).
  // Replaces a save still waiting, which then never reaches the disk.
  void submit(std::string path, std::string text);
  // Returns once every save handed over has been written or replaced.
  void wait();
  // Saves handed over and not yet finished.
  bool busy() const;

 private:
  struct Save {
    std::string path;
    std::string text;
  };
  void run();

  Write write_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Save> waiting_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
