#include "vulgar_marking.h"

namespace worddb {

namespace {

// Two-letter terms ("ho") would grow far too many innocent forms.
constexpr size_t kMinInflectedStem = 3;

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

void append_all(std::vector<std::string>& out, const std::string& base,
                std::initializer_list<const char*> suffixes) {
  for (const char* suffix : suffixes) {
    out.push_back(base + suffix);
  }
}

// "shit" -> "shitt...": consonant, vowel, consonant at the end (not w, x or y).
bool doubles_last_consonant(const std::string& stem) {
  const size_t n = stem.size();
  if (n < 3) {
    return false;
  }
  const char last = stem[n - 1];
  return !is_vowel(last) && last != 'w' && last != 'x' && last != 'y' && is_vowel(stem[n - 2]) &&
         !is_vowel(stem[n - 3]);
}

}  // namespace

std::vector<std::string> inflected_forms(const std::string& stem) {
  std::vector<std::string> forms;
  append_all(forms, stem,
             {"s", "es", "ed", "ing", "ings", "er", "ers", "est", "ish", "ly", "ness"});
  const char last = stem.empty() ? '\0' : stem.back();
  const std::string without_last = stem.empty() ? stem : stem.substr(0, stem.size() - 1);
  if (last == 'e') {
    append_all(forms, stem, {"d", "r", "rs", "st"});
    append_all(forms, without_last, {"ing", "ings", "ish"});
  }
  if (last == 'y' && stem.size() > 1 && !is_vowel(stem[stem.size() - 2])) {
    append_all(forms, without_last, {"ies", "ied", "ier", "iest", "ily", "iness"});
  }
  if (doubles_last_consonant(stem)) {
    append_all(forms, stem + last,
               {"ed", "ing", "ings", "er", "ers", "ish", "y", "ier", "iest", "iness"});
  }
  return forms;
}

std::set<std::string> find_vulgar_words(const WordMap& words,
                                        const std::vector<OffensiveTerm>& terms) {
  std::set<std::string> vulgar;
  for (const OffensiveTerm& term : terms) {
    const auto stem = words.find(term.word);
    // Lists also carry spelling tricks and fragments ("pric"); only real words grow forms.
    if (stem == words.end()) {
      continue;
    }
    vulgar.insert(stem->first);
    if (term.word.size() < kMinInflectedStem) {
      continue;
    }
    for (const std::string& form : inflected_forms(term.word)) {
      const auto found = words.find(form);
      // A real inflection is never more common than its stem: "butter" is no form of "butt".
      if (found != words.end() && found->second.difficulty >= stem->second.difficulty) {
        vulgar.insert(found->first);
      }
    }
  }
  return vulgar;
}

}  // namespace worddb
