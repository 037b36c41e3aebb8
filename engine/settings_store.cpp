#include "engine/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <optional>
#include <sstream>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.txt";
constexpr const char* kHeader = "quibloftly-settings 1";

bool is_valid_key(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char c : key)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// The file: a header line, one "KEY TYPE VALUE" line per key, and "end COUNT", so a file cut short
// anywhere is recognised.
std::string serialize(const std::map<std::string, SettingsStore::Value>& values) {
  std::string out = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values) out += settings_line(key, value) + "\n";
  out += "end " + std::to_string(values.size()) + "\n";
  return out;
}

std::optional<int64_t> parse_integer(const std::string& text) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

std::optional<int32_t> parse_int32(const std::string& text) {
  const auto v = parse_integer(text);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*v);
}

// nullopt (with the reason) when the text is not a complete store file.
std::optional<std::map<std::string, SettingsStore::Value>> parse(const std::string& text,
                                                                 std::string* reason) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    *reason = "it does not start with \"" + std::string(kHeader) + "\"";
    return std::nullopt;
  }
  std::map<std::string, SettingsStore::Value> values;
  int line_number = 1;
  while (std::getline(in, line)) {
    ++line_number;
    std::istringstream fields(line);
    std::string key, type, value, extra;
    fields >> key >> type >> value >> extra;
    if (key == "end" && value.empty()) {
      const auto count = parse_integer(type);
      std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!count || *count != static_cast<int64_t>(values.size()) || !rest.empty() || in.bad()) {
        *reason = "its end line " + std::to_string(line_number) + " does not match its contents";
        return std::nullopt;
      }
      return values;
    }
    const bool ok = !value.empty() && extra.empty() && is_valid_key(key) && !values.count(key);
    if (ok && type == "bool" && (value == "true" || value == "false")) {
      values[key] = value == "true";
    } else if (const auto number = parse_int32(value); ok && type == "int" && number) {
      values[key] = *number;
    } else {
      *reason = "line " + std::to_string(line_number) + " is not a setting";
      return std::nullopt;
    }
  }
  *reason = "it is cut short (no end line)";
  return std::nullopt;
}

std::string parent_dir(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool write_all(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes a new file beside the old one, makes it durable, then renames it over the old one and
// makes the rename durable: a crash at any point leaves the old store or the new one, never a mix.
bool write_atomically(const std::string& path, const std::string& data, std::string* error) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = std::string("cannot create ") + temp + ": " + std::strerror(errno);
    return false;
  }
  bool ok = write_all(fd, data) && ::fsync(fd) == 0;
  const int saved = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    *error = std::string("cannot write ") + temp + ": " + std::strerror(saved ? saved : errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    *error = std::string("cannot rename ") + temp + " to " + path + ": " + std::strerror(errno);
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

bool path_exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string settings_line(const std::string& key, const SettingsStore::Value& value) {
  if (const bool* b = std::get_if<bool>(&value)) return key + " bool " + (*b ? "true" : "false");
  return key + " int " + std::to_string(std::get<int32_t>(value));
}

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

std::string SettingsStore::file_path() const {
  if (!path_.empty()) return path_;
  return FileUtils::instance().writable_path() + kFileName;
}

void SettingsStore::load_from(const std::string& path) {
  values_.clear();
  path_ = path;
  loaded_ = false;
  flush_blocked_ = false;
  ensure_loaded();
}

void SettingsStore::reset() {
  values_.clear();
  path_.clear();
  loaded_ = false;
  flush_blocked_ = false;
  flush_count_ = 0;
}

void SettingsStore::ensure_loaded() const {
  if (loaded_) return;
  loaded_ = true;
  if (path_.empty()) path_ = file_path();
  if (!path_exists(path_)) return;

  const auto bytes = FileUtils::read_file(path_);
  if (!bytes) {
    keep_aside("it cannot be read as a file");
    return;
  }
  std::string reason;
  if (auto values = parse(std::string(bytes->begin(), bytes->end()), &reason)) {
    values_ = std::move(*values);
    return;
  }
  keep_aside(reason);
}

void SettingsStore::keep_aside(const std::string& reason) const {
  values_.clear();
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = path_ + ".corrupt-" + std::to_string(n);
    if (path_exists(aside)) continue;
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
      logf("settings: %s is unusable (%s); kept it as %s and started from defaults", path_.c_str(),
           reason.c_str(), aside.c_str());
      return;
    }
    break;
  }
  // Never write over a store we could not move: the player may still want what is in it.
  flush_blocked_ = true;
  logf(
      "settings: %s is unusable (%s) and cannot be moved aside; started from defaults, nothing "
      "will be saved",
      path_.c_str(), reason.c_str());
}

// A key stored with the other type reads as absent.
template <class T>
T SettingsStore::get(const std::string& key, T default_value) const {
  ensure_loaded();
  auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : default_value;
}

bool SettingsStore::get_bool(const std::string& key, bool default_value) const {
  return get(key, default_value);
}

int32_t SettingsStore::get_int(const std::string& key, int32_t default_value) const {
  return get(key, default_value);
}

void SettingsStore::set_bool(const std::string& key, bool value) { set_value(key, value); }

void SettingsStore::set_int(const std::string& key, int32_t value) { set_value(key, value); }

void SettingsStore::set_value(const std::string& key, Value value) {
  ensure_loaded();
  if (!is_valid_key(key)) {
    logf("settings: refusing the key \"%s\" (empty, or with spaces or control characters)",
         key.c_str());
    return;
  }
  values_[key] = value;
}

bool SettingsStore::has_key(const std::string& key) const {
  ensure_loaded();
  return values_.count(key) != 0;
}

const std::map<std::string, SettingsStore::Value>& SettingsStore::entries() const {
  ensure_loaded();
  return values_;
}

bool SettingsStore::flush() {
  ensure_loaded();
  if (flush_blocked_) {
    logf("settings: not saving over %s, which could not be moved aside", path_.c_str());
    return false;
  }
  std::string error;
  if (!write_atomically(path_, serialize(values_), &error)) {
    logf("settings: cannot save: %s", error.c_str());
    return false;
  }
  ++flush_count_;
  return true;
}

}  // namespace engine
