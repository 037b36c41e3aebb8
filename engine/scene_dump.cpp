/*
 * Turns a node tree into JSON text, depth first, with children in drawing order. node() writes one
 * object and calls itself for each child, while the helpers append to a single string. Commas come
 * from key() and item() through first_, so each key must be followed by exactly one value and each
 * open() needs its close(). The pretty flag changes white space only.
 */
#include "engine/scene_dump.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

namespace {

class JsonWriter {
 public:
  explicit JsonWriter(bool pretty) : pretty_(pretty) {}

  void node(const Node& n) {
    open('{');
    key("kind");
    string(n.kind());
    key("tag");
    if (n.tag() == kNoTag) {
      out_ += "null";
    } else {
      integer(n.tag());
    }
    key("z");
    integer(n.local_z_order());
    key("x");
    number(n.position().x);
    key("y");
    number(n.position().y);
    key("anchor");
    numbers({n.anchor_point().x, n.anchor_point().y});
    key("scale");
    numbers({n.scale_x(), n.scale_y()});
    key("rotation");
    number(n.rotation());
    key("opacity");
    integer(n.opacity());
    key("visible");
    out_ += n.is_visible() ? "true" : "false";
    key("size");
    numbers({n.content_size().width, n.content_size().height});
    const Rect box = n.bounding_box();
    key("box");
    numbers({box.origin.x, box.origin.y, box.size.width, box.size.height});
    // The test is on the C++ type, not on kind(), so a class derived from Sprite or Label gets the
    // extra fields whatever name it reports.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&n)) {
      key("image");
      string(sprite->image_name());
    }
    if (const auto* label = dynamic_cast<const Label*>(&n)) {
      key("text");
      string(label->string());
      const Color4B c = label->text_color();
      key("color");
      numbers({static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)});
    }
    key("children");
    const auto kids = n.children();
    // Going through open() and close() with no items would split the brackets over two lines in
    // pretty mode.
    if (kids.empty()) {
      out_ += "[]";
    } else {
      open('[');
      for (const Node* child : kids) {
        item();
        node(*child);
      }
      close(']');
    }
    close('}');
  }

  std::string take() { return std::move(out_); }

 private:
  // Containers: `first_` tells whether a separator is due before the next member.
  void open(char c) {
    out_ += c;
    ++depth_;
    first_ = true;
  }
  void close(char c) {
    // Depth drops before the line break so that the bracket lines up with the line that opened it.
    --depth_;
    if (pretty_) newline();
    out_ += c;
    // One flag serves all levels: the container just closed is itself a member of the one around
    // it, so whatever follows there needs a comma.
    first_ = false;
  }
  void item() {
    if (!first_) out_ += ',';
    first_ = false;
    if (pretty_) newline();
  }
  void key(const char* k) {
    item();
    out_ += '"';
    out_ += k;
    out_ += pretty_ ? "\": " : "\":";
  }
  void newline() {
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
  }
  void integer(long v) { out_ += std::to_string(v); }
  void number(float v) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(v)) {
      out_ += "null";
      return;
    }
    // Six significant digits: 1234.5678 is written as 1234.57. The longest results, with sign and
    // exponent, stay far below 32 characters.
    char buf[32];
    // -0 prints as 0: the dump is compared as text.
    std::snprintf(buf, sizeof buf, "%.6g", v == 0 ? 0.0 : static_cast<double>(v));
    out_ += buf;
  }
  void numbers(std::initializer_list<float> vs) {
    out_ += '[';
    // A separate flag, because these values stay on one line and must not disturb the separator
    // state of the enclosing object.
    bool first = true;
    for (float v : vs) {
      if (!first) out_ += pretty_ ? ", " : ",";
      first = false;
      number(v);
    }
    out_ += ']';
  }
  void string(const std::string& s) {
    out_ += '"';
    for (unsigned char c : s) {
      switch (c) {
        case '"':
          out_ += "\\\"";
          break;
        case '\\':
          out_ += "\\\\";
          break;
        case '\n':
          out_ += "\\n";
          break;
        case '\r':
          out_ += "\\r";
          break;
        case '\t':
          out_ += "\\t";
          break;
        default:
          if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out_ += buf;
          } else {
            out_ += static_cast<char>(c);
          }
      }
    }
    out_ += '"';
  }

  bool pretty_;
  int depth_ = 0;
  bool first_ = true;
  std::string out_;
};

}  // namespace

std::string dump_scene_json(const Node& root, bool pretty) {
  JsonWriter w(pretty);
  w.node(root);
  return w.take();
}

}  // namespace engine
