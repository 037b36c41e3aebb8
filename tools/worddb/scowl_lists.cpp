/*
 * Builds the word map from a directory of SCOWL lists. read_scowl_words goes through the pairs of
 * category and size, read_list folds each line to plain letters and filters it by length, and
 * add_word merges it into the map. A word found in several lists keeps its smallest size and
 * gathers a flag for each spelling, so the reading order does not affect the result.
 */
#include "scowl_lists.h"

#include <fstream>
#include <stdexcept>

#include "letter_folding.h"

namespace worddb {

namespace {

// Both limits apply after folding, where "æ" counts as two letters.
constexpr size_t kMinLetters = 2;
constexpr size_t kMaxLetters = 16;

void add_word(WordMap& words, const std::string& word, int size, Spelling spelling) {
  auto [it, inserted] = words.try_emplace(word);
  WordEntry& entry = it->second;
  // A new entry takes the size as it is; an existing one only goes down: 50, then 35, then 60
  // leaves 35.
  if (inserted || size < entry.difficulty) {
    entry.difficulty = size;
  }
  entry.common |= spelling == Spelling::common;
  entry.american |= spelling == Spelling::american;
  entry.british |= spelling == Spelling::british;
}

void read_list(const std::filesystem::path& file, int size, Spelling spelling, WordMap& words) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + file.string());
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') {
      // A '\r' left in place would make the folding reject the word.
      line.pop_back();
    }
    const auto word = fold_to_plain_letters(line);
    if (word && word->size() >= kMinLetters && word->size() <= kMaxLetters) {
      add_word(words, *word, size, spelling);
    }
  }
}

}  // namespace

const std::vector<ScowlCategory>& scowl_categories() {
  static const std::vector<ScowlCategory> categories = {
      {"english", Spelling::common},
      {"american", Spelling::american},
      {"variant_1", Spelling::american},
      {"variant_2", Spelling::american},
      {"british", Spelling::british},
      {"british_z", Spelling::british},
      {"british_variant_1", Spelling::british},
      {"british_variant_2", Spelling::british},
  };
  return categories;
}

const std::vector<int>& scowl_sizes() {
  static const std::vector<int> sizes = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
  return sizes;
}

WordMap read_scowl_words(const std::filesystem::path& dir, int max_size) {
  WordMap words;
  int lists_read = 0;
  for (const ScowlCategory& category : scowl_categories()) {
    for (int size : scowl_sizes()) {
      // The category name is the file's prefix, as in "british_z-words.35".
      const auto file = dir / (category.name + "-words." + std::to_string(size));
      // Not every category has a list at every size.
      if (size <= max_size && std::filesystem::exists(file)) {
        read_list(file, size, category.spelling, words);
        ++lists_read;
      }
    }
  }
  // Single lists may be absent, but none at all points to a wrong directory or a max_size below
  // the smallest size, 10.
  if (lists_read == 0) {
    throw std::runtime_error("no SCOWL word lists in " + dir.string() +
                             " (is the scowl package installed?)");
  }
  return words;
}

}  // namespace worddb
