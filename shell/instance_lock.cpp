#include "shell/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/log.h"

namespace shell {

namespace {

// Two copies starting together may both find a link in the way; only one may move things, or
// the second could move the first one's fresh lock file aside and lock a new one beside it. The
// folder itself is locked for the few calls that clear the way.
class FolderLock {
 public:
  explicit FolderLock(const std::string& dir)
      : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // Held by a copy for a few calls only; anything holding it longer is not waited for (the
    // way then stays as it is and this copy saves nothing).
    bool locked = false;
    for (int attempt = 0; fd_ >= 0 && !locked && attempt < 50; ++attempt) {
      locked = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
      if (!locked) ::usleep(10000);
    }
    if (fd_ >= 0 && !locked) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Moves what is at `path` out of the way when it is not a regular file; true when the way is
// clear (or was clear already). A regular file is left alone whatever its mode.
bool clear_the_way(const std::string& dir, const std::string& path) {
  FolderLock folder(dir);
  if (!folder.held()) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISREG(st.st_mode)) return true;
  const char* what = S_ISLNK(st.st_mode)    ? "a symbolic link"
                     : S_ISDIR(st.st_mode)  ? "a folder"
                     : S_ISFIFO(st.st_mode) ? "a FIFO"
                                            : "not a file";
  if (S_ISDIR(st.st_mode) && ::rmdir(path.c_str()) == 0) {
    engine::logf("instance lock: %s was an empty folder; removed it", path.c_str());
    return true;
  }
  for (int n = 1; n <= 100; ++n) {
    const std::string aside = path + ".aside-" + std::to_string(n);
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (std::rename(path.c_str(), aside.c_str()) != 0) return false;
    engine::logf("instance lock: %s was %s; moved it aside as %s", path.c_str(), what,
                 aside.c_str());
    return true;
  }
  return false;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

InstanceLock::~InstanceLock() {
  // Closing the descriptor drops the lock.
  if (fd_ >= 0) ::close(fd_);
}

InstanceLock::Result InstanceLock::acquire(const std::string& data_dir, std::string* error) {
  if (fd_ >= 0) return Result::Acquired;
  const std::string path = data_dir + kLockFileName;
  const std::string no_save = "; settings and records will not be saved in this run";
  // The lock file may be replaced between our open and our lock (by a copy clearing the way):
  // a lock on a file no longer at the path guards nothing, so that is tried again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !clear_the_way(data_dir, path)) {
      *error = "the lock file " + path + " is not a file and cannot be moved aside" + no_save;
      return Result::Unavailable;
    }
    // No O_TRUNC and no writes: the file's content is never used. O_NOFOLLOW refuses a link
    // planted since, O_NONBLOCK a FIFO; fstat then makes sure it is a file.
    const int fd = ::open(path.c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
      const int saved = errno;
      if (saved == ELOOP || saved == EISDIR || saved == ENXIO) continue;
      // No file there: it is the folder that cannot be written, not the lock that is at fault.
      struct stat there {};
      if ((saved == EACCES || saved == EPERM || saved == EROFS) &&
          ::lstat(path.c_str(), &there) != 0 && errno == ENOENT) {
        *error = "the data folder " + data_dir + " cannot be written (" + std::strerror(saved) +
                 ")" + no_save;
        return Result::Unavailable;
      }
      *error = "cannot open the lock file " + path + ": " + std::strerror(saved) + no_save;
      return Result::Unavailable;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      continue;
    }
    // flock locks belong to the open file, so a second open in this process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int saved = errno;
      ::close(fd);
      if (saved == EWOULDBLOCK) {
        *error = "another copy of the game is already running on the data folder " + data_dir;
        return Result::HeldByAnother;
      }
      *error = "cannot lock " + path + ": " + std::strerror(saved) + no_save;
      return Result::Unavailable;
    }
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || !same_file(now, opened)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    path_ = path;
    return Result::Acquired;
  }
  *error = "the lock file " + path + " keeps changing" + no_save;
  return Result::Unavailable;
}

bool InstanceLock::keep_held() {
  if (fd_ < 0) return false;
  struct stat held {}, now {};
  if (::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &now) == 0 && same_file(held, now))
    return true;
  const std::string dir = path_.substr(0, path_.size() - std::string(kLockFileName).size());
  InstanceLock again;
  std::string error;
  switch (again.acquire(dir, &error)) {
    case Result::Acquired:
      ::close(fd_);
      fd_ = again.fd_;
      again.fd_ = -1;
      engine::logf("instance lock: %s was removed or replaced while the game ran; locked it again",
                   path_.c_str());
      return true;
    case Result::HeldByAnother:
      engine::logf(
          "instance lock: %s was removed while the game ran and another copy has locked a new "
          "one; this copy saves nothing more, so as not to write over that one's records",
          path_.c_str());
      break;
    case Result::Unavailable:
      engine::logf("instance lock: %s was removed while the game ran and cannot be made again (%s)",
                   path_.c_str(), error.c_str());
      break;
  }
  // The old lock still keeps out copies that find the old file; it goes with the rest.
  return false;
}

}  // namespace shell
