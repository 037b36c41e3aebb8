#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "word_entry.h"

namespace worddb {

enum class Spelling { common, american, british };

// One SCOWL "words" category we take words from (never its names, abbreviations or contractions).
struct ScowlCategory {
  std::string name;  // file prefix, e.g. "british_variant_1"
  Spelling spelling;
};

// english (both spellings), american and british with their accepted variants; not variant_3,
// whose spellings SCOWL itself calls seldom used or wrong.
const std::vector<ScowlCategory>& scowl_categories();

// SCOWL's list sizes, smallest first.
const std::vector<int>& scowl_sizes();

// Reads every category at every size up to max_size from dir ("<category>-words.<size>"),
// keeping words of 2 to 16 letters after folding accents. Throws std::runtime_error when a
// list cannot be read or no list was found at all.
WordMap read_scowl_words(const std::filesystem::path& dir, int max_size);

}  // namespace worddb
