#pragma once
// The TrueType faces the art is lettered with, loaded straight from their files so that the
// pictures do not depend on the machine's font configuration.
#include <cairo.h>

#include <string>

namespace art {

struct FontFiles {
  std::string extra_bold;  // OpenSans-ExtraBold.ttf: tile letters and button words
  std::string semi_bold;   // OpenSans-Semibold.ttf: small captions and names
  std::string icons;       // fontawesome-webfont.ttf: button icons
};

class Fonts {
 public:
  Fonts() = default;
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // False (with *error naming the file) when a font cannot be read.
  bool load(const FontFiles& files, std::string* error);

  cairo_font_face_t* extra_bold() const { return extra_bold_; }
  cairo_font_face_t* semi_bold() const { return semi_bold_; }
  cairo_font_face_t* icons() const { return icons_; }

 private:
  cairo_font_face_t* open(const std::string& file);
  void* library_ = nullptr;  // FT_Library, kept out of this header
  cairo_font_face_t* extra_bold_ = nullptr;
  cairo_font_face_t* semi_bold_ = nullptr;
  cairo_font_face_t* icons_ = nullptr;
};

}  // namespace art
