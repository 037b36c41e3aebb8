/*
 * Picks the folder the game may write to, turns asset names into paths, and reads, replaces and
 * cleans up files through POSIX calls. A read runs from read_asset through full_path_for to
 * read_file, which is read_data_file with the reason for a failure dropped. Writes land in a
 * temporary file first, and remove_leftover_temp_files knows such files only by their name
 * pattern, so the two must change together. The singleton shares the writable folder, asset root
 * and search list between calls; while the root is empty, relative lookups resolve against the
 * working directory.
 */
#include "engine/file_utils.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/app_names.h"
#include "engine/log.h"

namespace engine {

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Empty stays empty instead of turning into "/": set_writable_path relies on this, since an empty
// writable_ means the default folder.
std::string with_slash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string home_dir() {
  std::string home = env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string default_writable_dir() {
  const AppNames& names = app_names();
  // The folder named by this variable is used as it stands, without data_folder appended, and may
  // be relative; an empty value counts as unset.
  if (!names.data_dir_variable.empty()) {
    if (std::string dir = env(names.data_dir_variable.c_str()); !dir.empty())
      return with_slash(dir);
  }
  // A relative XDG_DATA_HOME is invalid: it would put the player's data wherever the game was
  // started from.
  const std::string xdg = env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return with_slash(xdg) + with_slash(names.data_folder);
  // With HOME=/home/u and a data_folder of "game" this gives "/home/u/.local/share/game/".
  return with_slash(home_dir()) + ".local/share/" + with_slash(names.data_folder);
}

bool is_dir(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p; true when the directory exists afterwards.
bool make_dirs(const std::string& dir) {
  if (dir.empty() || is_dir(dir)) return !dir.empty();
  // Starting at 1 skips the root slash, which would give an empty prefix. For "/a/b/" the loop
  // makes "/a" and "/a/b"; without the last slash, "/a/b" is left to the mkdir after the loop.
  for (size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1)) {
    const std::string prefix = dir.substr(0, slash);
    // EEXIST is tolerated because another process may make the folder between the check and mkdir.
    // A plain file in that place gives EEXIST too, which the closing is_dir turns into false.
    if (!is_dir(prefix) && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  if (!is_dir(dir) && ::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
  return is_dir(dir);
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return with_slash(dir) + name;
}

}  // namespace

// Components are compared whole, so "a..b" passes while "a/../b" fails at its second piece. An
// empty path is refused as well.
bool stays_inside(std::string_view path, std::string_view separators) {
  if (path.empty() || separators.find(path.front()) != std::string_view::npos) return false;
  size_t start = 0;
  // With <=, a trailing separator yields one last empty piece; start then moves past the size and
  // the loop ends.
  while (start <= path.size()) {
    size_t end = path.find_first_of(separators, start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

FileUtils& FileUtils::instance() {
  static FileUtils utils;
  return utils;
}

// Nothing is cached here, so the environment is read again on each call until a folder is set or
// writable_path() stores the default.
std::string FileUtils::writable_path_uncreated() const {
  return writable_.empty() ? default_writable_dir() : writable_;
}

std::string FileUtils::writable_path() {
  if (writable_.empty()) writable_ = default_writable_dir();
  // Said once per folder: every save would repeat it otherwise.
  static std::string reported;
  // Runs on every call, so a folder deleted while the game runs is made again. The path is
  // returned even when this fails.
  if (!make_dirs(writable_) && reported != writable_) {
    logf("cannot create the data folder %s: %s", writable_.c_str(), std::strerror(errno));
    reported = writable_;
  }
  return writable_;
}

// An empty dir returns to the default (the data folder variable, XDG_DATA_HOME, home).
void FileUtils::set_writable_path(const std::string& dir) { writable_ = with_slash(dir); }

void FileUtils::set_asset_root(const std::string& dir) { asset_root_ = dir; }

void FileUtils::set_search_paths(const std::vector<std::string>& paths) { search_paths_ = paths; }

std::string FileUtils::full_path_for(const std::string& asset_name) const {
  if (!stays_inside(asset_name)) {
    logf("refusing the asset name \"%s\": it must be relative and stay inside the asset folder",
         asset_name.c_str());
    return {};
  }
  // The first match wins, so earlier folders override later ones. With root "/app" and folder
  // "hd", "a.png" is tried as "/app/hd/a.png", then "/app/a.png".
  for (const std::string& folder : search_paths_) {
    const std::string dir =
        (!folder.empty() && folder.front() == '/') ? folder : join(asset_root_, folder);
    const std::string path = join(dir, asset_name);
    if (file_exists(path)) return path;
  }
  const std::string path = join(asset_root_, asset_name);
  return file_exists(path) ? path : std::string();
}

std::optional<std::vector<uint8_t>> FileUtils::read_asset(const std::string& asset_name) const {
  const std::string path = full_path_for(asset_name);
  if (path.empty()) return std::nullopt;
  return read_file(path);
}

std::optional<std::vector<uint8_t>> FileUtils::read_file(const std::string& path) {
  DataFile file = read_data_file(path);
  if (!file.ok()) return std::nullopt;
  // A member of a local is not moved implicitly; without std::move the whole buffer would be
  // copied.
  return std::move(file.bytes);
}

namespace {

const char* kind_of(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a file";
}

}  // namespace

std::string FileUtils::DataFile::problem() const {
  switch (status) {
    case Status::Read:
      return "it was read";
    case Status::Missing:
    case Status::NotAllowed:
    case Status::Failed:
      return std::strerror(error);
    case Status::NotAFile:
      return std::string("it is not a regular file (") + kind + ")";
    case Status::TooLarge:
      return "it is too large";
  }
  return {};
}

// POSIX reads: a stream would throw on a read error (a directory, a failing disk) instead of
// failing. O_NONBLOCK so that opening a FIFO returns at once; fstat then tells what was opened.
FileUtils::DataFile FileUtils::read_data_file(const std::string& path, size_t max_bytes) {
  DataFile file{DataFile::Status::Read, {}, 0, ""};
  // O_NOCTTY keeps a terminal opened by this path from becoming the controlling one, and O_CLOEXEC
  // keeps the descriptor out of programs started by exec.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    file.error = errno;
    file.status = (errno == ENOENT || errno == ENOTDIR) ? DataFile::Status::Missing
                  : (errno == EACCES || errno == EPERM) ? DataFile::Status::NotAllowed
                  // A FIFO opened for reading never fails this way, but a socket does.
                  : errno == ENXIO ? DataFile::Status::NotAFile
                                   : DataFile::Status::Failed;
    if (file.status == DataFile::Status::NotAFile) file.kind = "a socket";
    return file;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    file.error = errno;
    file.status = DataFile::Status::Failed;
  } else if (!S_ISREG(st.st_mode)) {
    file.status = DataFile::Status::NotAFile;
    file.kind = kind_of(st.st_mode);
  } else if (static_cast<uint64_t>(st.st_size) > max_bytes) {
    file.status = DataFile::Status::TooLarge;
  }
  uint8_t chunk[65536];
  // Skipped when a check above has set another status, so those cases still reach the close below.
  while (file.ok()) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      file.error = errno;
      file.status = DataFile::Status::Failed;
      break;
    }
    if (n == 0) break;
    // Checked again because a file can grow after fstat. With a limit of 100000, a chunk of 65536
    // followed by one of 40000 makes 105536 and stops here, before the second is stored.
    if (file.bytes.size() + static_cast<size_t>(n) > max_bytes) {
      file.status = DataFile::Status::TooLarge;
      break;
    }
    file.bytes.insert(file.bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  // A failed read may have collected some chunks; clearing them means bytes never holds part of a
  // file.
  if (!file.ok()) file.bytes.clear();
  return file;
}

namespace {

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string parent_dir(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// write may take fewer bytes than asked, so each round continues from done. A result of 0 counts
// as failure, or the loop could spin forever.
bool write_all(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// The temporary file sits beside the target because rename works only within one file system. On
// failure error is written through, so it must not be null.
bool FileUtils::write_file_atomically(const std::string& path, const void* data, size_t size,
                                      std::string* error) {
  // mkostemp opens with O_CREAT | O_EXCL: it never reuses a name, nor follows a link planted there.
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot create a new file beside " + path + ": " + std::strerror(errno);
    return false;
  }
  // A write that returns 0 sets no errno; clearing it first lets that case be reported as ENOSPC
  // below.
  errno = 0;
  // The sync must come before the rename, or a crash could leave the new name pointing at data
  // that never reached the disk.
  bool ok = write_all(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
  int saved = ok ? 0 : (errno ? errno : ENOSPC);
  // close can report a delayed write error; it is recorded only when nothing failed earlier, so
  // the first cause is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    *error = "cannot write " + temp + ": " + std::strerror(saved);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    *error = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  // Some file systems cannot sync a directory; the rename itself has happened, so that is no error.
  const int dir = ::open(parent_dir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

namespace {

// The six letters mkstemp puts in place of "XXXXXX".
bool is_temp_suffix(std::string_view s) {
  if (s.size() != 6) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// "save.dat.tmp-a1B2c3" matches, but a bare ".tmp-a1B2c3" does not, as at must be above 0. rfind
// judges a name holding ".tmp-" twice by its last one.
bool is_our_temp_name(std::string_view name) {
  constexpr std::string_view kCheck = ".write-check-";
  if (name.substr(0, kCheck.size()) == kCheck) return is_temp_suffix(name.substr(kCheck.size()));
  constexpr std::string_view kTemp = ".tmp-";
  const size_t at = name.rfind(kTemp);
  return at != std::string_view::npos && at > 0 && is_temp_suffix(name.substr(at + kTemp.size()));
}

}  // namespace

// Counts only files really unlinked; a folder that cannot be opened gives zeros, and an entry that
// cannot be removed is passed over.
FileUtils::Removed FileUtils::remove_leftover_temp_files(const std::string& dir) {
  Removed removed;
  DIR* folder = ::opendir(dir.c_str());
  if (!folder) return removed;
  while (const dirent* entry = ::readdir(folder)) {
    if (!is_our_temp_name(entry->d_name)) continue;
    const std::string path = join(dir, entry->d_name);
    struct stat st {};
    // Never a link (whatever it points at) nor a folder of that name: only files we made.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) != 0) continue;
    ++removed.files;
    removed.bytes += static_cast<uint64_t>(st.st_size);
  }
  ::closedir(folder);
  return removed;
}

// stat follows links, so a link to a regular file counts as existing, while a folder does not.
bool FileUtils::file_exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace engine
