#pragma once
// One running game per data folder: two copies would each save their stale settings over the
// other's, losing records. An advisory lock on a file in the folder tells a second copy to stop,
// and a copy that cannot take the lock saves nothing.
#include <string>

namespace shell {

// "instance.lock" in the data folder.
inline constexpr const char* kLockFileName = "instance.lock";

class InstanceLock {
 public:
  enum class Result {
    Acquired,
    // Another process (or another InstanceLock in this one) holds the folder.
    HeldByAnother,
    // The lock cannot be taken (a folder that cannot be written, a lock file we may not open, a
    // file system without locks): this copy cannot know whether another one runs.
    Unavailable,
  };

  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // Releases the lock; the file stays, so the next copy finds it and locks it again.
  ~InstanceLock();

  // Locks "instance.lock" in `data_dir` (which ends in "/"). What stands in the lock file's way
  // and holds nothing of the player's is cleared first, in one log line: a symbolic link or
  // anything else that is not a file (a FIFO, a non-empty folder) is moved aside as
  // "instance.lock.aside-N", an empty folder removed. A file we may not open is never replaced:
  // it may be another user's copy holding it. On anything but Acquired, `error` says why in a
  // sentence naming the folder.
  Result acquire(const std::string& data_dir, std::string* error);
  bool held() const { return fd_ >= 0; }
  // Called before each save: whether this copy still holds the folder. A lock file deleted or
  // replaced while the game runs guards nothing (a second copy would lock a new one), so a new
  // one is made and locked at once, in one log line. False, in one log line, when another copy
  // has taken the folder meanwhile: this one must then save nothing more.
  bool keep_held();

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace shell
