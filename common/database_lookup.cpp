/*
 * Passes each look-up to the dictionary's check on the board's connection.
 */
#include "common/database_lookup.h"

#include "dictionary/word_check.h"

namespace common {

bool DatabaseLookup::is_word(std::string_view word) const {
  return dictionary::is_listed_word(db_.get(), word);
}

}  // namespace common
