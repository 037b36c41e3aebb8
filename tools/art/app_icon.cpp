#include "tools/art/app_icon.h"

#include "tools/art/canvas.h"
#include "tools/art/draw.h"
#include "tools/art/palette.h"
#include "tools/art/tiles.h"

namespace art {

namespace {

// The tile's tilted box fits a circle of 80% of the side when its square is 56% of it.
constexpr double kMaskableTileShare = 0.56;

bool save(cairo_surface_t* icon, const std::filesystem::path& file, std::string* error) {
  if (save_png(icon, file)) return true;
  *error = "cannot write " + file.string();
  return false;
}

}  // namespace

bool write_app_icons(const Fonts& fonts, const std::filesystem::path& assets, std::string* error) {
  for (int size : kIconSizes) {
    // One design unit a pixel: the tile fills the square, its tilt and shadow included.
    Canvas canvas(size, size, 1.0);
    draw_title_tile(canvas.cr(), fonts, size, size, 0);
    const SurfacePtr icon = canvas.take_surface();
    if (!save(icon.get(), assets / "icons" / ("quibloftly-" + std::to_string(size) + ".png"),
              error))
      return false;
  }
  // The title screen's pale sky behind the tile, to every edge.
  const double size = kMaskableIconSize, tile = size * kMaskableTileShare;
  Canvas canvas(kMaskableIconSize, kMaskableIconSize, 1.0);
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, 0, 0, size, size);
  set_colour(cr, colour::sky_pale, 1.0);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, (size - tile) / 2, (size - tile) / 2);
  draw_title_tile(cr, fonts, tile, tile, 0);
  cairo_restore(cr);
  const SurfacePtr icon = canvas.take_surface();
  return save(icon.get(), assets / "icons" / kMaskableIconName, error);
}

}  // namespace art
