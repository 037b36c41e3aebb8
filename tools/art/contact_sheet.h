#pragma once
// One review picture showing every picture and frame with its name.
#include <cairo.h>

#include <string>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/fonts.h"

namespace art {

struct ContactItem {
  std::string name;
  cairo_surface_t* picture;  // not owned
};

struct ContactSection {
  std::string title;
  std::vector<ContactItem> items;
};

SurfacePtr draw_contact_sheet(const std::vector<ContactSection>& sections, const Fonts& fonts);

}  // namespace art
