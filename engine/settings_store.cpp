/*
 * Keeps settings in memory as a map of bool and 32-bit int values, read from a text file on first
 * use and written back whole by flush(). Getters and setters go through ensure_loaded(), which
 * parses the file, moves a damaged one aside, and blocks saving when the file may not be read or
 * cannot be moved. flush() writes the text at once through write_now() or hands it to the
 * background writer, which calls write_now() later. The outcome of a save is therefore shared
 * between threads and guarded by outcome_mutex_, while the map itself has no lock.
 */
#include "engine/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/app_names.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/settings_writer.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.txt";

// The file is split at blanks and line ends, so a key holding one could not be read back. Bytes
// from 0x80 up pass, as the unsigned char keeps them from comparing below ' '.
bool is_valid_key(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char c : key)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// The file: a header line, one "KEY TYPE VALUE" line per key, and "end COUNT", so a file cut short
// anywhere is recognised.
std::string serialize(const std::map<std::string, SettingsStore::Value>& values) {
  std::string out = app_names().settings_header + "\n";
  // The map is walked in key order, so equal settings give identical text. Two settings make a
  // header, two lines and "end 2".
  for (const auto& [key, value] : values) out += settings_line(key, value) + "\n";
  out += "end " + std::to_string(values.size()) + "\n";
  return out;
}

// A decimal integer of any length ("-" allowed, "+" not), clamped to the 32-bit range; nullopt when
// the text is not one. `clamped` tells whether it had to be.
std::optional<int32_t> parse_clamped_int(std::string_view text, bool* clamped) {
  *clamped = false;
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty()) return std::nullopt;
  // Growth stops above 2147483648, so the most this can reach is 21474836489, well within 64 bits.
  // Later characters are still checked: "99999999999x" is refused, not clamped.
  int64_t magnitude = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // Past 2^31 the value is clamped whatever follows; stop growing so nothing overflows.
    if (magnitude <= int64_t{INT32_MAX} + 1) magnitude = magnitude * 10 + (c - '0');
  }
  // The sign is applied before the range test, so "-2147483648" is kept exactly while "2147483648"
  // is clamped to 2147483647.
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) {
    *clamped = true;
    return value > 0 ? INT32_MAX : INT32_MIN;
  }
  return static_cast<int32_t>(value);
}

std::optional<int64_t> parse_count(std::string_view text) {
  // Any number of 18 digits fits in 64 bits. The check of ptr below refuses trailing characters,
  // as in "3x".
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// The fields are views into the line's own text and must not outlive it. Runs of blanks count as
// one separator and blanks at either end add no empty field.
std::vector<std::string_view> split_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

bool is_known_key(std::string_view key) {
  const std::vector<std::string>& prefixes = app_names().settings_key_prefixes;
  // With no prefixes configured there is nothing to tell keys apart by, so every key counts as
  // known.
  if (prefixes.empty()) return true;
  for (const std::string& prefix : prefixes)
    if (key.substr(0, prefix.size()) == prefix) return true;
  return false;
}

std::string megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

// The lines of the file whose key is one the game writes, at most `most` of them and from at
// most kSettingsScanLimit bytes, as the text of a store. Lines longer than any setting are
// skipped.
std::string known_lines(const std::string& path, size_t most) {
  // Bounds the memory one line can take: a line of 512 bytes is kept, and from the 513th on it is
  // marked too long and dropped at its newline.
  constexpr size_t kLongestLine = 512;
  std::string text = app_names().settings_header + "\n";
  // O_NONBLOCK keeps the open from waiting on a FIFO, and O_NOCTTY keeps a terminal from becoming
  // the process's controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return text;
  std::string line;
  bool too_long = false;
  size_t kept = 0, scanned = 0;
  auto take = [&] {
    if (!too_long) {
      const size_t start = line.find_first_not_of(" \t");
      // For a blank line start is npos, and a search from there gives npos too. A key with nothing
      // after it also has no end, and both are dropped.
      const size_t end = line.find_first_of(" \t", start);
      if (start != std::string::npos && end != std::string::npos &&
          is_known_key(std::string_view(line).substr(start, end - start))) {
        text += line;
        text += '\n';
        ++kept;
      }
    }
    line.clear();
    too_long = false;
  };
  char chunk[65536];
  while (kept < most && scanned < kSettingsScanLimit) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // An interrupted read is tried again; an error or the end of the file stops the scan with the
    // lines found so far.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    scanned += static_cast<size_t>(n);
    for (ssize_t i = 0; i < n && kept < most; ++i) {
      if (chunk[i] == '\n') {
        take();
      } else if (line.size() < kLongestLine) {
        line += chunk[i];
      } else {
        too_long = true;
      }
    }
  }
  // The last line may lack the newline that would have handed it to take().
  if (kept < most && !line.empty()) take();
  ::close(fd);
  return text;
}

