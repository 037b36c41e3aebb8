/*
 * Reads offensive-word lists in several text layouts and reduces their entries to plain lowercase
 * words with a strength flag. read_offensive_list loads the whole file and picks the parser for
 * its format; the parsers cut out raw entries and pass them to add_term, which normalises them
 * through plain_term and drops those that come back empty. The parsers only scan for quotes, line
 * ends or colons, so they depend on the layout of the lists. Duplicates are kept.
 */
#include "offensive_lists.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace worddb {

namespace {

std::string read_file(const std::filesystem::path& file) {
  // Binary mode keeps the '\r' of CRLF files, which plain_term skips.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + file.string());
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void add_term(std::vector<OffensiveTerm>& terms, std::string_view entry, bool strong) {
  std::string word = plain_term(entry);
  if (!word.empty()) {
    terms.push_back({std::move(word), strong});
  }
}

// Every "..." literal; escaped characters never form a plain word, so the entry is dropped whole.
void parse_quoted_strings(const std::string& text, std::vector<OffensiveTerm>& terms) {
  size_t pos = 0;
  while ((pos = text.find('"', pos)) != std::string::npos) {
    const size_t start = ++pos;
    bool escaped = false;
    while (pos < text.size() && text[pos] != '"') {
      if (text[pos] == '\\') {
        escaped = true;
        // Steps over the escaped character as well, so an escaped quote does not end the literal.
        ++pos;
      }
      ++pos;
    }
    if (!escaped) {
      add_term(terms, std::string_view(text).substr(start, pos - start), true);
    }
    // Moves past the closing quote, which would otherwise open the next literal. After an
    // unterminated one, pos lies beyond the text and find returns npos.
    ++pos;
  }
}

void parse_lines(const std::string& text, std::vector<OffensiveTerm>& terms) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    add_term(terms, line, true);
  }
}

// Lines such as `  word: 2,` or `  'two words': 1,`; rating 0 means the word is usually harmless.
void parse_rated_map(const std::string& text, std::vector<OffensiveTerm>& terms) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.rfind(':');
    // The rating sits two places after the last colon: in `  word: 2,` the colon is at 6 and the
    // digit at 8. Lines too short for that are skipped.
    if (colon == std::string::npos || colon + 2 >= line.size()) {
      continue;
    }
    const char rating = line[colon + 2];
    if (rating != '1' && rating != '2') {
      continue;
    }
    std::string key = line.substr(0, colon);
    const size_t first = key.find_first_not_of(" \t'");
    const size_t last = key.find_last_not_of(" \t'");
    // A key of nothing but blanks and quotes has no first character to cut from.
    if (first != std::string::npos) {
      add_term(terms, std::string_view(key).substr(first, last - first + 1), rating == '2');
    }
  }
}

}  // namespace

std::string plain_term(std::string_view entry) {
  std::string word;
  for (char c : entry) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c >= 'a' && c <= 'z') {
      word += c;
    } else if (c != ' ' && c != '-' && c != '\r' && c != '\t') {
      // One foreign character rejects the whole entry rather than being dropped, which could leave
      // a different word.
      return "";
    }
  }
  return word;
}

std::vector<OffensiveTerm> read_offensive_list(const std::filesystem::path& file,
                                               ListFormat format) {
  const std::string text = read_file(file);
  std::vector<OffensiveTerm> terms;
  switch (format) {
    case ListFormat::quoted_strings:
      parse_quoted_strings(text, terms);
      break;
    case ListFormat::lines:
      parse_lines(text, terms);
      break;
    case ListFormat::rated_map:
      parse_rated_map(text, terms);
      break;
  }
  // Stops a list read with the wrong format from passing as an empty one.
  if (terms.empty()) {
    throw std::runtime_error("no entries found in " + file.string());
  }
  return terms;
}

}  // namespace worddb
