// Every font and sound the game loads exists in the asset folder and is a file its loader can
// read: fonts are sfnt files whose character map holds the glyphs drawn with them, sounds are
// Ogg Vorbis streams of the right length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/asset_manifest.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes read_asset(const std::string& name) {
  std::ifstream in(std::string(QUIB_TEST_ASSET_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Big-endian reads that yield 0 past the end, so a truncated file fails the checks instead of
// reading out of bounds.
std::uint32_t be(const Bytes& b, size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) {
    value = (value << 8) | (at + i < b.size() ? b[at + i] : 0u);
  }
  return value;
}

std::uint64_t le64(const Bytes& b, size_t at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) {
    value = (value << 8) | (at + i < b.size() ? b[at + i] : 0u);
  }
  return value;
}

// Whether the font's Unicode character map (format 4 or 12) gives a glyph for code point cp.
bool has_glyph(const Bytes& font, std::uint32_t cp) {
  const std::uint32_t tables = be(font, 4, 2);
  size_t cmap = 0;
  for (std::uint32_t t = 0; t < tables; ++t) {
    if (be(font, 12 + 16 * t, 4) == 0x636d6170) {  // "cmap"
      cmap = be(font, 12 + 16 * t + 8, 4);
    }
  }
  if (cmap == 0) {
    return false;
  }
  for (std::uint32_t s = 0; s < be(font, cmap + 2, 2); ++s) {
    const size_t sub = cmap + be(font, cmap + 4 + 8 * s + 4, 4);
    if (be(font, sub, 2) == 4 && cp <= 0xFFFF) {
      const std::uint32_t segments = be(font, sub + 6, 2) / 2;
      for (std::uint32_t i = 0; i < segments; ++i) {
        const std::uint32_t end = be(font, sub + 14 + 2 * i, 2);
        const std::uint32_t start = be(font, sub + 16 + 2 * (segments + i), 2);
        if (cp >= start && cp <= end && start != 0xFFFF) {
          return true;
        }
      }
    } else if (be(font, sub, 2) == 12) {
      for (std::uint32_t g = 0; g < be(font, sub + 12, 4); ++g) {
        if (cp >= be(font, sub + 16 + 12 * g, 4) && cp <= be(font, sub + 20 + 12 * g, 4)) {
          return true;
        }
      }
    }
  }
  return false;
}

// The names of one kind in the game's asset manifest, sorted.
std::vector<std::string> manifest_names(app::AssetName::Kind kind) {
  std::vector<std::string> names;
  for (const app::AssetName& asset : app::asset_manifest())
    if (asset.kind == kind) names.push_back(asset.file);
  std::sort(names.begin(), names.end());
  return names;
}

template <class Case, size_t N>
std::vector<std::string> case_names(const Case (&cases)[N]) {
  std::vector<std::string> names;
  for (const Case& c : cases) names.push_back(c.file);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FontAssets, EveryFontIsAnSfntWithItsGlyphs) {
  struct Case {
    const char* file;
    std::vector<std::uint32_t> glyphs;
  };
  const std::vector<std::uint32_t> text = {'A', 'Z', 'a', 'z', '0', '9', ':', '!', '+'};
  const Case cases[] = {
      {"OpenSans-Semibold.ttf", text},
      {"OpenSans-ExtraBold.ttf", text},
      {"SourceCodePro-Semibold.ttf", text},
      {"Inconsolata-Regular.ttf", text},
      {"Inconsolata-Bold.ttf", text},
      {"fontawesome-webfont.ttf", {0xF28B}},  // the pause symbol of the overlays
  };
  // Exactly the fonts the game checks for at start.
  EXPECT_EQ(case_names(cases), manifest_names(app::AssetName::Kind::Font));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes font = read_asset(c.file);
    ASSERT_GT(font.size(), 1000u);
    const std::uint32_t version = be(font, 0, 4);
    EXPECT_TRUE(version == 0x00010000 || version == 0x4F54544F)
        << std::hex << version;  // TrueType or "OTTO"
    for (std::uint32_t cp : c.glyphs) {
      EXPECT_TRUE(has_glyph(font, cp)) << "U+" << std::hex << cp;
    }
  }
}

TEST(FontAssets, LicencesShipBesideTheFonts) {
  for (const char* file : {"licenses/OpenSans-copyright.txt", "licenses/FontAwesome-copyright.txt",
                           "licenses/SourceCodePro-LICENSE.md", "licenses/Inconsolata-OFL.txt"}) {
    SCOPED_TRACE(file);
    EXPECT_GT(read_asset(file).size(), 100u);
  }
}

TEST(SoundAssets, EverySoundIsAShortOggVorbisStream) {
  struct Case {
    const char* file;
    double max_seconds;
  };
  const Case cases[] = {
      {"sounds/main_menu_button_beep.ogg", 0.5},
      {"sounds/invalid_word.ogg", 0.5},
      {"sounds/tile_action2.ogg", 0.5},
      {"sounds/special_trash.ogg", 0.5},
      {"sounds/pause.ogg", 0.5},
      {"sounds/give_up.ogg", 0.5},
      {"sounds/time_running_out.ogg", 1.0},  // played once a second, so it must end before the next
  };
  // Exactly the sounds the game checks for at start.
  EXPECT_EQ(case_names(cases), manifest_names(app::AssetName::Kind::Sound));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes ogg = read_asset(c.file);
    ASSERT_GT(ogg.size(), 100u);
    ASSERT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
    // First page: one segment holding the Vorbis identification header.
    const size_t packet = 27 + ogg[26];
    ASSERT_EQ(std::string(ogg.begin() + static_cast<long>(packet),
                          ogg.begin() + static_cast<long>(packet) + 7),
              std::string("\x01vorbis"));
    const std::uint32_t channels = ogg[packet + 11];
    const std::uint32_t rate = ogg[packet + 12] | ogg[packet + 13] << 8 | ogg[packet + 14] << 16 |
                               static_cast<std::uint32_t>(ogg[packet + 15]) << 24;
    EXPECT_EQ(channels, 1u);
    ASSERT_GT(rate, 0u);
    // The last page's granule position is the stream's length in samples.
    const size_t last = std::string(ogg.begin(), ogg.end()).rfind("OggS");
    EXPECT_EQ(ogg[last + 5] & 0x04, 0x04) << "the last page must end the stream";
    const double seconds = static_cast<double>(le64(ogg, last + 6)) / rate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, c.max_seconds);
  }
}

}  // namespace