bool path_exists(const std::string& path) {
  struct stat st {};
  // lstat looks at a link itself, so a link to nowhere still counts as existing and keep_aside()
  // does not reuse its name.
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

// Bad lines are noted and passed over rather than ending the parse, so a damaged file still yields
// whatever settings can be read from it.
ParsedSettings parse_settings(std::string_view text) {
  ParsedSettings parsed;
  auto problem = [&](int line, const std::string& what) {
    parsed.problems.push_back("line " + std::to_string(line) + " " + what);
  };
  // A byte-order mark, as an editor on another system may add.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool ended = false;
  int line_number = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t newline = text.find('\n', at);
    if (newline == std::string_view::npos) newline = text.size();
    std::string_view line = text.substr(at, newline - at);
    // After a last line without a newline this lands one past the end of the text, which ends the
    // loop.
    at = newline + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line_number == 1) {
      const std::string& header = app_names().settings_header;
      // The first line is used up as the header even when it is wrong; a setting standing there is
      // lost, and the lines after it are still read.
      if (line != header) problem(1, "is not the header \"" + header + "\"");
      continue;
    }
    const std::vector<std::string_view> f = split_fields(line);
    if (f.empty()) continue;
    if (ended) {
      problem(line_number, "follows the end line");
      continue;
    }
    // The field count tells the end line from a setting whose key is "end", such as "end int 5",
    // which has three fields.
    if (f[0] == "end" && f.size() == 2) {
      ended = true;
      const auto count = parse_count(f[1]);
      // The count is compared with the distinct keys accepted so far: two lines for one key
      // followed by "end 2" do not match, because the map holds one.
      if (!count || *count != static_cast<int64_t>(parsed.values.size()))
        problem(line_number, "(the end line) does not match the settings before it");
      continue;
    }
    const std::string key(f[0]);
    if (f.size() != 3 || !is_valid_key(key)) {
      problem(line_number, "is not a setting");
      continue;
    }
    SettingsStore::Value value;
    if (f[1] == "bool" && (f[2] == "true" || f[2] == "false")) {
      value = f[2] == "true";
    } else if (bool clamped = false; f[1] == "int") {
      const auto number = parse_clamped_int(f[2], &clamped);
      if (!number) {
        problem(line_number, "is not a setting");
        continue;
      }
      if (clamped)
        problem(line_number, "holds a number out of range, kept as " + std::to_string(*number));
      // A clamped number is reported and still used: "3000000000" becomes 2147483647.
      value = *number;
    } else {
      problem(line_number, "is not a setting");
      continue;
    }
    if (parsed.values.count(key)) problem(line_number, "repeats " + key + " (this one is kept)");
    parsed.values[key] = value;
  }
  // No line at all was seen, which also covers a text of nothing but a byte-order mark.
  if (line_number == 0) {
    parsed.problems.push_back("it is empty");
  } else if (!ended) {
    parsed.problems.push_back("it is cut short (no end line)");
  }
  return parsed;
}

std::string problems_text(const std::vector<std::string>& problems) {
  constexpr size_t kShown = 4;
  std::string text;
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) {
    if (i) text += "; ";
    text += problems[i];
  }
  // With six problems the first four are spelled out and the text ends in "; and 2 more".
  if (problems.size() > kShown)
    text += "; and " + std::to_string(problems.size() - kShown) + " more";
  return text;
}

