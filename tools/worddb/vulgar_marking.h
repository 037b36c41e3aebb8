#pragma once

#include <set>
#include <string>
#include <vector>

#include "offensive_lists.h"
#include "wordnet.h"
#include "word_entry.h"

namespace worddb {

// The regular inflections a listed word may have: plurals, -ed, -ing, -er, -est, -ish, -ly, -ness,
// with a final e dropped, a y turned into i or the last consonant doubled ("shitty").
std::vector<std::string> inflected_forms(const std::string& stem);

// Whether WordNet's rules reduce `form` to `stem` in some part ("rapes" to "rape").
bool reduces_to(const WordNet& net, const std::string& form, const std::string& stem);

// The words that are vulgar in their common sense:
// - every dictionary word a list names;
// - a form of a listed dictionary word (inflected_forms), no more common than it, that WordNet
//   does not know at all, or that is an inflection of a stem offensive in itself (a core list
//   or two lists name it, or WordNet has no common sense of it: "bitchiest", "rapes"); any
//   other form ("prickly", "luster", "trapped") only when WordNet has no common sense of it;
// - a word no list names that WordNet knows only as slurs, obscenities or disparagements.
// Lists name compounds themselves; guessing compounds here marked far more clean words
// ("seashell", "cocktail") than it caught.
struct VulgarWords {
  std::set<std::string> words;  // the vulgar ones: never offered, never explained
  // Of those, the ones that explain no other word either: all but the ordinary words only a
  // broad list names, read by a common sense ("swallow" still explains "swallowed").
  std::set<std::string> lemmas;
};
VulgarWords find_vulgar_words(const WordMap& words, const std::vector<OffensiveTerm>& terms,
                              const WordNet& net);

}  // namespace worddb
