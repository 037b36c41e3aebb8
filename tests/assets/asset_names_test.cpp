// Every picture and sprite-sheet frame the game loads (the game's asset manifest) exists in both
// art folders, at content scale factor 2, and every frame lies inside its atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/asset_manifest.h"
#include "engine/sprite_sheet.h"

namespace {

namespace fs = std::filesystem;

using app::AssetName;

// The game's own list, the one its check at start uses.
const std::vector<AssetName>& asset_names() { return app::asset_manifest(); }

// The directory arrives as a macro set by the build, so the tests do not depend on the folder they
// are started from.
const fs::path kAssetRoot = QUIB_TEST_ASSET_DIR;
// The whole suite runs once for each entry. The entry also becomes part of a test name, so it may
// hold only letters, digits and underscores.
constexpr std::array<const char*, 2> kArtFolders = {"1920x1080", "2048x1536"};

// The game looks a name up in the art folder first, then in the asset root.
std::optional<fs::path> resolve(const std::string& folder, const std::string& name) {
  // The order matters: when both places hold the name, the copy in the art folder wins and the one
  // in the root is not looked at.
  for (const fs::path& candidate : {kAssetRoot / folder / name, kAssetRoot / name}) {
    if (fs::is_regular_file(candidate)) return candidate;
  }
  return std::nullopt;
}

struct PixelSize {
  uint32_t w = 0, h = 0;
};

// Width and height from a PNG's header chunk; nullopt when the file is not a PNG.
std::optional<PixelSize> png_size(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // A file that cannot be opened, or that is shorter than 24 bytes, fails this read and counts as
  // not being a PNG.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
  // After the 8 signature bytes come a 4-byte chunk length and the 4-byte chunk type, so the type
  // sits at 12, the width at 16 and the height at 20.
  if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return std::nullopt;
  // PNG stores numbers with the high byte first: the bytes 0, 0, 7, 128 give 7 * 256 + 128 = 1920.
  // The casts widen each byte before the shift, so a high top byte cannot run into the sign bit of
  // an int.
  auto be32 = [&](size_t at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
           head[at + 3];
  };
  return PixelSize{be32(16), be32(20)};
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class AssetNames : public ::testing::TestWithParam<const char*> {};

TEST_P(AssetNames, EveryPictureExistsWithEvenPixelSize) {
  for (const AssetName& asset : asset_names()) {
    if (asset.kind != AssetName::Kind::Picture) continue;
    SCOPED_TRACE(asset.file);
    const std::optional<fs::path> file = resolve(GetParam(), asset.file);
    // An assertion rather than an expectation, because the next step dereferences the path. The
    // first missing picture therefore ends the test for this folder.
    ASSERT_TRUE(file) << "missing picture";
    const std::optional<PixelSize> size = png_size(*file);
    ASSERT_TRUE(size) << *file << " is not a PNG";
    // Zero is even and would pass the parity checks below, so an empty size needs its own check.
    EXPECT_GT(size->w, 0u);
    EXPECT_GT(size->h, 0u);
    EXPECT_EQ(size->w % 2, 0u) << "odd width at content scale factor 2";
    EXPECT_EQ(size->h % 2, 0u) << "odd height at content scale factor 2";
  }
}

TEST_P(AssetNames, EveryFrameIsInItsSheetInsideTheAtlas) {
  for (const AssetName& asset : asset_names()) {
    if (asset.kind != AssetName::Kind::Sheet) continue;
    SCOPED_TRACE(asset.file);
    const std::optional<fs::path> plist = resolve(GetParam(), asset.file);
    ASSERT_TRUE(plist) << "missing sprite sheet";
    std::string error;
    const auto sheet = engine::parse_sprite_sheet(read_text(*plist), &error);
    ASSERT_TRUE(sheet) << error;
    // The atlas is looked up beside the plist that was found, without the fallback of resolve(). A
    // plist taken from the asset root needs its atlas there too.
    const std::optional<PixelSize> atlas = png_size(plist->parent_path() / sheet->texture_file);
    ASSERT_TRUE(atlas) << "atlas " << sheet->texture_file << " missing or not a PNG";
    std::map<std::string, engine::SheetFrame> by_name;
    // If a sheet lists a name twice, the later frame replaces the earlier one and is the one
    // checked.
    for (const engine::SheetFrame& frame : sheet->frames) by_name[frame.name] = frame;
    for (const std::string& name : asset.frames) {
      SCOPED_TRACE(name);
      const auto found = by_name.find(name);
      ASSERT_NE(found, by_name.end()) << "frame not in the sheet";
      const engine::SheetFrame& f = found->second;
      // A rotated frame lies on its side in the atlas: one of 30 by 80 covers 80 across and 30
      // down. The parity checks use the unrotated size.
      const int w = f.rotated ? f.h : f.w, h = f.rotated ? f.w : f.h;
      // Touching the edge is allowed: x 100 plus width 28 fits an atlas 128 wide.
      EXPECT_LE(static_cast<uint32_t>(f.x + w), atlas->w);
      EXPECT_LE(static_cast<uint32_t>(f.y + h), atlas->h);
      EXPECT_EQ(f.w % 2, 0) << "odd width at content scale factor 2";
      EXPECT_EQ(f.h % 2, 0) << "odd height at content scale factor 2";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ArtFolders, AssetNames, ::testing::ValuesIn(kArtFolders),
                         [](const ::testing::TestParamInfo<const char*>& folder) {
                           return std::string("art_") + folder.param;
                         });

}  // namespace
