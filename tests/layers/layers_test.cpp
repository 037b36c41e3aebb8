// Every #include of the tree against the layer table in cmake/layers.txt: no folder includes one
// that its row does not name, so the layers go one way only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Top-level folders that hold C++ but are not layers of the game: they may include anything.
const std::set<std::string> kOutsideTheLayers = {"tests", "bench", "tools", "third_party"};

struct LayerTable {
  // Folder -> what its sources may include besides their own folder: folders, single headers and
  // external library prefixes (without the <>).
  std::map<std::string, std::set<std::string>> folders;
  std::map<std::string, std::set<std::string>> headers;
  std::map<std::string, std::set<std::string>> externals;
  std::set<std::string> all_externals;

  // The table folder a path belongs to: the longest folder that is a prefix of it, "" for none.
  std::string folder_of(const std::string& path) const {
    std::string best;
    for (const auto& [folder, unused] : folders)
      if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
  }
};

LayerTable parse_table(std::istream& in) {
  LayerTable table;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(':');
    std::istringstream name_part(line.substr(0, colon));
    std::string folder;
    name_part >> folder;
    table.folders[folder];
    if (colon == std::string::npos) continue;
    std::istringstream entries(line.substr(colon + 1));
    for (std::string entry; entries >> entry;) {
      if (entry.front() == '<' && entry.back() == '>') {
        const std::string prefix = entry.substr(1, entry.size() - 2);
        table.externals[folder].insert(prefix);
        table.all_externals.insert(prefix);
      } else if (entry.size() > 2 && entry.ends_with(".h")) {
        table.headers[folder].insert(entry);
      } else {
        table.folders[folder].insert(entry);
      }
    }
  }
  return table;
}

LayerTable read_table(const fs::path& file) {
  std::ifstream in(file);
  return parse_table(in);
}

// What a source file (path relative to the tree's root) includes that its row does not allow,
// one line per fault.
std::vector<std::string> check_file(const LayerTable& table, const std::string& path,
                                    std::istream& source) {
  static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> faults;
  const std::string own = table.folder_of(path);
  std::string line;
  for (int number = 1; std::getline(source, line); ++number) {
    std::smatch m;
    if (!std::regex_search(line, m, include_line)) continue;
    const bool quoted = m[1] == "\"";
    const std::string name = m[2];
    const std::string where = path + ":" + std::to_string(number) + ": " + (quoted ? "\"" : "<") +
                              name + (quoted ? "\"" : ">");
    const std::string target = table.folder_of(name);
    if (!quoted && target.empty()) {
      // System and standard headers are free; the libraries of the table only where named.
      const auto allowed = table.externals.find(own);
      for (const std::string& prefix : table.all_externals) {
        if (name.rfind(prefix, 0) != 0) continue;
        if (allowed == table.externals.end() || !allowed->second.count(prefix))
          faults.push_back(where + " uses a library that " + own + "/ may not use");
      }
      continue;
    }
    if (name.find("..") != std::string::npos) {
      faults.push_back(where + " climbs out of the folder with ..");
      continue;
    }
    if (target.empty()) {
      faults.push_back(where + " is not named from the root by its folder");
      continue;
    }
    if (target == own) continue;
    const auto allowed_folders = table.folders.find(own);
    const bool folder_allowed =
        allowed_folders != table.folders.end() && allowed_folders->second.count(target);
    const auto allowed_headers = table.headers.find(own);
    const bool header_allowed =
        allowed_headers != table.headers.end() && allowed_headers->second.count(name);
    if (!folder_allowed && !header_allowed)
      faults.push_back(where + " reaches " + target + "/, which " + own + "/ may not include");
  }
  return faults;
}

