#pragma once
// A transparent cairo drawing surface measured in design units and rendered at a fixed number
// of pixels per unit (2 for the game's art: content scale factor 2).
#include <cairo.h>

#include <filesystem>
#include <memory>

namespace art {

struct SurfaceRelease {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

class Canvas {
 public:
  Canvas(double design_w, double design_h, double pixels_per_unit = 2.0);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Drawing context, already scaled to design units, y growing downwards.
  cairo_t* cr() const { return cr_; }
  double width() const { return w_; }
  double height() const { return h_; }
  // Ends drawing and hands the pixels over.
  SurfacePtr take_surface();

 private:
  double w_, h_;
  SurfacePtr surface_;
  cairo_t* cr_;
};

int surface_width(cairo_surface_t* s);
int surface_height(cairo_surface_t* s);
// Writes a PNG, creating missing folders; false when the file cannot be written.
bool save_png(cairo_surface_t* s, const std::filesystem::path& file);

}  // namespace art
