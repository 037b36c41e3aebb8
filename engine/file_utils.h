#pragma once
// File utilities: the writable directory and packaged assets found through search paths.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True when `path` is relative and none of its components (split at any of `separators`) is "..",
// so it cannot reach out of the folder it is looked up in.
bool stays_inside(std::string_view path, std::string_view separators = "/");

class FileUtils {
 public:
  static FileUtils& instance();

  // The writable directory, ending in "/", created on first use: the folder named by the
  // app_names() data folder variable if set, else $XDG_DATA_HOME/<data folder>/ (when it is
  // absolute), else ~/.local/share/<data folder>/.
  std::string writable_path();
  // Another writable directory (the shell's data folder, tests); "" returns to the default above.
  void set_writable_path(const std::string& dir);

  // The asset folder, as the platform chose it ("" until then).
  void set_asset_root(const std::string& dir);
  const std::string& asset_root() const { return asset_root_; }

  // Replaces the search path list (folders relative to the asset root).
  void set_search_paths(const std::vector<std::string>& paths);
  const std::vector<std::string>& search_paths() const { return search_paths_; }

  // Full path of an asset: tried in each search path folder in turn, then in the asset root.
  // Empty when it is found nowhere, and (with one log line) when the name is absolute or has a
  // ".." segment: asset names never reach outside the asset folder.
  std::string full_path_for(const std::string& asset_name) const;
  // The whole asset as bytes; nullopt when it is missing or unreadable.
  std::optional<std::vector<uint8_t>> read_asset(const std::string& asset_name) const;
  // The whole file; nullopt when it is missing, unreadable or not a regular file (see
  // read_data_file).
  static std::optional<std::vector<uint8_t>> read_file(const std::string& path);

  // A file of the data folder as read. It is opened without blocking and checked to be a regular
  // file before anything is read: a FIFO, a device or a folder in its place is NotAFile at once,
  // never waited on. At most `max_bytes` are read; a larger file is TooLarge.
  struct DataFile {
    enum class Status { Read, Missing, NotAllowed, NotAFile, TooLarge, Failed } status;
    std::vector<uint8_t> bytes;
    // errno of the failing call (Missing, NotAllowed, Failed).
    int error = 0;
    // What stands there instead (NotAFile): "a FIFO", "a folder", ...
    const char* kind = "";
    bool ok() const { return status == Status::Read; }
    // What went wrong, as a phrase ("it is not a regular file (a FIFO)").
    std::string problem() const;
  };
  static DataFile read_data_file(const std::string& path, size_t max_bytes = SIZE_MAX);
  static bool file_exists(const std::string& path);

  // The writable directory as writable_path() gives it, without creating it (read-only callers).
  std::string writable_path_uncreated() const;

  // Replaces `path` with `data` so that a crash at any point leaves the old file or the new one:
  // the bytes go to a new file of a unique name beside it (created exclusively, so a planted link
  // is never written through, and two writers never share one), are synced, checked on close, and
  // renamed over `path`. False, with `error` set and nothing left behind, when any step fails.
  static bool write_file_atomically(const std::string& path, const void* data, size_t size,
                                    std::string* error);

  // Removes the temporary files a killed run leaves in `dir`: regular files named by
  // write_file_atomically ("NAME.tmp-XXXXXX") or by the store's write check
  // (".write-check-XXXXXX"), nothing else. Call only while no other copy can be writing there.
  struct Removed {
    int files = 0;
    uint64_t bytes = 0;
  };
  static Removed remove_leftover_temp_files(const std::string& dir);

 private:
  std::string writable_;
  std::string asset_root_;
  std::vector<std::string> search_paths_;
};

}  // namespace engine
