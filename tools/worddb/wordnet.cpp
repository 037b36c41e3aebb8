/*
 * Loads WordNet's text files into memory and answers questions about lemmas, senses and irregular
 * forms. WordNet::read fills one slot per part of speech: the index gives each lemma the byte
 * offsets of its synsets, and the data file is kept as raw text. sense follows an offset into that
 * text and parses the line only when asked, passing the gloss through clean_gloss. Tag counts come
 * from a separate list and are matched to senses by position. Slot numbers, file suffixes and part
 * letters all follow the order noun, verb, adjective, adverb.
 */
#include "wordnet.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace worddb {

namespace {

// Indexed by slot number, so the order must agree with part_of_letter and with ss_type - 1 in
// WordNet::read.
const char* const kFileSuffix[] = {"noun", "verb", "adj", "adv"};

std::string read_whole(const std::filesystem::path& file) {
  // Binary mode keeps every byte in place: index offsets are byte positions, and newline
  // translation would shift them.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + file.string() +
                             " (is the wordnet-base package installed?)");
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool plain_letters(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// Every line of a file that is not part of the licence header (those start with two spaces).
template <typename Fn>
void for_each_entry(const std::string& text, Fn fn) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ' ') continue;
    fn(line);
  }
}

// An index line: lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offsets...
void read_index(const std::string& text, std::map<std::string, std::vector<long>>& senses) {
  for_each_entry(text, [&](const std::string& line) {
    std::istringstream fields(line);
    std::string lemma, pos;
    int synsets = 0, pointers = 0;
    fields >> lemma >> pos >> synsets >> pointers;
    // Drops lemmas with underscores, hyphens, digits or other characters, so compounds written
    // with "_" cannot be looked up.
    if (!plain_letters(lemma)) return;
    std::string skip;
    // The symbol list varies in length: with p_cnt 3, three symbols are skipped, then the two
    // counts, and the next field is the first offset.
    for (int i = 0; i < pointers; ++i) fields >> skip;
    fields >> skip >> skip;  // sense_cnt, tagsense_cnt
    std::vector<long> offsets;
    long offset = 0;
    // File order is kept because a position here is the sense index used everywhere else; position
    // 0 is sense number 1.
    for (int i = 0; i < synsets && fields >> offset; ++i) offsets.push_back(offset);
    // Storing no empty lists lets defines treat the mere presence of a lemma as having at least
    // one sense.
    if (!offsets.empty()) senses[lemma] = std::move(offsets);
  });
}

void read_exceptions(const std::string& text,
                     std::map<std::string, std::vector<std::string>>& exceptions) {
  for_each_entry(text, [&](const std::string& line) {
    std::istringstream fields(line);
    std::string form, base;
    fields >> form;
    if (!plain_letters(form)) return;
    while (fields >> base) {
      // Bases add up, so a form may have several, in file order. An entry appears only with its
      // first plain base and is never empty.
      if (plain_letters(base)) exceptions[form].push_back(base);
    }
  });
}

}  // namespace

const char* part_name(PartOfSpeech part) {
  switch (part) {
    case PartOfSpeech::noun: return "noun";
    case PartOfSpeech::verb: return "verb";
    case PartOfSpeech::adjective: return "adjective";
    case PartOfSpeech::adverb: return "adverb";
  }
  return "";
}

