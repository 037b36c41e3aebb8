/*
 * Explains a word by collecting candidate readings, the word itself and the lemmas it may be a
 * form of, and picking one. readings builds the list with the senses a player may see already
 * attached, and best_reading ranks it. choose_lemma and word_reading both rest on that pair, so
 * the definition shown and the verdict on the word come from the same choice. define_words then
 * applies this to a whole word map.
 */
#include "word_definitions.h"

#include <vector>

#include "base_forms.h"
#include "sense_rules.h"

namespace worddb {

namespace {

struct Reading {
  std::string lemma;
  PartOfSpeech part;
  bool base;
  ShownSenses senses;
};

// Every reading of `word` in the order ties are settled in.
std::vector<Reading> readings(const WordNet& net, const std::string& word) {
  std::vector<Reading> found;
  auto add = [&](const std::string& lemma, PartOfSpeech part, bool base) {
    found.push_back({lemma, part, base, shown_senses(net, lemma, part)});
  };
  for (PartOfSpeech part : kParts) {
    if (net.defines(word, part)) add(word, part, false);
  }
  for (PartOfSpeech part : kParts) {
    for (const std::string& form : base_forms(net, word, part)) add(form, part, true);
  }
  // The fallback depends on glosses, not on readings: a word whose only lemma is offensive still
  // gets a look at lemmas of other parts.
  bool any_shown = false;
  for (const Reading& r : found) any_shown = any_shown || !r.senses.glosses.empty();
  if (!any_shown) {
    for (const BaseForm& form : other_part_forms(net, word)) add(form.lemma, form.part, true);
  }
  return found;
}

// The reading choose_lemma picks, or nullptr.
const Reading* best_reading(const std::vector<Reading>& all) {
  // Points into `all`, so the caller must keep that vector alive and unchanged while it uses the
  // result.
  const Reading* best = nullptr;
  for (const Reading& r : all) {
    if (r.senses.glosses.empty()) continue;
    // A common reading wins whatever the counts: common with 0 tags beats proper names with 50.
    if (best == nullptr || r.senses.common > best->senses.common) {
      best = &r;
      continue;
    }
    if (r.senses.common < best->senses.common) continue;
    // A base form wins a tie with the word itself; otherwise the earlier reading does.
    if (r.senses.tag_count > best->senses.tag_count ||
        (r.base && r.senses.tag_count == best->senses.tag_count && !best->base)) {
      // With 5 tags each, a base form replaces the word itself, but a second base form with 5 does
      // not replace the first.
      best = &r;
    }
  }
  return best;
}

}  // namespace

std::optional<Definition> choose_lemma(const WordNet& net, const std::string& word) {
  const auto all = readings(net, word);
  const Reading* best = best_reading(all);
  if (best == nullptr) return std::nullopt;
  return Definition{best->lemma, best->part, short_meaning(best->senses.glosses)};
}

WordReading word_reading(const WordNet& net, const std::string& word) {
  const auto all = readings(net, word);
  if (const Reading* best = best_reading(all)) {
    return best->senses.common ? WordReading::common : WordReading::uncommon;
  }
  for (const Reading& r : all) {
    if (r.senses.offensive_only) return WordReading::offensive;
  }
  return WordReading::unknown;
}

std::map<std::string, Definition> define_words(const WordNet& net, const WordMap& words,
                                               const std::set<std::string>& vulgar,
                                               const std::set<std::string>& vulgar_lemmas,
                                               WordFilter wanted) {
  std::map<std::string, Definition> definitions;
  for (const auto& [word, entry] : words) {
    if (!wanted(entry) || vulgar.count(word)) continue;
    auto definition = choose_lemma(net, word);
    // A word that is not vulgar itself can still be explained by a lemma that is, so the chosen
    // base needs its own check.
    if (!definition || vulgar_lemmas.count(definition->base) || definition->meaning.empty()) continue;
    definitions.emplace(word, std::move(*definition));
  }
  return definitions;
}

}  // namespace worddb
