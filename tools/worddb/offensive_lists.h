#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace worddb {

// One entry of an offensive-word list, reduced to plain letters ("arse bandit" -> "arsebandit").
struct OffensiveTerm {
  std::string word;
  bool strong = true;  // false for entries a list marks as only maybe offensive
  // Named by a core list: one of words offensive in themselves, so that their inflections are
  // too. The broad lists also name ordinary words that can be used to offend ("devil", "trap"):
  // those words are marked, their forms ("devils", "trapped") are judged on their own.
  bool core = false;
  int list = 0;  // which list named it: words two lists name are offensive in themselves
};

// The shapes the vendored lists come in.
enum class ListFormat {
  quoted_strings,  // a JSON or JavaScript array of double-quoted strings
  lines,           // one entry per line
  rated_map,       // a JavaScript object `word: rating` (2 likely, 1 maybe, 0 unlikely offensive)
};

// Reads one list; entries that reduce to nothing (digits, leetspeak, other scripts) are dropped.
// Throws std::runtime_error when the file cannot be read or yields no entry at all.
std::vector<OffensiveTerm> read_offensive_list(const std::filesystem::path& file,
                                               ListFormat format);

// Lowercases a list entry and drops spaces and hyphens; returns "" when anything else is left.
std::string plain_term(std::string_view entry);

}  // namespace worddb
