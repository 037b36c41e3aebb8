#include "tools/art/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace art {
namespace {

const cairo_user_data_key_t kFaceKey{};

// Cairo may keep a font face alive in its caches, so the FreeType face goes with it.
void release_ft_face(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

Fonts::~Fonts() {
  for (cairo_font_face_t* face : {extra_bold_, semi_bold_, icons_}) {
    if (face) cairo_font_face_destroy(face);
  }
  // Drawing is over: faces cairo still caches are freed with the library.
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool Fonts::load(const FontFiles& files, std::string* error) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    *error = "FreeType could not start";
    return false;
  }
  library_ = library;
  struct Slot {
    const std::string& file;
    cairo_font_face_t** face;
  };
  for (const Slot& slot : {Slot{files.extra_bold, &extra_bold_}, Slot{files.semi_bold, &semi_bold_},
                           Slot{files.icons, &icons_}}) {
    *slot.face = open(slot.file);
    if (!*slot.face) {
      *error = "cannot read font " + slot.file;
      return false;
    }
  }
  return true;
}

cairo_font_face_t* Fonts::open(const std::string& file) {
  FT_Face ft_face = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), 0, &ft_face) != 0)
    return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
  if (cairo_font_face_set_user_data(face, &kFaceKey, ft_face, release_ft_face) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    FT_Done_Face(ft_face);
    return nullptr;
  }
  return face;
}

}  // namespace art
