#pragma once

#include <set>
#include <string>
#include <vector>

#include "offensive_lists.h"
#include "word_entry.h"

namespace worddb {

// The regular inflections a listed word may have: plurals, -ed, -ing, -er, -est, -ish, -ly, -ness,
// with a final e dropped, a y turned into i or the last consonant doubled ("shitty").
std::vector<std::string> inflected_forms(const std::string& stem);

// Every dictionary word that a list names, or that is an inflection of a listed dictionary word
// and no more common than it. Lists name compounds themselves; guessing compounds here marked
// far more clean words ("seashell", "cocktail") than it caught.
std::set<std::string> find_vulgar_words(const WordMap& words,
                                        const std::vector<OffensiveTerm>& terms);

}  // namespace worddb
