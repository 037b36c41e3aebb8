// quib_art: draws the game's pictures and sprite sheets for both art folders, and a contact
// sheet for review. Every content size comes from the table in sizes.h.
//
//   quib_art --assets DIR --contact-sheet FILE --font-extra-bold TTF --font-semi-bold TTF
//   --font-icons TTF
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/app_icon.h"
#include "tools/art/catalog.h"
#include "tools/art/contact_sheet.h"
#include "tools/art/folder_writer.h"
#include "tools/art/fonts.h"
#include "tools/art/sizes.h"

namespace {

struct Options {
  std::filesystem::path assets;
  std::filesystem::path contact_sheet;
  art::FontFiles fonts;
};

// Reads key and value pairs in any order; a repeated key keeps its last value, and an unknown one
// fails at once. On failure the options may be partly filled.
bool parse_options(int argc, char** argv, Options* options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--assets") {
      options->assets = value;
    } else if (key == "--contact-sheet") {
      options->contact_sheet = value;
    } else if (key == "--font-extra-bold") {
      options->fonts.extra_bold = value;
    } else if (key == "--font-semi-bold") {
      options->fonts.semi_bold = value;
    } else if (key == "--font-icons") {
      options->fonts.icons = value;
    } else {
      return false;
    }
  }
  // The loop stops before a key without a value, so the parity check catches it: five full pairs
  // make argc 11, while a missing last value makes it 10. An empty value counts as missing.
  return argc % 2 == 1 && !options->assets.empty() && !options->contact_sheet.empty() &&
         !options->fonts.extra_bold.empty() && !options->fonts.semi_bold.empty() &&
         !options->fonts.icons.empty();
}

// Returns the exit code so that callers can report and leave main in one statement.
int fail(const std::string& message) {
  std::fprintf(stderr, "quib_art: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, &options)) {
    return fail(
        "usage: quib_art --assets DIR --contact-sheet FILE --font-extra-bold TTF --font-semi-bold "
        "TTF "
        "--font-icons TTF");
  }
  // Declared before the catalogs, whose drawing functions refer to it.
  art::Fonts fonts;
  std::string error;
  if (!fonts.load(options.fonts, &error)) return fail(error);

  // Owns the drawn surfaces until main ends. The contact sheet's items only point to them, so this
  // must outlive the draw_contact_sheet call.
  std::vector<art::WrittenFolder> written(art::kFolders.size());
  std::vector<art::ContactSection> sections;
  int files = 0;
  for (size_t i = 0; i < art::kFolders.size(); ++i) {
    const art::FolderSizes& sizes = *art::kFolders[i];
    const art::FolderArt catalog = art::folder_catalog(sizes, fonts);
    if (!art::write_folder(catalog, options.assets / sizes.folder, sizes.folder, &written[i],
                           &error)) {
      return fail(error);
    }
    files += written[i].files;
    // Moves out only the names and borrowed pointers; the surfaces stay in `written`.
    for (art::ContactSection& section : written[i].sections) sections.push_back(std::move(section));
  }
  if (!art::write_app_icons(fonts, options.assets, &error)) return fail(error);
  // Adds one file for each icon size and one more; the total is used only in the closing message.
  files += static_cast<int>(art::kIconSizes.size()) + 1;
  // Comes after the loop because it needs the sections of both folders.
  const art::SurfacePtr sheet = art::draw_contact_sheet(sections, fonts);
  if (!art::save_png(sheet.get(), options.contact_sheet))
    return fail("cannot write " + options.contact_sheet.string());
  std::printf("quib_art: %d files in %s, contact sheet %s\n", files, options.assets.c_str(),
              options.contact_sheet.c_str());
  return 0;
}
