/*
 * Turns the XML property list of a sprite sheet into a SpriteSheet, or into one error message.
 * SheetParser walks the tinyxml2 tree, metadata first and then frames, and hands the
 * brace-delimited coordinate strings to BraceReader. The first problem stops the parse: the
 * helpers store a message and return false, and parse() answers with nullopt. Frames are checked
 * against the atlas size when the list gives one; frame_fits_atlas() is also there for callers
 * that learn the size later.
 */
#include "engine/sprite_sheet.h"

#include <tinyxml2.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <unordered_set>

#include "engine/file_utils.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

// Reads "{a,b}" and "{{a,b},{c,d}}" strings; whitespace between tokens is allowed.
class BraceReader {
 public:
  // Keeps only a view, so the text must outlive the reader.
  explicit BraceReader(std::string_view text) : text_(text) {}

  // Moves past the character only on a match; leading space is skipped either way.
  bool expect(char c) {
    skip_space();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  bool integer(int* out) {
    skip_space();
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    // from_chars takes a minus sign but no plus, and reports a number too large for int as an
    // error. It stops at `last`, so the view needs no terminating null.
    auto [end, ec] = std::from_chars(first, last, *out);
    if (ec != std::errc() || end == first) return false;
    pos_ += static_cast<size_t>(end - first);
    return true;
  }

  bool pair(int* a, int* b) {
    // The && chain fixes the reading order and stops at the first mismatch, by which time *a may
    // already be written.
    return expect('{') && integer(a) && expect(',') && integer(b) && expect('}');
  }

  bool at_end() {
    skip_space();
    return pos_ == text_.size();
  }

 private:
  void skip_space() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  std::string_view text_;
  size_t pos_ = 0;
};

bool parse_pair(std::string_view text, int* a, int* b) {
  BraceReader reader(text);
  // at_end() refuses trailing text such as "{1,2}x".
  return reader.pair(a, b) && reader.at_end();
}

// "{{2,4},{30,40}}" gives x=2, y=4, w=30, h=40. On failure the frame may be partly filled.
bool parse_rect(std::string_view text, SheetFrame* frame) {
  BraceReader reader(text);
  return reader.expect('{') && reader.pair(&frame->x, &frame->y) && reader.expect(',') &&
         reader.pair(&frame->w, &frame->h) && reader.expect('}') && reader.at_end();
}

std::string_view text_of(const XMLElement* element) {
  // GetText() returns null for an element without text, which a string_view must not be built
  // from. The view points into the document and dies with it.
  const char* text = element->GetText();
  return text ? std::string_view(text) : std::string_view();
}

bool is_named(const XMLElement* element, const char* name) {
  return std::string_view(element->Name()) == name;
}

// The value element that follows <key>name</key> among the children of a <dict>.
const XMLElement* dict_value(const XMLElement* dict, std::string_view key) {
  for (const XMLElement* child = dict->FirstChildElement("key"); child;
       child = child->NextSiblingElement("key")) {
    // The next element is returned whatever its type, or null when the key comes last. Where a
    // value is left out, that is the following <key>, which callers catch by checking the element
    // name. Of repeated keys the first wins.
    if (text_of(child) == key) return child->NextSiblingElement();
  }
  return nullptr;
}

const XMLElement* dict_value_named(const XMLElement* dict, std::string_view key, const char* type) {
  const XMLElement* value = dict_value(dict, key);
  return value && is_named(value, type) ? value : nullptr;
}

// Good for one parse: a successful parse() moves sheet_ out.
class SheetParser {
 public:
  std::optional<SpriteSheet> parse(std::string_view xml) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return fail("malformed XML");
    const XMLElement* plist = doc.RootElement();
    if (!plist || !is_named(plist, "plist")) return fail("no <plist> root element");
    const XMLElement* root = plist->FirstChildElement("dict");
    if (!root) return fail("no top-level <dict>");
    // Metadata has to be read before the frames, because read_frame() checks against the atlas
    // size found there.
    const XMLElement* metadata = dict_value_named(root, "metadata", "dict");
    if (!metadata) return fail("missing \"metadata\" dict");
    if (!read_metadata(metadata)) return std::nullopt;
    const XMLElement* frames = dict_value_named(root, "frames", "dict");
    if (!frames) return fail("missing \"frames\" dict");
    if (!read_frames(frames)) return std::nullopt;
    // sheet_ is a member, so without the move it would be copied.
    return std::move(sheet_);
  }

  std::string error;

