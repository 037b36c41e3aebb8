#pragma once
// How a mode's model asks whether a string is a word, without knowing where the words live. Plain
// code: the models include it.
#include <string_view>

namespace common {

class WordLookup {
 public:
  virtual ~WordLookup() = default;
  // True when `word` (lowercase) is a word of the game's dictionary.
  virtual bool is_word(std::string_view word) const = 0;
};

}  // namespace common
