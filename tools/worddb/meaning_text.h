#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace worddb {

// Longest meaning kept, in bytes: two lines of the review's definition view.
inline constexpr std::size_t kMeaningLimit = 120;

// What ends a meaning that was cut.
inline constexpr const char* kCutMark = "\u2026";

// The one line a panel shows for a word's senses (most frequent first): the first sense, and the
// second when both fit within kMeaningLimit joined by "; ". A first sense longer than that is cut
// and ends with kCutMark: at the last of its own parts ("; ") that fits, else after the last whole
// phrase that fits (before "of", "with", a comma...), never inside a parenthesis nor after a
// little word such as "the" or "of".
std::string short_meaning(const std::vector<std::string>& senses);

}  // namespace worddb