// Writes the type words that parse_settings() looks for, so a line made here reads back as the
// same value and type.
std::string settings_line(const std::string& key, const SettingsStore::Value& value) {
  if (const bool* b = std::get_if<bool>(&value)) return key + " bool " + (*b ? "true" : "false");
  return key + " int " + std::to_string(std::get<int32_t>(value));
}

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

SettingsStore::SettingsStore() = default;

// Defined here, where settings_writer.h has made the writer's type complete, as destroying it
// through a unique_ptr requires.
SettingsStore::~SettingsStore() = default;

std::string SettingsStore::file_path() const {
  if (!path_.empty()) return path_;
  return FileUtils::instance().writable_path() + kFileName;
}

// Drops unsaved values and reads the new file at once. An empty path selects the default file
// again. Unlike reset(), this keeps the background writer and the flush count.
void SettingsStore::load_from(const std::string& path) {
  // A save still on its way belongs to the old file.
  wait_for_saves();
  values_.clear();
  path_ = path;
  loaded_ = false;
  flush_blocked_ = false;
  key_limit_reported_ = false;
  {
    std::lock_guard<std::mutex> lock(outcome_mutex_);
    failure_reported_ = false;
    quiet_next_failure_ = false;
    last_ok_ = true;
  }
  ensure_loaded();
}

void SettingsStore::reset() {
  // Comes first because stopping the writer finishes its waiting saves, and those still update the
  // outcome and the count cleared below.
  set_background_saves(false);
  values_.clear();
  path_.clear();
  loaded_ = false;
  flush_blocked_ = false;
  key_limit_reported_ = false;
  std::lock_guard<std::mutex> lock(outcome_mutex_);
  failure_reported_ = false;
  quiet_next_failure_ = false;
  last_ok_ = true;
  flush_count_ = 0;
  kept_count_ = 0;
  kept_failed_ = false;
}

void SettingsStore::ensure_loaded() const {
  if (loaded_) return;
  // Set before the work, so that each early return below counts as loaded and the file is not
  // tried again on every access.
  loaded_ = true;
  // Fixes the path at first use, so later saves go to the file that was looked for here.
  if (path_.empty()) path_ = file_path();
  if (!path_exists(path_)) return;

  // Opened without blocking and checked to be a file before it is read: a FIFO in its place would
  // hold the game before its first frame.
  FileUtils::DataFile file = FileUtils::read_data_file(path_, kSettingsFileLimit);
  using Status = FileUtils::DataFile::Status;
  if (file.status == Status::TooLarge) {
    struct stat st {};
    const uint64_t size = ::stat(path_.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    keep_only_known_keys("it is " + megabytes(size) + ", far larger than the game writes");
    return;
  }
  // A store we may not read is not damaged: it stays as it is, and so it must not be saved over.
  if (file.status == Status::NotAllowed) {
    flush_blocked_ = true;
    logf(
        "settings: cannot read %s (%s); left it as it is: this run starts from defaults and saves "
        "no settings or records",
        path_.c_str(), std::strerror(file.error));
    return;
  }
  // Nothing to read and nothing to move aside: the run starts from defaults and may still save.
  if (file.status == Status::Missing) return;
  if (!file.ok()) {
    keep_aside(file.status == Status::NotAFile ? file.problem()
                                               : "it cannot be read as a file: " + file.problem());
    return;
  }
  ParsedSettings parsed = parse_settings(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  // Taken before the damage is looked at, so the readable settings survive and keep_aside() can
  // report how many there are.
  values_ = std::move(parsed.values);
  if (values_.size() > kSettingsKeyLimit) {
    keep_only_known_keys("it holds " + std::to_string(values_.size()) +
                         " settings, far more than the game writes");
    return;
  }
  if (parsed.damaged()) keep_aside(problems_text(parsed.problems));
}

void SettingsStore::keep_only_known_keys(const std::string& reason) const {
  // The file has to be read here, before keep_aside() renames it. The problems are ignored, since
  // the text from known_lines() has no end line and would count as cut short.
  values_ = parse_settings(known_lines(path_, kSettingsKeyLimit)).values;
  keep_aside(reason + "; only the game's own keys are kept");
}

// Expects values_ to hold already what was rescued. After the rename nothing is left at path_
// until the next flush() writes a new file there.
void SettingsStore::keep_aside(const std::string& reason) const {
  const std::string kept = values_.empty() ? "started from defaults"
                                           : "kept the " + std::to_string(values_.size()) +
                                                 " settings that could be read";
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = path_ + ".corrupt-" + std::to_string(n);
    // rename would silently replace a file of that name, so a taken number is passed over and
    // earlier copies are kept.
    if (path_exists(aside)) continue;
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
      logf("settings: %s is damaged (%s); kept it as %s and %s", path_.c_str(), reason.c_str(),
           aside.c_str(), kept.c_str());
      return;
    }
    // A failed rename is not retried under another number; like running out of numbers, it leads
    // to blocked saving below.
    break;
  }
  // Never write over a store we could not move: the player may still want what is in it.
  flush_blocked_ = true;
  logf("settings: %s is damaged (%s) and cannot be moved aside; %s, nothing will be saved",
       path_.c_str(), reason.c_str(), kept.c_str());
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
  // At the limit existing keys can still be changed and only new ones are refused. A file with
  // exactly this many keys loads whole, then takes no more.
  if (values_.size() >= kSettingsKeyLimit && !values_.count(key)) {
    if (!key_limit_reported_)
      logf("settings: refusing the key \"%s\" and any other new one: the store holds %zu keys",
           key.c_str(), values_.size());
    key_limit_reported_ = true;
    return;
  }
  // Replaces the type along with the value: after set_bool() on a key that held an int, get_int()
  // gives its default. Nothing reaches the file before flush().
  values_[key] = value;
}

