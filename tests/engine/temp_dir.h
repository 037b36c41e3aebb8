/*
 * Gives a test its own folder on disk, with helpers that write and read whole files by a name
 * relative to it.
 */
#pragma once
// A fresh temporary folder per test, removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine_test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quib-engine-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable copy that ends in a zero byte.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    path_ = std::string(::mkdtemp(buffer.data())) + "/";
  }
  ~TempDir() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, ending in "/".
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + name; }
  void write(const std::string& name, const std::string& text) const {
    // Creates the folders in between, so a name such as "a/b.txt" works at once.
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    // Binary mode keeps line endings and zero bytes exactly as given.
    std::ofstream(file(name), std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, so a test that expects empty text
  // cannot tell the two apart.
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

}  // namespace engine_test
