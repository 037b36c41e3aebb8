#pragma once
// TrueType text labels. The content size comes from the real font metrics.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/text_align.h"

namespace engine {

class Label : public Node {
 public:
  Label();
  ~Label() override;
  std::string kind() const override { return "Label"; }

  // A label in a TrueType font file found through the asset search paths, at `font_size` design
  // units. max_line_width 0 means no wrapping. Anchor (0.5, 0.5); text colour white.
  // A missing font logs one line and gives a label of content size 0 that draws nothing.
  static std::shared_ptr<Label> create_with_ttf(const std::string& text,
                                                const std::string& font_file, float font_size,
                                                float max_line_width = 0,
                                                TextHAlign align = TextHAlign::Left);

  // Changing the text, alignment, wrap width or font size measures the label again: its content
  // size is always that of the text as laid out. A new text of the same size is a content change
  // (Node::set_low_rate_content).
  void set_string(const std::string& utf8_text);
  const std::string& string() const { return text_; }
  // The text's colour; its alpha fades the text on top of the node's opacity.
  void set_text_color(Color4B c);
  Color4B text_color() const { return text_color_; }
  void set_horizontal_alignment(TextHAlign a);
  TextHAlign horizontal_alignment() const { return align_; }
  // Wraps at this width (design units); 0 turns wrapping off.
  void set_max_line_width(float w);
  float max_line_width() const { return max_line_width_; }
  void set_font_size(float size);
  float font_size() const { return font_size_; }
  const std::string& font_file() const { return font_file_; }

  void draw(Renderer& renderer, const Affine& world) const override;

 private:
  // Sets a field the layout depends on; measures again only when it changes.
  template <class T>
  void set_layout_field(T& field, const T& value);
  // A change of the text alone counts as the label's content.
  void relayout(bool text_only = false);
  void release_texture() const;
  std::string text_;
  std::string font_file_;
  // Resolved once at creation; empty when the font was not found.
  std::string font_path_;
  float font_size_ = 12;
  float max_line_width_ = 0;
  TextHAlign align_ = TextHAlign::Left;
  Color4B text_color_{255, 255, 255, 255};
  // Backend texture of the rendered text, kept until text, size, colour, alignment or width change.
  mutable uint32_t text_texture_ = 0;
  mutable bool texture_dirty_ = true;
  // Which backend made the texture, its pixel size, and the frame scale it was rendered for.
  mutable uint64_t texture_backend_ = 0;
  mutable int texture_w_ = 0, texture_h_ = 0;
  mutable float texture_scale_ = 0;
};
using LabelPtr = std::shared_ptr<Label>;

}  // namespace engine
