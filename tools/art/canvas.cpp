/*
 * Pairs a cairo image surface with a context scaled to design units, so drawing code ignores pixel
 * density, and passes the finished pixels on to the caller or to a PNG file.
 */
#include "tools/art/canvas.h"

#include <cmath>
#include <system_error>

namespace art {

Canvas::Canvas(double design_w, double design_h, double pixels_per_unit)
    : w_(design_w),
      h_(design_h),
      surface_(cairo_image_surface_create(
          CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(design_w * pixels_per_unit)),
          static_cast<int>(std::lround(design_h * pixels_per_unit)))),
      cr_(cairo_create(surface_.get())) {
  cairo_scale(cr_, pixels_per_unit, pixels_per_unit);
  // Unhinted outlines scale evenly between the two art folders.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
}

// Clearing cr_ after destroying it keeps the destructor from destroying it a second time. From
// then on cr() returns null, so all drawing must be finished before this call.
SurfacePtr Canvas::take_surface() {
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_flush(surface_.get());
  return std::move(surface_);
}

int surface_width(cairo_surface_t* s) { return cairo_image_surface_get_width(s); }
int surface_height(cairo_surface_t* s) { return cairo_image_surface_get_height(s); }

bool save_png(cairo_surface_t* s, const std::filesystem::path& file) {
  std::error_code ec;
  // An error from creating folders is ignored here, since it surfaces as a failed write below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace art
