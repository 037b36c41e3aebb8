#pragma once
// Guards for values spliced into statement text. Statements are built as text, so every value
// that enters one is either checked to be plain lowercase letters or quoted with its single quotes
// doubled; a bad database row or a corrupted state then cannot change what a statement does.
#include <string>
#include <string_view>

namespace dictionary {

// True for a non-empty word made only of the letters a to z.
bool is_plain_word(std::string_view word);

// The SQL string literal of `text`: between single quotes, each single quote doubled.
// A plain word comes out as the word between quotes.
std::string quoted_literal(std::string_view text);

// The first `count` words as a comma-separated list of literals ("'a', 'b'"); empty for none.
std::string quoted_list(const std::string* words, int count);

}  // namespace dictionary