bool is_source(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// Every fault of every source file under the table's folders.
std::vector<std::string> check_tree(const LayerTable& table, const fs::path& root) {
  std::vector<std::string> faults;
  for (const auto& [folder, unused] : table.folders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || !is_source(entry.path())) continue;
      const std::string path = fs::relative(entry.path(), root).generic_string();
      // A file of a deeper folder of the table is checked against that folder's row, once.
      if (table.folder_of(path) != folder) continue;
      std::ifstream in(entry.path());
      for (std::string& fault : check_file(table, path, in)) faults.push_back(std::move(fault));
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

const fs::path kRoot = QUIB_SOURCE_DIR;
const fs::path kTableFile = kRoot / "cmake/layers.txt";

TEST(Layers, EveryIncludeOfTheTreeGoesTheAllowedWay) {
  const LayerTable table = read_table(kTableFile);
  ASSERT_FALSE(table.folders.empty()) << "cannot read " << kTableFile;
  const std::vector<std::string> faults = check_tree(table, kRoot);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(Layers, TheTableNamesEverySourceFolderAndHasNoCycle) {
  const LayerTable table = read_table(kTableFile);
  for (const auto& entry : fs::directory_iterator(kRoot)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.starts_with(".") || name.starts_with("build") ||
        kOutsideTheLayers.count(name))
      continue;
    bool has_sources = false;
    for (const auto& file : fs::recursive_directory_iterator(entry.path()))
      has_sources = has_sources || (file.is_regular_file() && is_source(file.path()));
    if (has_sources) {
      EXPECT_TRUE(table.folders.count(name)) << name << "/ is not in the table";
    }
  }
  // Folders only: a single header named in a row is a deliberate exception (the backend contract).
  std::map<std::string, int> state;  // 1: on the current path, 2: done
  std::function<void(const std::string&, std::vector<std::string>&)> visit =
      [&](const std::string& folder, std::vector<std::string>& path) {
        state[folder] = 1;
        path.push_back(folder);
        for (const std::string& next : table.folders.at(folder)) {
          ASSERT_TRUE(table.folders.count(next)) << folder << " names an unknown folder " << next;
          if (state[next] == 1) {
            std::string cycle;
            for (const std::string& f : path) cycle += f + " -> ";
            ADD_FAILURE() << "cycle: " << cycle << next;
          }
          if (state[next] == 0) visit(next, path);
        }
        path.pop_back();
        state[folder] = 2;
      };
  for (const auto& [folder, unused] : table.folders) {
    std::vector<std::string> path;
    if (state[folder] == 0) visit(folder, path);
  }
}

// The checker itself, on single planted files against the real table.
TEST(Layers, StrayIncludesAreCaught) {
  const LayerTable table = read_table(kTableFile);
  struct Case {
    const char* path;
    const char* include;
    bool fault;
  };
  const Case cases[] = {
      // Modes never include one another, and nothing below reaches up.
      {"classic/x.cpp", "\"menu/main_menu.h\"", true},
      {"menu/x.cpp", "\"classic/classic.h\"", true},
      {"discover/x.h", "\"classic/classic_state.h\"", true},
      {"common/x.cpp", "\"menu/menu_state.h\"", true},
      {"dictionary/x.cpp", "\"common/letter_pool.h\"", true},
      {"engine/x.cpp", "\"common/letter_pool.h\"", true},
      {"classic/x.cpp", "\"app/game_app.h\"", true},
      // The backends and SDL stay behind the engine.
      {"classic/x.cpp", "\"engine/backend/backend.h\"", true},
      {"app/x.cpp", "\"engine/backend/backends.h\"", true},
      {"classic/x.cpp", "<SDL.h>", true},
      {"menu/x.cpp", "<SDL2/SDL_ttf.h>", true},
      {"engine/x.cpp", "<SDL.h>", true},
      {"classic/x.cpp", "<sqlite3.h>", true},
      {"classic/x.cpp", "<tinyxml2.h>", true},
      // Ways round the table.
      {"classic/x.cpp", "\"../menu/main_menu.h\"", true},
      {"classic/x.cpp", "\"classic/../menu/main_menu.h\"", true},
      {"classic/x.cpp", "\"main_menu.h\"", true},
      {"classic/x.cpp", "<menu/main_menu.h>", true},
      // What the table allows.
      {"classic/x.cpp", "\"common/letter_pool.h\"", false},
      {"classic/x.cpp", "\"classic/classic.h\"", false},
      {"app/x.cpp", "\"menu/main_menu.h\"", false},
      {"engine/x.cpp", "\"engine/backend/backend.h\"", false},
      {"engine/backend/sdl/x.cpp", "<SDL.h>", false},
      {"engine/backend/sdl/x.cpp", "\"engine/backend/sdl_common/canvas.h\"", false},
      {"engine/backend/sdl/x.cpp", "\"engine/log.h\"", false},
      {"shell/x.cpp", "\"engine/backend/backends.h\"", false},
      {"dictionary/x.cpp", "<sqlite3.h>", false},
      {"classic/x.cpp", "<vector>", false},
      {"classic/x.cpp", "<unistd.h>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " includes " + c.include);
    std::istringstream source(std::string("// a file\n#include ") + c.include + "\n");
    const std::vector<std::string> faults = check_file(table, c.path, source);
    EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << joined(faults);
  }
  // Spacing and comments: only real include lines count.
  std::istringstream spaced(
      "  #  include \"menu/main_menu.h\"\n// #include \"menu/main_menu.h\"\n");
  EXPECT_EQ(check_file(table, "classic/x.cpp", spaced).size(), 1u);
}

// A planted fault in a file of a tree is found, with the file and line.
TEST(Layers, AFaultInATreeNamesTheFileAndLine) {
  const fs::path root = fs::temp_directory_path() / ("quib-layers-" + std::to_string(::getpid()));
  fs::create_directories(root / "classic");
  fs::create_directories(root / "engine/backend/sdl");
  std::ofstream(root / "classic/board.cpp") << "#include \"classic/board.h\"\n"
                                               "#include \"engine/node.h\"\n"
                                               "#include \"menu/main_menu.h\"\n";
  std::ofstream(root / "engine/backend/sdl/window.cpp") << "#include <SDL.h>\n";
  const std::vector<std::string> faults = check_tree(read_table(kTableFile), root);
  fs::remove_all(root);
  ASSERT_EQ(faults.size(), 1u) << joined(faults);
  EXPECT_EQ(faults[0].rfind("classic/board.cpp:3: \"menu/main_menu.h\"", 0), 0u) << faults[0];
}

}  // namespace
