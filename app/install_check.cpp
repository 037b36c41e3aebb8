/*
 * Compares the asset manifest with what the engine's file lookup finds. check_install switches the
 * shared search paths to one art folder, has missing_assets walk the manifest, and restores the
 * old paths before judging the result. Sheets are also parsed, for their atlas and frames; other
 * entries need only be found.
 */
#include "app/install_check.h"

#include <algorithm>

#include "app/asset_manifest.h"
#include "dictionary/word_database.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/sprite_sheet.h"

namespace app {

namespace {

std::string folder_of(const std::string& path) {
  // The slash is kept so a file name can follow directly: "a/b.plist" gives "a/", a bare name
  // gives "".
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The sheet's own problems, appended to `missing`.
void check_sheet(const AssetName& asset, const std::string& plist_path,
                 std::vector<std::string>& missing) {
  const auto bytes = engine::FileUtils::read_file(plist_path);
  std::string error;
  const auto sheet =
      bytes ? engine::parse_sprite_sheet(
                  std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                  &error)
            : std::nullopt;
  // A failed read and a failed parse both end here; without a sheet there is no atlas or frame
  // list to compare.
  if (!sheet) {
    missing.push_back(asset.file + " (unreadable)");
    return;
  }
  // The atlas must lie beside its plist; the search paths are not consulted.
  if (!engine::FileUtils::file_exists(folder_of(plist_path) + sheet->texture_file))
    missing.push_back(asset.file + ": atlas " + sheet->texture_file);
  for (const std::string& frame : asset.frames) {
    bool found = false;
    for (const engine::SheetFrame& f : sheet->frames) found = found || f.name == frame;
    if (!found) missing.push_back(asset.file + ": frame " + frame);
  }
}

}  // namespace

std::vector<std::string> missing_assets() {
  std::vector<std::string> missing;
  const auto& files = engine::FileUtils::instance();
  for (const AssetName& asset : asset_manifest()) {
    const std::string path = files.full_path_for(asset.file);
    if (path.empty()) {
      missing.push_back(asset.file);
    } else if (asset.kind == AssetName::Kind::Sheet) {
      check_sheet(asset, path, missing);
    }
  }
  return missing;
}

bool check_install(const std::string& art_folder, bool database_later) {
  auto& files = engine::FileUtils::instance();
  const std::vector<std::string> saved = files.search_paths();
  files.set_search_paths({art_folder});
  std::vector<std::string> missing = missing_assets();
  // Resolved before the old search paths return, as the lookup depends on them.
  const std::string database = files.full_path_for(dictionary::kDatabaseFileName);
  files.set_search_paths(saved);
  if (database_later && database.empty()) {
    // Drops the database's entry alone, so any other missing asset still fails the check.
    std::erase(missing, std::string(dictionary::kDatabaseFileName));
    if (missing.empty()) return true;
  }

  if (!missing.empty()) {
    constexpr size_t kNamed = 6;
    std::string names;
    // With 8 missing, six are named and "and 2 more" follows.
    for (size_t i = 0; i < missing.size() && i < kNamed; ++i) names += (i ? ", " : "") + missing[i];
    if (missing.size() > kNamed)
      names += " and " + std::to_string(missing.size() - kNamed) + " more";
    engine::logf("the game's install in %s is broken: missing %s",
                 files.asset_root().empty() ? "." : files.asset_root().c_str(), names.c_str());
    return false;
  }
  if (const auto check = dictionary::check_word_database(database);
      check.state != dictionary::DatabaseCheck::State::Usable)
    engine::logf("word database: packaged %s is unusable (%s); words cannot be looked up",
                 database.c_str(), check.reason.c_str());
  return true;
}

}  // namespace app
