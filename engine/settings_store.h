#pragma once
// The key-value settings store: bool and 32-bit int values by key, kept in the writable directory.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class SettingsWriter;

// Values live in memory and reach storage on flush(). A flush writes a new file and renames it over
// the old one (with fsync), so a crash during a flush leaves either the old or the new store. A
// damaged store file is kept aside under another name, reported in one log line naming the lines
// that could not be read, and the store starts from what could be read (see parse_settings). A
// store that cannot be read for lack of permission is left alone: the run starts from defaults
// and saves nothing. A failing save is logged once, until a save works again. The store file is
// opened without blocking and must be a regular file: anything else in its place (a FIFO, a
// folder) is kept aside like a damaged store.
// Keys are printable text without spaces; a value set under any other key is refused (one log
// line).
class SettingsStore {
 public:
  static SettingsStore& instance();
  SettingsStore();
  // Waits for the writer's last save.
  ~SettingsStore();

  bool get_bool(const std::string& key, bool default_value = false) const;
  int32_t get_int(const std::string& key, int32_t default_value = 0) const;
  void set_bool(const std::string& key, bool value);
  void set_int(const std::string& key, int32_t value);
  bool has_key(const std::string& key) const;
  // Saves the store. With background saves on, the text is handed to the writer thread and this
  // returns at once, true unless saving is impossible or the last finished save failed; a failure
  // of this save shows later in last_save_ok() (and one log line). Otherwise it writes now and
  // returns whether it could. The first failure logs one line (later ones stay quiet until a
  // save works again).
  bool flush();
  // The save for a caller that must know at once whether it was kept (the records at game over,
  // the start-up save): waits for every earlier save, writes this one and returns its outcome.
  bool flush_and_wait();
  // Returns once every save handed to the writer has reached storage or failed (exit, the way
  // back to the title screen).
  void wait_for_saves();
  // Whether what was last saved is kept: false when the latest save failed, or when this run
  // cannot save at all (saves forbidden, a store that could not be read or moved aside). A save
  // still on the writer thread is waited for first, so flush() then last_save_ok() tells the
  // outcome of that save (the game-over records; never ask it in a touch handler).
  bool last_save_ok() const;
  // Whether a file can be made in the store's folder. When it cannot, logs one line saying that
  // nothing will be saved, and the next failing flush (the start-up one) adds no line of its own.
  bool check_writable();

  // Saves another of the player's files (the history of games) where the store's saves go: on
  // the writer thread, after every save handed over before it, or at once. `job` writes the whole
  // file; a newer job for the same path replaces one still waiting. Does nothing while saves are
  // forbidden. wait_for_saves() waits for these too.
  void save_file(std::string path, std::function<void()> job);

  // Saves on a thread of their own (the window), or on the caller's (headless runs, whose frames
  // must repeat exactly, tests, and builds without threads). Switching off waits for the writer.
  void set_background_saves(bool on);
  bool background_saves() const { return writer_ != nullptr; }

  // Forbids every save of this run (the shell, when it does not hold the data folder's lock: a
  // second copy must never write over the first one's records); the caller says why. Kept across
  // load_from() and reset() until allowed again.
  // OpenElsewhere: the game runs in another tab or window on the same data, which keeps it.
  enum class Forbidden { Unavailable, OpenElsewhere };
  void forbid_saves(Forbidden why = Forbidden::Unavailable) {
    saves_forbidden_ = true;
    forbidden_why_ = why;
  }
  void allow_saves() { saves_forbidden_ = false; }
  bool saves_forbidden() const { return saves_forbidden_; }
  Forbidden forbidden_why() const { return forbidden_why_; }

  // Where a saved file lasts only once the platform has copied it on (the browser keeps the data
  // folder in its own storage): a save counts as kept when the platform reports it with
  // storage_kept(). Kept across load_from() and reset().
  // Off, saves last once written (and refused storage is forgotten).
  void set_kept_later(bool on) {
    kept_later_ = on;
    if (!on) storage_refused_ = false;
  }
  // The platform's report on the saves up to `count` (as flush_count() numbers them): kept, or
  // not (the platform tries again and reports again).
  void storage_kept(int count, bool ok);
  // The platform's storage refuses everything in this run (a private window): saves go on, but
  // none lasts beyond the page. Kept across load_from() and reset().
  void storage_refused() { storage_refused_ = true; }

