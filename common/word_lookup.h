#pragma once
// How a mode's model asks whether a string is a word, without knowing where the words live. Plain
// code: the models include it.
#include <string_view>
#include <utility>

namespace common {

class WordLookup {
 public:
  virtual ~WordLookup() = default;
  // True when `word` (lowercase) is a word of the game's dictionary.
  virtual bool is_word(std::string_view word) const = 0;
};

// A look-up answered by a function: a board hands its model its word database this way.
template <class Check>
class LookupBy : public WordLookup {
 public:
  explicit LookupBy(Check check) : check_(std::move(check)) {}
  bool is_word(std::string_view word) const override { return check_(word); }

 private:
  Check check_;
};

}  // namespace common
