#include "meaning_text.h"

#include <algorithm>
#include <cstring>

namespace worddb {

namespace {

// Words a cut may not end on: they lead into what the cut takes away.
const char* const kLittleWords[] = {
    "a",     "an",    "the",    "of",      "to",      "in",      "on",     "at",     "by",
    "for",   "from",  "with",   "and",     "or",      "but",     "nor",    "as",     "than",
    "that",  "which", "who",    "whom",    "whose",   "where",   "when",   "its",    "his",
    "her",   "their", "your",   "our",     "my",      "into",    "onto",   "upon",   "over",
    "under", "about", "such",   "so",      "is",      "are",     "be",     "being",  "not",
    "very",  "more",  "most",   "less",    "least",   "e.g.",    "i.e.",   "esp.",   "etc",
    "especially", "usually", "often", "sometimes", "typically", "without", "within", "between",
    "through", "during", "after", "before", "while", "because", "if", "having", "this", "these",
    "those", "some", "any", "each", "every", "one", "two", "other", "also", "like", "against",
    "toward", "towards", "among", "around", "along", "across", "behind", "beyond", "until", "via",
    "has", "have", "was", "were", "been", "can", "may", "used", "made", "all", "both", "rather",
};

// Words a phrase starts with: a cut just before one (or before a comma or a parenthesis) leaves a
// whole phrase.
const char* const kPhraseStarts[] = {
    "of",    "to",     "in",      "on",     "at",      "by",      "for",    "from",  "with",
    "and",   "or",     "but",     "as",     "than",    "that",    "which",  "who",   "where",
    "when",  "into",   "onto",    "upon",   "over",    "under",   "about",  "without",
    "within", "between", "through", "during", "after", "before", "while",  "because", "especially",
    "usually", "often", "typically", "against", "toward", "towards", "among", "along", "across",
    "until", "having", "being", "used", "like", "such",
};

template <std::size_t N>
bool is_one_of(const std::string& word, const char* const (&words)[N]) {
  return std::any_of(std::begin(words), std::end(words),
                     [&](const char* w) { return word == w; });
}

std::string lowercase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The word of `text` that ends just before `end` (a space), punctuation dropped.
std::string word_before(const std::string& text, std::size_t end) {
  const auto start = text.rfind(' ', end == 0 ? 0 : end - 1);
  std::string word = text.substr(start == std::string::npos ? 0 : start + 1,
                                 end - (start == std::string::npos ? 0 : start + 1));
  while (!word.empty() && std::strchr(",;:()", word.back())) word.pop_back();
  while (!word.empty() && std::strchr("(", word.front())) word.erase(0, 1);
  return lowercase(word);
}

// The word of `text` that starts just after `space`.
std::string word_after(const std::string& text, std::size_t space) {
  const auto end = text.find(' ', space + 1);
  std::string word = text.substr(space + 1, end == std::string::npos ? std::string::npos
                                                                     : end - space - 1);
  while (!word.empty() && std::strchr(",;:()", word.back())) word.pop_back();
  return lowercase(word);
}

bool parentheses_closed(const std::string& text, std::size_t end) {
  int open = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '(') ++open;
    if (text[i] == ')' && open > 0) --open;
  }
  return open == 0;
}

std::string trimmed(std::string text) {
  while (!text.empty() && std::strchr(" ,;:", text.back())) text.pop_back();
  return text;
}

// Where to cut `sense` so that what is kept fits within `room` bytes, or npos when no sense
// part, phrase or word ends there.
std::size_t cut_point(const std::string& sense, std::size_t room) {
  // Too short a piece says too little to be worth a whole part of the sense.
  constexpr std::size_t kShortestPart = 20;
  constexpr std::size_t kShortestPhrase = 40;
  std::size_t part = std::string::npos, phrase = std::string::npos, word = std::string::npos;
  for (std::size_t i = 1; i < sense.size() && i <= room; ++i) {
    if (sense[i] != ' ') continue;
    const std::size_t end = sense[i - 1] == ',' || sense[i - 1] == ';' ? i - 1 : i;
    if (!parentheses_closed(sense, end) || is_one_of(word_before(sense, end), kLittleWords)) {
      continue;
    }
    word = end;
    if (sense[i - 1] == ';' && end >= kShortestPart) part = end;
    if ((sense[i - 1] == ',' || (i + 1 < sense.size() && sense[i + 1] == '(') ||
         is_one_of(word_after(sense, i), kPhraseStarts)) &&
        end >= kShortestPhrase) {
      phrase = end;
    }
  }
  if (part != std::string::npos) return part;
  if (phrase != std::string::npos) return phrase;
  return word;
}

}  // namespace

std::string short_meaning(const std::vector<std::string>& senses) {
  if (senses.empty()) return {};
  std::string meaning = senses[0];
  if (meaning.size() > kMeaningLimit) {
    const std::size_t room = kMeaningLimit - std::strlen(kCutMark);
    std::size_t cut = cut_point(meaning, room);
    if (cut == std::string::npos) {
      cut = room;
      // Never inside a character of more than one byte.
      while (cut > 0 && (static_cast<unsigned char>(meaning[cut]) & 0xC0) == 0x80) --cut;
    }
    return trimmed(meaning.substr(0, cut)) + kCutMark;
  }
  if (senses.size() > 1 && meaning.size() + 2 + senses[1].size() <= kMeaningLimit) {
    meaning += "; " + senses[1];
  }
  return meaning;
}

}  // namespace worddb