  enum class SaveState { Pending, Kept, Failed };
  // What became of the latest save so far, without waiting: still on its way (on the writer
  // thread, or to the platform's storage), kept, or failed (nothing saved since is kept either).
  // For a screen that shows the save's outcome once it is known.
  SaveState save_state() const;
  // Asked on the main thread before each save (the shell: whether this copy still holds the data
  // folder). When it says no, this save and every later one of the run are refused, as with
  // forbid_saves(); the guard says why. Kept across load_from() and reset(); empty for none.
  void set_save_guard(std::function<bool()> guard) { save_guard_ = std::move(guard); }

  using Value = std::variant<bool, int32_t>;
  // Every stored key, sorted.
  const std::map<std::string, Value>& entries() const;

  // The store file: "settings.txt" in the writable directory unless set here.
  std::string file_path() const;
  // Reloads from a file (tests; the shell at start). Loads lazily on first use otherwise.
  void load_from(const std::string& path);
  // Forgets values and the file path (tests).
  void reset();
  // Number of saves that reached storage since start (tests check when the store reaches storage;
  // the browser copies the folder to its storage after each).
  int flush_count() const;

 private:
  template <class T>
  T get(const std::string& key, T default_value) const;
  void ensure_loaded() const;
  void set_value(const std::string& key, Value value);
  void keep_aside(const std::string& reason) const;
  // A file past the limits: the game's own keys, read a piece at a time.
  void keep_only_known_keys(const std::string& reason) const;
  mutable bool key_limit_reported_ = false;
  mutable bool loaded_ = false;
  // Set when a store we could not read is left in place: a flush then would overwrite it.
  mutable bool flush_blocked_ = false;
  // The durable write of one save and its outcome; the writer's thread or the caller's.
  bool write_now(const std::string& path, const std::string& text);
  bool saves_forbidden_ = false;
  Forbidden forbidden_why_ = Forbidden::Unavailable;
  std::function<bool()> save_guard_;
  bool kept_later_ = false;
  bool storage_refused_ = false;
  // The platform's last report (main thread only).
  int kept_count_ = 0;
  bool kept_failed_ = false;
  mutable std::string path_;
  mutable std::map<std::string, Value> values_;
  std::unique_ptr<SettingsWriter> writer_;

  // The outcome of saves, shared with the writer's thread.
  mutable std::mutex outcome_mutex_;
  // Whether the current run of failing flushes has been reported.
  bool failure_reported_ = false;
  // Set by check_writable(), whose line covers the next failing flush.
  bool quiet_next_failure_ = false;
  bool last_ok_ = true;
  int flush_count_ = 0;
};

inline constexpr const char* kSettingsFileName = "settings.txt";
// Far beyond any store the game writes (about 2 KB, a few dozen keys). A larger file, or one with
// more keys, is not the game's own: only the keys the game writes are kept from it (up to the
// key limit, from at most kSettingsScanLimit bytes), in one log line, and the file is kept aside.
// The store never grows past the key limit.
inline constexpr size_t kSettingsFileLimit = 1 << 20;
inline constexpr size_t kSettingsKeyLimit = 4096;
inline constexpr size_t kSettingsScanLimit = 64 << 20;

// A store file as read: the values that could be read, and the problems found, one phrase each
// ("line 4 is not a setting"). Line endings may be CRLF and the file may start with a UTF-8
// byte-order mark; of a key given twice the last one counts (a problem); integers beyond the
// 32-bit range are clamped to it (a problem); lines that cannot be read are dropped (a problem).
struct ParsedSettings {
  std::map<std::string, SettingsStore::Value> values;
  std::vector<std::string> problems;
  bool damaged() const { return !problems.empty(); }
};
ParsedSettings parse_settings(std::string_view text);
// The problems as one phrase, the first few in full ("line 3 is not a setting; ... and 4 more").
std::string problems_text(const std::vector<std::string>& problems);

// One entry as "KEY TYPE VALUE" ("KEY bool true", "KEY int -3"): a line of the store file, and what
// the shell's --print-settings shows.
std::string settings_line(const std::string& key, const SettingsStore::Value& value);

}  // namespace engine
