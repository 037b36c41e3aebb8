#pragma once
// How a message shows a word it refuses: quoted, and cut to a short prefix, so a megabyte of
// garbage gives a one-line message rather than a megabyte of message.
#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

inline constexpr size_t kQuotedPrefixLength = 32;

inline std::string quoted(std::string_view word) {
  if (word.size() <= kQuotedPrefixLength) return "\"" + std::string(word) + "\"";
  return "\"" + std::string(word.substr(0, kQuotedPrefixLength)) + "...\" (" +
         std::to_string(word.size()) + " bytes)";
}

}  // namespace shell