 private:
  // The nullopt_t result lets parse() report and return in one statement; reject() does the same
  // for the bool helpers.
  std::nullopt_t fail(std::string message) {
    error = std::move(message);
    return std::nullopt;
  }
  bool reject(std::string message) {
    error = std::move(message);
    return false;
  }

  bool read_metadata(const XMLElement* metadata) {
    const XMLElement* format = dict_value_named(metadata, "format", "integer");
    // Compared as text, so "02" is refused as well.
    if (!format || text_of(format) != "2") return reject("\"format\" is not 2");
    const XMLElement* texture = dict_value_named(metadata, "textureFileName", "string");
    if (!texture) return reject("missing \"textureFileName\"");
    sheet_.texture_file = std::string(text_of(texture));
    // Sheets made on other systems may separate folders with backslashes.
    if (!stays_inside(sheet_.texture_file, "/\\")) {
      return reject("texture file \"" + sheet_.texture_file +
                    "\" is not a relative path inside the sheet's folder");
    }
    // Looked up without a type so that a "size" of the wrong kind is an error and not taken for a
    // missing one. A missing size leaves atlas_w_ at 0.
    if (const XMLElement* size = dict_value(metadata, "size")) {
      if (!is_named(size, "string") || !parse_pair(text_of(size), &atlas_w_, &atlas_h_) ||
          atlas_w_ <= 0 || atlas_h_ <= 0) {
        return reject("bad atlas \"size\"");
      }
    }
    return true;
  }

  bool read_frames(const XMLElement* frames) {
    std::unordered_set<std::string> seen;
    // Takes the children in pairs, a key and the dict after it.
    for (const XMLElement* key = frames->FirstChildElement(); key;
         key = key->NextSiblingElement()) {
      if (!is_named(key, "key")) return reject("frames dict holds a value without a key");
      const XMLElement* value = key->NextSiblingElement();
      if (!value || !is_named(value, "dict")) return reject("frame without a dict");
      SheetFrame frame;
      frame.name = std::string(text_of(key));
      if (frame.name.empty()) return reject("frame with an empty name");
      if (!seen.insert(frame.name).second)
        return reject("frame \"" + frame.name + "\" appears twice");
      if (!read_frame(value, &frame)) return false;
      sheet_.frames.push_back(std::move(frame));
      // Steps onto the value so that the loop's own step lands on the next key.
      key = value;
    }
    return true;
  }

  bool read_frame(const XMLElement* dict, SheetFrame* frame) {
    const std::string where = "frame \"" + frame->name + "\": ";
    const XMLElement* rect = dict_value_named(dict, "frame", "string");
    if (!rect) return reject(where + "missing \"frame\" rectangle");
    if (!parse_rect(text_of(rect), frame)) return reject(where + "rectangle is not {{x,y},{w,h}}");
    if (frame->x < 0 || frame->y < 0 || frame->w <= 0 || frame->h <= 0) {
      return reject(where + "negative position or empty size");
    }
    // Optional: without the key the frame stays unrotated.
    if (const XMLElement* rotated = dict_value(dict, "rotated")) {
      if (!is_named(rotated, "true") && !is_named(rotated, "false"))
        return reject(where + "bad \"rotated\"");
      frame->rotated = is_named(rotated, "true");
    }
    // Must follow the "rotated" step, since rotation swaps the sides that are checked.
    if (!fits_atlas(*frame)) return reject(where + "lies outside the atlas");
    return true;
  }

  // Without a "size" the atlas itself is checked once it is loaded.
  bool fits_atlas(const SheetFrame& f) const {
    return atlas_w_ == 0 || frame_fits_atlas(f, atlas_w_, atlas_h_);
  }

  SpriteSheet sheet_;
  int atlas_w_ = 0, atlas_h_ = 0;
};

}  // namespace

bool frame_fits_atlas(const SheetFrame& f, int atlas_w, int atlas_h) {
  // 64-bit sums: a corrupt sheet's coordinates near INT_MAX must not overflow.
  const int64_t w = f.rotated ? f.h : f.w, h = f.rotated ? f.w : f.h;
  return f.x >= 0 && f.y >= 0 && w > 0 && h > 0 && f.x + w <= atlas_w && f.y + h <= atlas_h;
}

std::optional<SpriteSheet> parse_sprite_sheet(std::string_view plist_xml, std::string* error) {
  SheetParser parser;
  std::optional<SpriteSheet> sheet = parser.parse(plist_xml);
  // *error is written only on failure, and the caller may pass null.
  if (!sheet && error) *error = parser.error;
  return sheet;
}

}  // namespace engine
