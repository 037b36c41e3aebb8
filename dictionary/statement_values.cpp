/*
 * Checks or quotes text before it is spliced into a statement; quoted_list builds each item with
 * quoted_literal.
 */
#include "dictionary/statement_values.h"

namespace dictionary {

bool is_plain_word(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

std::string quoted_literal(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (char c : text) {
    out += c;
    // The second quote keeps the first inside the literal: it's comes out as 'it''s'.
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

std::string quoted_list(const std::string* words, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    out += quoted_literal(words[i]);
  }
  return out;
}

}  // namespace dictionary
