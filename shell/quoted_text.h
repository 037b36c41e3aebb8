#pragma once
// How a message shows a word it refuses: quoted, and cut to a short prefix, so a megabyte of
// garbage gives a one-line message rather than a megabyte of message.
#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

inline constexpr size_t kQuotedPrefixLength = 32;

// Built by appending: GCC 12 at -O3 warns of a false overlap in "x" + std::string.
inline std::string quoted(std::string_view word) {
  std::string text = "\"";
  if (word.size() <= kQuotedPrefixLength) {
    text += word;
    text += '"';
    return text;
  }
  text += word.substr(0, kQuotedPrefixLength);
  text += "...\" (";
  text += std::to_string(word.size());
  text += " bytes)";
  return text;
}

}  // namespace shell
