#pragma once
// Draws one art folder's pictures and sprite sheets and writes them under the asset root.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/catalog.h"
#include "tools/art/contact_sheet.h"

namespace art {

struct WrittenFolder {
  std::vector<SurfacePtr> surfaces;      // every picture and frame, kept for the contact sheet
  std::vector<ContactSection> sections;  // refer to `surfaces`
  int files = 0;
};

// False (with *error) when a file cannot be written.
bool write_folder(const FolderArt& art, const std::filesystem::path& folder,
                  const std::string& title, WrittenFolder* out, std::string* error);

}  // namespace art
