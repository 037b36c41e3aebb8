#include "engine/label.h"

#include "engine/backend/backend.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {
namespace {

// The text as the backend sees it at `scale` pixels per design unit. Measuring happens at scale 1
// (pixels are design units); a sharper texture keeps the line breaks of the measured text.
TextRequest text_request(const Label& label, const std::string& font_path, float scale) {
  TextRequest r;
  r.text = label.string();
  r.font_path = font_path;
  r.size_px = label.font_size() * scale;
  r.max_width_px = label.max_line_width() * scale;
  r.align = label.horizontal_alignment();
  const Color4B c = label.text_color();
  r.color = {c.r, c.g, c.b, 255};
  // With a 20 unit font at scale 2, size_px is 40 and layout_size_px stays 20, the size the text
  // was measured at.
  if (scale != 1) r.layout_size_px = label.font_size();
  return r;
}

}  // namespace

Label::Label() { anchor_ = {0.5f, 0.5f}; }

Label::~Label() { release_texture(); }

std::shared_ptr<Label> Label::create_with_ttf(const std::string& text, const std::string& font_file,
                                              float font_size, float max_line_width,
                                              TextHAlign align) {
  auto label = std::make_shared<Label>();
  label->text_ = text;
  label->font_file_ = font_file;
  label->font_size_ = font_size;
  label->max_line_width_ = max_line_width;
  label->align_ = align;
  label->font_path_ = FileUtils::instance().full_path_for(font_file);
  if (label->font_path_.empty()) logf("font not found: %s", font_file.c_str());
  // The fields above are set directly so that the text is measured once, after font_path_ is
  // known.
  label->relayout();
  return label;
}

template <class T>
void Label::set_layout_field(T& field, const T& value) {
  if (field == value) return;
  field = value;
  relayout();
}

void Label::set_string(const std::string& utf8_text) {
  if (text_ == utf8_text) return;
  text_ = utf8_text;
  relayout(true);
}

void Label::set_text_color(Color4B c) {
  if (c == text_color_) return;
  // The colour is drawn into the texture; its alpha is applied when drawing.
  if (c.r != text_color_.r || c.g != text_color_.g || c.b != text_color_.b) texture_dirty_ = true;
  text_color_ = c;
  note_picture_change();
}

void Label::set_horizontal_alignment(TextHAlign a) { set_layout_field(align_, a); }

void Label::set_max_line_width(float w) { set_layout_field(max_line_width_, w); }

void Label::set_font_size(float size) { set_layout_field(font_size_, size); }

void Label::relayout(bool text_only) {
  texture_dirty_ = true;
  // A new text alone may wait (a low-rate label); one of another size changes the content size
  // below, which shows at once.
  if (text_only) {
    note_content_change();
  } else {
    note_picture_change();
  }
  Backend* backend = Director::instance().backend();
  std::optional<Size> size;
  if (backend && !font_path_.empty() && font_size_ > 0)
    size = backend->measure_text(text_request(*this, font_path_, 1));
  set_content_size(size.value_or(Size{}));
}

void Label::release_texture() const {
  if (text_texture_ != 0) {
    // The backend is looked up by its serial rather than kept as a pointer, since it may be gone
    // before the label; in that case only the id is dropped.
    if (Backend* owner = Backend::find_live(texture_backend_))
      owner->release_texture(text_texture_);
  }
  text_texture_ = 0;
}

void Label::draw(Renderer& renderer, const Affine& world) const {
  if (font_path_.empty() || content_size_.width <= 0 || content_size_.height <= 0) return;
  Backend& backend = renderer.backend();
  const float scale = renderer.frame_scale();
  if (renderer.purpose() == Renderer::Purpose::Ahead) {
    // Only what rendering leaves behind is wanted (the font open, its glyphs loaded), not a
    // texture kept for a label that may never be drawn.
    backend.prepare_text(text_request(*this, font_path_, scale));
    return;
  }
  const bool stale =
      texture_dirty_ || texture_scale_ != scale || texture_backend_ != backend.serial();
  if (renderer.purpose() == Renderer::Purpose::Textures) {
    // Made now, as the frame would make it, and kept for that frame.
    if (!stale || !renderer.take_texture_turn()) return;
  }
  if (stale) {
    release_texture();
    auto rendered = backend.render_text(text_request(*this, font_path_, scale));
    if (rendered) {
      text_texture_ = rendered->id;
      texture_w_ = rendered->width_px;
      texture_h_ = rendered->height_px;
    }
    texture_backend_ = backend.serial();
    texture_scale_ = scale;
    texture_dirty_ = false;
  }
  if (text_texture_ == 0 || renderer.purpose() == Renderer::Purpose::Textures) return;
  const Color4B tint{color_.r, color_.g, color_.b,
                     static_cast<uint8_t>(opacity_ * text_color_.a / 255)};
  renderer.draw_texture(text_texture_, 0, 0, texture_w_, texture_h_,
                        Rect{0, 0, content_size_.width, content_size_.height}, world, tint);
}

}  // namespace engine
