// The modes' models are plain C++: following their includes, quoted and nested, never reaches an
// engine or dictionary header, so a model can be tested and reasoned about without a scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = QUIB_SOURCE_DIR;

// Every quoted include reachable from `file` (paths from the source root).
void follow(const std::string& file, std::set<std::string>& seen) {
  std::ifstream in(kRoot / file);
  const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_search(line, m, quoted)) continue;
    const std::string included = m[1];
    if (seen.insert(included).second) follow(included, seen);
  }
}

TEST(Models, NoModelReachesAnEngineOrDictionaryHeader) {
  const std::vector<std::string> models = {
      "classic/classic_game.h",    "classic/classic_game.cpp", "classic/classic_rules.h",
      "discover/discover_game.h",  "discover/discover_game.cpp", "discover/discover_rules.h",
      "common/round_stats.h",      "common/popup_kind.h"};
  int checked = 0;
  for (const std::string& model : models) {
    if (!fs::exists(kRoot / model)) continue;
    ++checked;
    std::set<std::string> reached;
    follow(model, reached);
    for (const std::string& header : reached) {
      EXPECT_FALSE(header.starts_with("engine/") || header.starts_with("dictionary/"))
          << model << " reaches " << header;
      EXPECT_TRUE(fs::exists(kRoot / header)) << model << " includes a missing " << header;
    }
  }
  EXPECT_GE(checked, 3) << "the model files moved: update this list";
}

}  // namespace
