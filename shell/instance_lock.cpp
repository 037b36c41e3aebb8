#include "shell/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shell {

namespace {
constexpr const char* kLockFileName = "instance.lock";
}  // namespace

InstanceLock::~InstanceLock() {
  // Closing the descriptor drops the lock.
  if (fd_ >= 0) ::close(fd_);
}

InstanceLock::Result InstanceLock::acquire(const std::string& data_dir, std::string* error) {
  if (fd_ >= 0) return Result::Acquired;
  const std::string path = data_dir + kLockFileName;
  // No O_TRUNC and no writes: the file's content is never used, and a planted link to some other
  // file is only opened, never changed. O_NOFOLLOW refuses such a link outright.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    *error = "cannot make the lock file " + path + ": " + std::strerror(errno);
    return Result::Unavailable;
  }
  // flock locks belong to the open file, so a second open in this process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int saved = errno;
    ::close(fd);
    if (saved == EWOULDBLOCK) {
      *error = "another copy of the game is already running on the data folder " + data_dir;
      return Result::HeldByAnother;
    }
    *error = "cannot lock " + path + ": " + std::strerror(saved);
    return Result::Unavailable;
  }
  fd_ = fd;
  return Result::Acquired;
}

}  // namespace shell
