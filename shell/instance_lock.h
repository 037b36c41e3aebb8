#pragma once
// One running game per data folder: two copies would each save their stale settings over the
// other's, losing records. An advisory lock on a file in the folder tells a second copy to stop.
#include <string>

namespace shell {

class InstanceLock {
 public:
  enum class Result {
    Acquired,
    // Another process (or another InstanceLock in this one) holds the folder.
    HeldByAnother,
    // No lock file can be made there (a folder that cannot be written): nobody can hold it.
    Unavailable,
  };

  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // Releases the lock; the file stays, so the next copy finds it and locks it again.
  ~InstanceLock();

  // Locks "instance.lock" in `data_dir` (which ends in "/"). On anything but Acquired, `error`
  // says why in a sentence naming the folder.
  Result acquire(const std::string& data_dir, std::string* error);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace shell
