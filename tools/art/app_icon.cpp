#include "tools/art/app_icon.h"

#include "tools/art/canvas.h"
#include "tools/art/tiles.h"

namespace art {

bool write_app_icons(const Fonts& fonts, const std::filesystem::path& assets, std::string* error) {
  for (int size : kIconSizes) {
    // One design unit a pixel: the tile fills the square, its tilt and shadow included.
    Canvas canvas(size, size, 1.0);
    draw_title_tile(canvas.cr(), fonts, size, size, 0);
    const SurfacePtr icon = canvas.take_surface();
    const std::filesystem::path file =
        assets / "icons" / ("quibloftly-" + std::to_string(size) + ".png");
    if (!save_png(icon.get(), file)) {
      *error = "cannot write " + file.string();
      return false;
    }
  }
  return true;
}

}  // namespace art
