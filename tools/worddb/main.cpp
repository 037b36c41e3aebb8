// Builds the game's word database from Debian's SCOWL lists and the vendored offensive-word lists.
//
//   quib_worddb --scowl DIR --max-size N --wordnet DIR --define-up-to N --out FILE
//               [--strings LIST] [--lines LIST] [--rated LIST] ...
//               [--core-strings LIST] [--core-lines LIST] [--core-rated LIST] ...
//
// Words up to the given difficulty get short meanings from WordNet (Debian's wordnet-base).
#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "database_writer.h"
#include "offensive_lists.h"
#include "scowl_lists.h"
#include "vulgar_marking.h"
#include "word_definitions.h"
#include "wordnet.h"

namespace {

// Zero and the empty string stand for "not given": parse_options refuses them after reading the
// flags, so neither can serve as a real setting.
struct Options {
  std::string scowl_dir;
  int max_size = 0;
  std::string wordnet_dir;
  int define_up_to = 0;
  std::string out;
  struct List {
    std::string file;
    worddb::ListFormat format;
    bool core;
  };
  // Kept in command-line order, because main stores each list's index here in the terms read from
  // it.
  std::vector<List> offensive_lists;
};

// "--core-strings": ("strings", true); "--lines": ("lines", false).
std::pair<std::string, bool> list_flag(const std::string& flag) {
  // The longer prefix has to be tested first: "--core-lines" also starts with "--" and would
  // otherwise come out as "core-lines", a name list_flags does not hold.
  if (flag.rfind("--core-", 0) == 0) return {flag.substr(7), true};
  if (flag.rfind("--", 0) == 0) return {flag.substr(2), false};
  // The empty name is no key of list_flags, so an argument without dashes ends up as an unknown
  // option.
  return {"", false};
}

Options parse_options(int argc, char** argv) {
  static const std::map<std::string, worddb::ListFormat> list_flags = {
      {"strings", worddb::ListFormat::quoted_strings},
      {"lines", worddb::ListFormat::lines},
      {"rated", worddb::ListFormat::rated_map},
  };
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Flags and values come strictly in pairs, so this check comes before the flag is even
    // recognised.
    if (i + 1 >= argc) {
      throw std::runtime_error("missing value after " + flag);
    }
    const std::string value = argv[++i];
    if (flag == "--scowl") {
      options.scowl_dir = value;
    } else if (flag == "--max-size") {
      // Text that is no number makes stoi throw, which main reports like the other errors.
      options.max_size = std::stoi(value);
    } else if (flag == "--wordnet") {
      options.wordnet_dir = value;
    } else if (flag == "--define-up-to") {
      options.define_up_to = std::stoi(value);
    } else if (flag == "--out") {
      options.out = value;
    } else if (const auto list = list_flag(flag); list_flags.count(list.first)) {
      // List flags add up, while repeating one of the single options above replaces its earlier
      // value. The count() test in the condition keeps at() from throwing.
      options.offensive_lists.push_back({value, list_flags.at(list.first), list.second});
    } else {
      throw std::runtime_error("unknown option " + flag);
    }
  }
  if (options.scowl_dir.empty() || options.out.empty() || options.max_size <= 0 ||
      options.wordnet_dir.empty() || options.define_up_to <= 0 ||
      options.offensive_lists.empty()) {
    throw std::runtime_error(
        "usage: quib_worddb --scowl DIR --max-size N --wordnet DIR --define-up-to N --out FILE "
        "[--core-]strings|lines|rated LIST...");
  }
  return options;
}

// The limit defined_difficulty reads, since that function is handed over by name and receives only
// an entry. Must be set before define_words runs; at 0 only entries of difficulty 0 or less would
// pass.
int define_up_to = 0;

// The limit itself is included: with 35, an entry of difficulty 35 passes and one of 36 does not.
bool defined_difficulty(const worddb::WordEntry& entry) {
  return entry.difficulty <= define_up_to;
}

void print_summary(const std::string& out, const worddb::WordMap& words,
                   const std::set<std::string>& vulgar,
                   const std::map<std::string, worddb::Definition>& definitions) {
  // Sorted by key, so difficulties 20, 10, 10 print as " 10=2 20=1".
  std::map<int, int> per_difficulty;
  for (const auto& [word, entry] : words) {
    ++per_difficulty[entry.difficulty];
  }
  std::printf("%s: %zu words, %zu vulgar, %zu defined; per difficulty:", out.c_str(),
              words.size(), vulgar.size(), definitions.size());
  for (const auto& [difficulty, count] : per_difficulty) {
    std::printf(" %d=%d", difficulty, count);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = parse_options(argc, argv);
    const worddb::WordMap words = worddb::read_scowl_words(options.scowl_dir, options.max_size);
    std::vector<worddb::OffensiveTerm> terms;
    for (std::size_t i = 0; i < options.offensive_lists.size(); ++i) {
      const auto& list = options.offensive_lists[i];
      for (worddb::OffensiveTerm& term : worddb::read_offensive_list(list.file, list.format)) {
        // The reader gets only the file and its format, so the flag's core setting and the list's
        // position are filled in here, before the term is moved away.
        term.core = list.core;
        term.list = static_cast<int>(i);
        terms.push_back(std::move(term));
      }
    }
    const worddb::WordNet wordnet = worddb::WordNet::read(options.wordnet_dir);
    const worddb::VulgarWords found = worddb::find_vulgar_words(words, terms, wordnet);
    // Refers into found, which therefore has to live until the summary is printed.
    const std::set<std::string>& vulgar = found.words;
    define_up_to = options.define_up_to;
    const auto definitions = worddb::define_words(wordnet, words, vulgar, found.lemmas,
                                                    defined_difficulty);
    worddb::write_word_database(options.out, words, vulgar, definitions);
    // Comes after the write, so a failed build prints no counts.
    print_summary(options.out, words, vulgar, definitions);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quib_worddb: %s\n", e.what());
    return 1;
  }
}