bool SettingsStore::has_key(const std::string& key) const {
  ensure_loaded();
  return values_.count(key) != 0;
}

// The reference is to the live map, so later changes show through it.
const std::map<std::string, SettingsStore::Value>& SettingsStore::entries() const {
  ensure_loaded();
  return values_;
}

bool SettingsStore::flush() {
  ensure_loaded();
  // Already said when the store was loaded, or by the shell.
  if (flush_blocked_ || saves_forbidden_) return false;
  // The guard is asked before each save until it first refuses; from then on saves_forbidden_
  // answers for it.
  if (save_guard_ && !save_guard_()) {
    saves_forbidden_ = true;
    return false;
  }
  // The text is a snapshot, so settings changed while the writer is still busy do not alter the
  // save handed over.
  std::string text = serialize(values_);
  if (writer_) {
    // Read before the hand-over: the outcome of the saves before this one, never of this one.
    bool ok;
    {
      std::lock_guard<std::mutex> lock(outcome_mutex_);
      ok = last_ok_;
    }
    writer_->submit(path_, std::move(text));
    return ok;
  }
  return write_now(path_, text);
}

bool SettingsStore::flush_and_wait() {
  const bool saved = flush();
  // flush() told the outcome of the save before; this one's is known once the writer is done.
  // Saved here may still be lost later (storage that refuses everything).
  return writer_ ? last_save_ok() : saved && last_save_ok();
}

// Leaves flush_blocked_ out of account, since that concerns the settings file alone. A refused job
// is dropped without being run, and the caller is not told.
void SettingsStore::save_file(std::string path, std::function<void()> job) {
  if (saves_forbidden_) return;
  // The same guard as the store's own saves: the folder may now be another copy's.
  if (save_guard_ && !save_guard_()) {
    saves_forbidden_ = true;
    return;
  }
  if (writer_) {
    writer_->submit_job(std::move(path), std::move(job));
    return;
  }
  job();
}

void SettingsStore::wait_for_saves() {
  if (writer_) writer_->wait();
}

