#pragma once
// The words table of a board's own connection answers its model's look-ups.
#include <string_view>

#include "common/word_lookup.h"
#include "dictionary/word_database.h"

namespace common {

class DatabaseLookup : public WordLookup {
 public:
  explicit DatabaseLookup(const dictionary::WordDatabase& db) : db_(db) {}
  bool is_word(std::string_view word) const override;

 private:
  const dictionary::WordDatabase& db_;
};

}  // namespace common