namespace {

bool ends_with(const std::string& text, const std::string& end) {
  // The size test must come first, or the subtraction would wrap around for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Words that only lead into an example once the example is gone ("promise of reward as in").
const char* const kExampleLeads[] = {"as in e.g.",         "e.g.",          "as in the expression",
                                     "as in the phrase",   "in the phrase", "in the expression",
                                     "as in",              "especially",    "usually expressed as",
                                     "as in the sentence"};

}  // namespace

// Reduces a gloss to its definition: whitespace runs become one space, examples are cut off, then
// leftover punctuation and lead-in words are stripped from the end.
std::string clean_gloss(const std::string& gloss) {
  std::string text;
  for (char c : gloss) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
    text += c;
  }
  // The first double quote starts the examples; one inside a parenthesis takes the parenthesis.
  const auto quote = text.find('"');
  if (quote != std::string::npos) {
    // Tells an open parenthesis from a closed one before the quote. 'a thing (as in "x")' is cut
    // at "(", while 'a (small) thing; "x"' is cut at the quote and keeps "(small)".
    const auto open = text.rfind('(', quote);
    const auto close = open == std::string::npos ? std::string::npos : text.find(')', open);
    text.erase(open != std::string::npos && (close == std::string::npos || close > quote) ? open
                                                                                          : quote);
  }
  // Repeats because each removal can expose more: "reward; as in" becomes "reward;" and then
  // "reward". A further pass needs a shorter text, so the loop ends.
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    while (!text.empty() && std::string(" ;:,").find(text.back()) != std::string::npos) {
      text.pop_back();
      trimmed = true;
    }
    for (const char* lead : kExampleLeads) {
      // The leading space makes the lead match whole words: "whereas in" does not end with " as
      // in".
      const std::string ending = std::string(" ") + lead;
      // Without a quote nothing was cut, so a closing "especially" belongs to the definition and
      // stays.
      if (ends_with(text, ending) && quote != std::string::npos) {
        text.erase(text.size() - ending.size());
        trimmed = true;
      }
    }
  }
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

WordNet WordNet::read(const std::filesystem::path& dir) {
  WordNet net;
  for (int p = 0; p < 4; ++p) {
    Part& part = net.parts_[p];
    read_index(read_whole(dir / (std::string("index.") + kFileSuffix[p])), part.senses);
    read_exceptions(read_whole(dir / (std::string(kFileSuffix[p]) + ".exc")), part.exceptions);
    // Kept whole, licence header included, since offsets count from the first byte of the file.
    part.data = read_whole(dir / (std::string("data.") + kFileSuffix[p]));
  }
  // cntlist.rev: sense_key sense_number tag_cnt, the key starting lemma%ss_type.
  for_each_entry(read_whole(dir / "cntlist.rev"), [&](const std::string& line) {
    const auto percent = line.find('%');
    if (percent == std::string::npos || percent + 1 >= line.size()) return;
    const std::string lemma = line.substr(0, percent);
    if (!plain_letters(lemma)) return;
    // ss_type 1 noun, 2 verb, 3 adjective, 4 adverb, 5 adjective satellite.
    int type = line[percent + 1] - '0';
    // Satellites share the adjective files, so their counts go to the adjective slot.
    if (type == 5) type = 3;
    if (type < 1 || type > 4) return;
    // A line without a space gives npos + 1, which is 0; parsing then starts at the lemma's
    // letters and fails, and the line is dropped.
    std::istringstream fields(line.substr(line.find(' ') + 1));
    int number = 0, count = 0;
    // Sense numbers start at 1, and the upper bound keeps a damaged line from causing a huge
    // resize.
    if (!(fields >> number >> count) || number < 1 || number > 1000) return;
    auto& counts = net.parts_[type - 1].sense_counts[lemma];
    // Lines may come in any sense order: sense 3 with count 2 arriving first gives {0, 0, 2}, and
    // sense 1 fills its place later.
    if (counts.size() < static_cast<std::size_t>(number)) counts.resize(number, 0);
    counts[number - 1] += count;
  });
  return net;
}

bool WordNet::defines(const std::string& lemma, PartOfSpeech p) const {
  return part(p).senses.count(lemma) != 0;
}

bool WordNet::knows(const std::string& lemma) const {
  for (PartOfSpeech p : kParts) {
    if (defines(lemma, p)) return true;
  }
  return false;
}

const std::vector<std::string>& WordNet::exceptions(const std::string& word,
                                                    PartOfSpeech p) const {
  // Static, so the reference returned for a word without exceptions stays valid after the call.
  static const std::vector<std::string> none;
  const auto& exceptions = part(p).exceptions;
  const auto it = exceptions.find(word);
  return it == exceptions.end() ? none : it->second;
}

int WordNet::tag_count(const std::string& lemma, PartOfSpeech p) const {
  const auto it = part(p).sense_counts.find(lemma);
  if (it == part(p).sense_counts.end()) return 0;
  int total = 0;
  for (int count : it->second) total += count;
  return total;
}

int WordNet::sense_count(const std::string& lemma, PartOfSpeech p) const {
  const auto it = part(p).senses.find(lemma);
  return it == part(p).senses.end() ? 0 : static_cast<int>(it->second.size());
}

