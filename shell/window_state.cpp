/*
 * Converts a window placement to short KEY VALUE text and back, and keeps that text in a file.
 * window_state_text and parse_window_state work on strings alone; load_window_state and
 * save_window_state add the file access and the logging. Parsing is all or nothing: one bad line
 * rejects the whole text, so a caller gets a complete placement or none. Saving first clears a
 * folder that occupies the path and then writes the file atomically.
 */
#include "shell/window_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace shell {
namespace {

// Beyond any screen made; a larger number is damage, not a window.
constexpr long kLargestCoordinate = 100000;
// More than any file we write; a larger file is not ours.
constexpr size_t kLargestFile = 4096;

// Accepts a whole decimal number from low to high, both included, and leaves out untouched
// otherwise. errno is cleared first because strtol reports overflow through it and does not reset
// it on success.
bool parse_int(const std::string& text, long low, long high, int* out) {
  if (text.empty()) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

std::string window_state_text(const engine::WindowPlacement& p) {
  std::ostringstream out;
  out << "width " << p.width << "\nheight " << p.height << '\n';
  // Both position lines or neither, as the parser demands; a placement without a position reads
  // back with has_position false.
  if (p.has_position) out << "x " << p.x << "\ny " << p.y << '\n';
  out << "fullscreen " << (p.fullscreen ? 1 : 0) << '\n';
  return out.str();
}

// Keys may come in any order and blank lines are skipped, though they count in the reported line
// number. On failure error is set and the partly filled placement is dropped.
std::optional<engine::WindowPlacement> parse_window_state(const std::string& text,
                                                          std::string* error) {
  engine::WindowPlacement p;
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string key, value, extra;
    if (!(words >> key)) continue;
    const std::string where = "line " + std::to_string(number);
    // The second read must fail: "width 800 600" is refused, not read as 800.
    if (!(words >> value) || (words >> extra)) {
      *error = where + " is not \"KEY VALUE\"";
      return std::nullopt;
    }
    // insert reports false for a key already in the set, so a repeated key is an error and the
    // later value does not win.
    if (!seen.insert(key).second) {
      *error = where + " repeats " + key;
      return std::nullopt;
    }
    // A failed parse leaves v at 0 and that 0 is stored in p, but the check of ok below returns
    // before p can be used.
    int v = 0;
    bool ok = false;
    if (key == "width" || key == "height") {
      ok = parse_int(value, 1, kLargestCoordinate, &v);
      (key == "width" ? p.width : p.height) = v;
    } else if (key == "x" || key == "y") {
      ok = parse_int(value, -kLargestCoordinate, kLargestCoordinate, &v);
      (key == "x" ? p.x : p.y) = v;
    } else if (key == "fullscreen") {
      ok = parse_int(value, 0, 1, &v);
      p.fullscreen = v == 1;
    } else {
      *error = where + " has an unknown key";
      return std::nullopt;
    }
    if (!ok) {
      *error = where + ": " + key + " cannot be " + value.substr(0, 20);
      return std::nullopt;
    }
  }
  if (!seen.count("width") || !seen.count("height")) {
    *error = "the size is missing";
    return std::nullopt;
  }
  // Each count is 0 or 1, so they differ exactly when one of the two keys is there without the
  // other.
  if (seen.count("x") != seen.count("y")) {
    *error = "the position wants both x and y";
    return std::nullopt;
  }
  p.has_position = seen.count("x") == 1;
  return p;
}

std::optional<engine::WindowPlacement> load_window_state(const std::string& path) {
  // Opened without blocking and checked to be a file first: a FIFO here would hold the start.
  const engine::FileUtils::DataFile file = engine::FileUtils::read_data_file(path, kLargestFile);
  // Must come before the logging below: a missing file is the normal first run and stays silent.
  if (file.status == engine::FileUtils::DataFile::Status::Missing) return std::nullopt;
  std::string error;
  std::optional<engine::WindowPlacement> placement;
  const std::string text(file.bytes.begin(), file.bytes.end());
  if (!file.ok()) {
    error = file.problem();
  } else if (text.find('\0') != std::string::npos) {
    // parse_int reads C strings, which end at a NUL, so the bytes after one would go unnoticed.
    error = "it holds a NUL byte";
  } else {
    placement = parse_window_state(text, &error);
  }
  if (!placement)
    engine::logf("ignoring the window file %s (%s): the window opens at its first size",
                 path.c_str(), error.c_str());
  return placement;
}

namespace {

// A folder where the file belongs would fail every save: an empty one is removed, anything else
// moved aside (never deleted), in one line.
void clear_folder_in_the_way(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link to a folder is not taken for a folder here.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  // rmdir succeeds only on an empty folder, which makes it both the test and the removal.
  if (::rmdir(path.c_str()) == 0) return;
  for (int n = 1; n <= 100; ++n) {
    const std::string aside = path + ".folder-" + std::to_string(n);
    // Takes the first free name: with ".folder-1" present, the folder becomes ".folder-2". The
    // rename is tried once, and if it fails or all 100 names are taken the folder stays and the
    // write that follows reports the trouble.
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (std::rename(path.c_str(), aside.c_str()) == 0)
      engine::logf("the window file %s was a folder; moved it aside as %s", path.c_str(),
                   aside.c_str());
    return;
  }
}

}  // namespace

// The folder has to go first, since a file cannot be renamed over a directory.
bool save_window_state(const std::string& path, const engine::WindowPlacement& placement) {
  clear_folder_in_the_way(path);
  const std::string text = window_state_text(placement);
  std::string error;
  if (engine::FileUtils::write_file_atomically(path, text.data(), text.size(), &error)) return true;
  engine::logf("cannot keep the window's size and place: %s", error.c_str());
  return false;
}

}  // namespace shell
