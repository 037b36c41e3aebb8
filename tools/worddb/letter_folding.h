#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace worddb {

// Turns a UTF-8 word into plain lowercase a-z ("café" -> "cafe"), since tiles carry A-Z only.
// Returns nothing for words with capitals, apostrophes, digits or letters we cannot fold.
std::optional<std::string> fold_to_plain_letters(std::string_view utf8);

}  // namespace worddb
