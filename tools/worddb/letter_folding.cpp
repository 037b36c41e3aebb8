#include "letter_folding.h"

namespace worddb {

namespace {

// Lowercase Latin-1 letters U+00E0..U+00FF by their second UTF-8 byte (0xA0..0xBF).
// Empty entries (eth, division sign, thorn) have no plain spelling.
constexpr const char* kLatin1Lower[32] = {
    "a", "a", "a", "a", "a", "a", "ae", "c",  // à á â ã ä å æ ç
    "e", "e", "e", "e", "i", "i", "i",  "i",  // è é ê ë ì í î ï
    "",  "n", "o", "o", "o", "o", "o",  "",   // ð ñ ò ó ô õ ö ÷
    "o", "u", "u", "u", "u", "y", "",   "y",  // ø ù ú û ü ý þ ÿ
};

}  // namespace

std::optional<std::string> fold_to_plain_letters(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c);
      continue;
    }
    if (c != 0xC3 || i + 1 >= utf8.size()) {
      return std::nullopt;
    }
    const auto next = static_cast<unsigned char>(utf8[++i]);
    if (next < 0xA0 || next > 0xBF || *kLatin1Lower[next - 0xA0] == '\0') {
      return std::nullopt;  // capital or unfoldable letter
    }
    out += kLatin1Lower[next - 0xA0];
  }
  return out;
}

}  // namespace worddb