int WordNet::sense_tag_count(const std::string& lemma, PartOfSpeech p, int index) const {
  const auto it = part(p).sense_counts.find(lemma);
  if (it == part(p).sense_counts.end() || index < 0 ||
      static_cast<std::size_t>(index) >= it->second.size()) {
    // The counts reach only as far as the highest sense listed in cntlist.rev, so a valid sense
    // past that end simply has 0 tags.
    return 0;
  }
  return it->second[index];
}

namespace {

// The synset line at `offset` of a data file, "" when there is none.
std::string data_line(const std::string& data, long offset) {
  // An offset outside the text gives an empty line, which sense then turns into a synset without a
  // gloss.
  if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) return {};
  const auto end = data.find('\n', offset);
  return data.substr(offset, end == std::string::npos ? std::string::npos : end - offset);
}

int part_of_letter(const std::string& letter) {
  if (letter == "n") return 0;
  if (letter == "v") return 1;
  if (letter == "a" || letter == "s") return 2;
  if (letter == "r") return 3;
  return -1;
}

std::string lowercase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string WordNet::head_word(PartOfSpeech p, long offset) const {
  std::istringstream fields(data_line(part(p).data, offset));
  std::string skip, word;
  // Passes over offset, lex_filenum, ss_type and w_cnt to reach the synset's first word, returned
  // as the file spells it, such as "ethnic_slur".
  fields >> skip >> skip >> skip >> skip >> word;
  return word;
}

// A data line: offset lex_filenum ss_type w_cnt (word lex_id)... p_cnt (symbol offset pos
// source/target)... [frames] | gloss
Synset WordNet::sense(const std::string& lemma, PartOfSpeech p, int index) const {
  Synset synset;
  const auto it = part(p).senses.find(lemma);
  if (it == part(p).senses.end() || index < 0 ||
      static_cast<std::size_t>(index) >= it->second.size()) {
    // A sense that cannot be found or parsed comes back with an empty gloss, which shown_senses
    // passes over.
    return synset;
  }
  const std::string line = data_line(part(p).data, it->second[index]);
  const auto bar = line.find(" | ");
  if (bar == std::string::npos) return synset;
  std::istringstream fields(line.substr(0, bar));
  std::string skip, count;
  fields >> skip >> skip >> skip >> count;
  // w_cnt is hexadecimal, so "0a" means 10 words; p_cnt further on is decimal and is read as a
  // plain int.
  const int words = static_cast<int>(std::strtol(count.c_str(), nullptr, 16));
  int own_word = 0;  // 1-based number of the lemma's word, the source of a lexical pointer
  for (int i = 0; i < words; ++i) {
    std::string word;
    fields >> word >> skip;
    // Adjectives may carry a position marker, as in "asleep(p)"; it has to go before the word is
    // compared with the lemma.
    const auto marker = word.find('(');
    if (marker != std::string::npos) word.erase(marker);
    // Compared in lower case because lemmas are, while synset.words keeps the written case that
    // sense_kind needs to spot proper names.
    if (own_word == 0 && lowercase(word) == lemma) own_word = i + 1;
    synset.words.push_back(word);
  }
  int pointers = 0;
  fields >> pointers;
  for (int i = 0; i < pointers; ++i) {
    std::string symbol, target_pos, source_target;
    long target = 0;
    fields >> symbol >> target >> target_pos >> source_target;
    if (symbol == "@i") synset.instance = true;
    if (symbol != ";u" || source_target.size() != 4) continue;
    // The four digits are two hexadecimal word numbers, source then target. "0000" speaks for the
    // whole synset; "0201" starts at word 2.
    const int source = static_cast<int>(std::strtol(source_target.substr(0, 2).c_str(), nullptr, 16));
    const int domain_part = part_of_letter(target_pos);
    // A label on one word must not spread to its synonyms: with source 2, it counts only when the
    // lemma is the second word.
    if ((source == 0 || source == own_word) && domain_part >= 0) {
      synset.usage_domains.push_back(head_word(static_cast<PartOfSpeech>(domain_part), target));
    }
  }
  synset.gloss = clean_gloss(line.substr(bar + 3));
  return synset;
}

}  // namespace worddb
