#pragma once
// Every picture and sprite-sheet frame of one art folder: its name, its content size and how
// to draw it.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/art/fonts.h"
#include "tools/art/sizes.h"

namespace art {

struct Artwork {
  std::string name;  // file name relative to the art folder, or frame name in its sheet
  DesignSize size;
  std::function<void(cairo_t* cr, double w, double h)> draw;
};

struct SheetArt {
  std::string plist;  // relative to the art folder; the atlas PNG lies beside it
  std::vector<Artwork> frames;
};

struct FolderArt {
  std::vector<Artwork> pictures;
  std::vector<SheetArt> sheets;
};

// The fonts must outlive the returned drawing functions.
FolderArt folder_catalog(const FolderSizes& sizes, const Fonts& fonts);

}  // namespace art