// Holds the caller until the writer has finished; save_state() answers without waiting.
bool SettingsStore::last_save_ok() const {
  ensure_loaded();
  if (writer_) writer_->wait();
  if (flush_blocked_ || saves_forbidden_) return false;
  // A report still to come is not a failure; the screens that can wait ask save_state().
  if (kept_later_ && (storage_refused_ || kept_failed_)) return false;
  std::lock_guard<std::mutex> lock(outcome_mutex_);
  return last_ok_;
}

void SettingsStore::storage_kept(int count, bool ok) {
  kept_failed_ = !ok;
  // Reports may come late or out of order: 3 arriving after 5 leaves the count at 5. The failure
  // flag above follows the latest report instead.
  if (ok && count > kept_count_) kept_count_ = count;
}

SettingsStore::SaveState SettingsStore::save_state() const {
  ensure_loaded();
  if (flush_blocked_ || saves_forbidden_) return SaveState::Failed;
  if (writer_ && writer_->busy()) return SaveState::Pending;
  int written;
  {
    // The outcome and the count are read under one lock so that both describe the same moment.
    std::lock_guard<std::mutex> lock(outcome_mutex_);
    if (!last_ok_) return SaveState::Failed;
    written = flush_count_;
  }
  if (!kept_later_) return SaveState::Kept;
  if (storage_refused_ || kept_failed_) return SaveState::Failed;
  // With five saves written and four reported kept the state is Pending; storage_kept(5, true)
  // turns it to Kept.
  return kept_count_ >= written ? SaveState::Kept : SaveState::Pending;
}

int SettingsStore::flush_count() const {
  std::lock_guard<std::mutex> lock(outcome_mutex_);
  return flush_count_;
}

void SettingsStore::set_background_saves(bool on) {
  if (on == (writer_ != nullptr)) return;
  if (!on) {
    // The writer's destructor writes what is still waiting.
    writer_.reset();
    return;
  }
  try {
    writer_ = std::make_unique<SettingsWriter>(
        [this](const std::string& path, const std::string& text) { write_now(path, text); });
  } catch (const std::system_error& e) {
    // writer_ stays null here, so flush() and save_file() go on working in the calling thread.
    logf("settings: no thread for saving (%s); saves are written at once", e.what());
  }
}

// May run on the writer's thread, so path and text come as arguments instead of being read from
// the store. The lock is taken after the disk work, so readers of the outcome do not wait for it.
bool SettingsStore::write_now(const std::string& path, const std::string& text) {
  std::string error;
  const bool ok = FileUtils::write_file_atomically(path, text.data(), text.size(), &error);
  std::lock_guard<std::mutex> lock(outcome_mutex_);
  last_ok_ = ok;
  if (!ok) {
    // Of several failures in a row one is logged, and a success makes the next one count as new.
    // After a failed check_writable() the first failure is silent, the second logged and the third
    // silent.
    if (quiet_next_failure_) {
      quiet_next_failure_ = false;
    } else if (!failure_reported_) {
      logf("settings: cannot save: %s", error.c_str());
      failure_reported_ = true;
    }
    return false;
  }
  failure_reported_ = false;
  quiet_next_failure_ = false;
  ++flush_count_;
  return true;
}

// Finds out by creating and removing a real file, which also catches a read-only file system.
bool SettingsStore::check_writable() {
  ensure_loaded();
  // Either was said already, and the folder is not to be written anyway.
  if (flush_blocked_ || saves_forbidden_) return false;
  const size_t slash = path_.rfind('/');
  // Keeps the slash: "/data/settings.txt" gives "/data/", and a bare file name gives the current
  // folder.
  const std::string dir = slash == std::string::npos ? "./" : path_.substr(0, slash + 1);
  std::string probe = dir + ".write-check-XXXXXX";
  // Replaces the six X's in place with a unique name, so the probe cannot open or overwrite an
  // existing file.
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }
  logf(
      "settings: the data folder %s cannot be written (%s): settings and records will not be "
      "saved",
      dir.c_str(), std::strerror(errno));
  // That line covers the start-up save too.
  std::lock_guard<std::mutex> lock(outcome_mutex_);
  // Saving is not blocked by this: later flushes are still tried and succeed if the folder becomes
  // writable.
  quiet_next_failure_ = true;
  return false;
}

}  // namespace engine
