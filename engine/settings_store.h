#pragma once
// The key-value settings store: bool and 32-bit int values by key, kept in the writable directory.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Values live in memory and reach storage on flush(). A flush writes a new file and renames it over
// the old one (with fsync), so a crash during a flush leaves either the old or the new store. A
// store file that cannot be read or parsed is kept aside under another name, reported in one log
// line, and the store starts empty (every read gives its default).
// Keys are printable text without spaces; a value set under any other key is refused (one log
// line).
class SettingsStore {
 public:
  static SettingsStore& instance();

  bool get_bool(const std::string& key, bool default_value = false) const;
  int32_t get_int(const std::string& key, int32_t default_value = 0) const;
  void set_bool(const std::string& key, bool value);
  void set_int(const std::string& key, int32_t value);
  bool has_key(const std::string& key) const;
  // Writes the store to its file. Returns false (and logs one line) when it could not.
  bool flush();

  using Value = std::variant<bool, int32_t>;
  // Every stored key, sorted.
  const std::map<std::string, Value>& entries() const;

  // The store file: "settings.txt" in the writable directory unless set here.
  std::string file_path() const;
  // Reloads from a file (tests; the shell at start). Loads lazily on first use otherwise.
  void load_from(const std::string& path);
  // Forgets values and the file path (tests).
  void reset();
  // Number of successful flushes since start (tests check when the store reaches storage).
  int flush_count() const { return flush_count_; }

 private:
  template <class T>
  T get(const std::string& key, T default_value) const;
  void ensure_loaded() const;
  void set_value(const std::string& key, Value value);
  void keep_aside(const std::string& reason) const;
  mutable bool loaded_ = false;
  // Set when an unreadable store could not be moved aside: a flush then would overwrite it.
  mutable bool flush_blocked_ = false;
  mutable std::string path_;
  mutable std::map<std::string, Value> values_;
  int flush_count_ = 0;
};

// One entry as "KEY TYPE VALUE" ("KEY bool true", "KEY int -3"): a line of the store file, and what
// the shell's --print-settings shows.
std::string settings_line(const std::string& key, const SettingsStore::Value& value);

}  // namespace engine
