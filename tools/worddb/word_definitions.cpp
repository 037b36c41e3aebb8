#include "word_definitions.h"

#include <vector>

#include "base_forms.h"

namespace worddb {

std::optional<Definition> choose_lemma(const WordNet& net, const std::string& word) {
  std::optional<Definition> best;
  int best_count = -1;
  auto consider = [&](const std::string& lemma, PartOfSpeech part, bool base) {
    const int count = net.tag_count(lemma, part);
    // A base form wins a tie with the word itself ("filmed" is the verb "film" before the rare
    // adjective); otherwise the earlier candidate, in WordNet's part order, wins.
    if (count > best_count || (base && count == best_count && best->base == word)) {
      best = Definition{lemma, part, {}};
      best_count = count;
    }
  };
  for (PartOfSpeech part : kParts) {
    if (net.defines(word, part)) consider(word, part, false);
  }
  for (PartOfSpeech part : kParts) {
    for (const std::string& form : base_forms(net, word, part)) consider(form, part, true);
  }
  if (!best) {
    for (const BaseForm& form : other_part_forms(net, word)) consider(form.lemma, form.part, true);
  }
  return best;
}

std::string short_meaning(const std::vector<std::string>& senses) {
  if (senses.empty()) return {};
  std::string meaning = senses[0];
  if (meaning.size() > kMeaningLimit) {
    const std::size_t cut = meaning.rfind(' ', kMeaningLimit - 3);
    meaning.erase(cut == std::string::npos || cut == 0 ? kMeaningLimit - 3 : cut);
    while (!meaning.empty() && (meaning.back() == ',' || meaning.back() == ';' ||
                                meaning.back() == ' ')) {
      meaning.pop_back();
    }
    return meaning + "...";
  }
  if (senses.size() > 1 && meaning.size() + 2 + senses[1].size() <= kMeaningLimit) {
    meaning += "; " + senses[1];
  }
  return meaning;
}

std::map<std::string, Definition> define_words(const WordNet& net, const WordMap& words,
                                               const std::set<std::string>& vulgar,
                                               WordFilter wanted) {
  std::map<std::string, Definition> definitions;
  for (const auto& [word, entry] : words) {
    if (!wanted(entry) || vulgar.count(word)) continue;
    auto definition = choose_lemma(net, word);
    if (!definition || vulgar.count(definition->base)) continue;
    definition->meaning = short_meaning(net.glosses(definition->base, definition->part, 2));
    if (definition->meaning.empty()) continue;
    definitions.emplace(word, std::move(*definition));
  }
  return definitions;
}

}  // namespace worddb
