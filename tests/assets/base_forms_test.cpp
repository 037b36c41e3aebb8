// The word-database tool's reduction of inflected words to the lemmas WordNet defines, and the
// short meanings it keeps, on the WordNet the build reads.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/worddb/base_forms.h"
#include "tools/worddb/meaning_text.h"
#include "tools/worddb/sense_rules.h"
#include "tools/worddb/vulgar_marking.h"
#include "tools/worddb/word_definitions.h"
#include "tools/worddb/wordnet.h"

namespace {

using worddb::PartOfSpeech;

class BaseForms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { net_ = new worddb::WordNet(worddb::WordNet::read(QUIB_WORDNET_DIR)); }
  static void TearDownTestSuite() {
    delete net_;
    net_ = nullptr;
  }
  static inline worddb::WordNet* net_ = nullptr;
};

TEST_F(BaseForms, InflectionsAreExplainedByTheirLemma) {
  struct Case {
    const char* word;
    const char* base;
    PartOfSpeech part;
  };
  const Case cases[] = {
      // plurals
      {"dishes", "dish", PartOfSpeech::noun},
      {"boxes", "box", PartOfSpeech::noun},
      {"churches", "church", PartOfSpeech::noun},
      {"cities", "city", PartOfSpeech::noun},
      {"stones", "stone", PartOfSpeech::noun},
      // -ed, -ing, with a final e dropped, a y turned into i or the last consonant doubled
      {"filmed", "film", PartOfSpeech::verb},
      {"baked", "bake", PartOfSpeech::verb},
      {"carried", "carry", PartOfSpeech::verb},
      {"slimmed", "slim", PartOfSpeech::verb},
      {"walking", "walk", PartOfSpeech::verb},
      {"baking", "bake", PartOfSpeech::verb},
      {"running", "run", PartOfSpeech::verb},
      // -er, -est
      {"bigger", "big", PartOfSpeech::adjective},
      {"nicest", "nice", PartOfSpeech::adjective},
      {"happier", "happy", PartOfSpeech::adjective},
      {"frillier", "frilly", PartOfSpeech::adjective},
      // irregular forms from the exception lists
      {"geese", "goose", PartOfSpeech::noun},
      {"mice", "mouse", PartOfSpeech::noun},
      {"children", "child", PartOfSpeech::noun},
      {"ran", "run", PartOfSpeech::verb},
      {"went", "go", PartOfSpeech::verb},
      {"taken", "take", PartOfSpeech::verb},
      {"better", "good", PartOfSpeech::adjective},
      // the word itself, when it is the lemma players mean
      {"stone", "stone", PartOfSpeech::noun},
      {"glass", "glass", PartOfSpeech::noun},
      {"annals", "annals", PartOfSpeech::noun},
      // an inflection of a lemma of another part, found only as a last resort
      {"vectored", "vector", PartOfSpeech::noun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const auto definition = worddb::choose_lemma(*net_, c.word);
    ASSERT_TRUE(definition.has_value());
    EXPECT_EQ(definition->base, c.base);
    EXPECT_EQ(worddb::part_name(definition->part), std::string(worddb::part_name(c.part)));
  }
}

// Each rule of the senses shown and of the bases, on words whose old reading broke it.
TEST_F(BaseForms, EachWordReadsAsAPlayerMeansIt) {
  struct Case {
    const char* word;
    const char* base;
    PartOfSpeech part;
    const char* meaning_starts;
  };
  const Case cases[] = {
      // a sense whose gloss calls it disparaging, derogatory or "(sometimes offensive)" is never
      // shown (nor one in WordNet's usage domains of slurs and obscenities: see SenseKinds)
      {"shrimp", "shrimp", PartOfSpeech::noun, "any of various edible decapod crustaceans"},
      {"mongrel", "mongrel", PartOfSpeech::noun, "an inferior dog or one of mixed breed"},
      {"throwaway", "throwaway", PartOfSpeech::noun, "an advertisement"},
      // a sexual sense gives way to any other
      {"mated", "mate", PartOfSpeech::verb, "bring two objects, ideas, or people together"},
      // a proper name gives way to a common sense: capitalised ("Barber", a composer), an
      // instance (Mason, a revolutionary), unless the synset writes the lemma in lower case too
      {"barber", "barber", PartOfSpeech::noun, "a hairdresser who cuts hair"},
      {"mason", "mason", PartOfSpeech::noun, "a craftsman who works with stone or brick"},
      {"atlas", "atlas", PartOfSpeech::noun, "a collection of maps in book form"},
      {"moon", "moon", PartOfSpeech::noun, "the natural satellite of the Earth"},
      // -ing, -ed after a one-syllable stem would double its consonant: "hoped" is no "hop"
      {"hoped", "hope", PartOfSpeech::verb, "expect and wish"},
      {"wading", "wade", PartOfSpeech::verb, "walk (through relatively shallow water)"},
      // -es follows s, x, z, ch, sh or o only: "dotes" is no "dot" + "es"
      {"dotes", "dote", PartOfSpeech::verb, "be foolish or senile"},
      {"gripes", "gripe", PartOfSpeech::noun, "informal terms for objecting"},
      // "singed" is "singe" + "d"
      {"singed", "singe", PartOfSpeech::verb, "burn superficially or lightly"},
      // a doubled consonant is undone only before a vowel: "putts" is "putt"
      {"putts", "putt", PartOfSpeech::verb, "strike (a golf ball) lightly"},
      // c never doubles
      {"chicer", "chic", PartOfSpeech::adjective, "elegant and stylish"},
      // a two-letter base only as the plural of a lemma WordNet's texts meet
      {"ads", "ad", PartOfSpeech::noun, "a public promotion"},
      // a noun WordNet's texts meet is no comparative; a noun they never meet is
      {"cleaner", "cleaner", PartOfSpeech::noun, "a preparation used in cleaning"},
      {"faster", "fast", PartOfSpeech::adjective, "acting or moving"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const auto definition = worddb::choose_lemma(*net_, c.word);
    ASSERT_TRUE(definition.has_value());
    EXPECT_EQ(definition->base, c.base);
    EXPECT_EQ(worddb::part_name(definition->part), std::string(worddb::part_name(c.part)));
    EXPECT_EQ(definition->meaning.rfind(c.meaning_starts, 0), 0u) << definition->meaning;
  }
}

TEST_F(BaseForms, RulesMakeOnlyLemmasTheIndexHolds) {
  // "glass" is no plural of "glas", and "thing" no -ing form of "th".
  EXPECT_TRUE(worddb::base_forms(*net_, "glass", PartOfSpeech::noun).empty());
  EXPECT_TRUE(worddb::base_forms(*net_, "thing", PartOfSpeech::verb).empty());
  // An irregular form is reduced by its list alone, not by the rules as well.
  EXPECT_EQ(worddb::base_forms(*net_, "geese", PartOfSpeech::noun),
            (std::vector<std::string>{"goose"}));
}

TEST_F(BaseForms, WordsWordNetDoesNotKnowStayUndefined) {
  // "its" is no plural of "it", "lest" no superlative of "l", "hers" no plural of "her" ("h").
  for (const char* word :
       {"whose", "ourselves", "whereas", "qzxv", "underwhelmings", "its", "lest", "hers"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(worddb::choose_lemma(*net_, word).has_value());
  }
}

TEST_F(BaseForms, VulgarWordsAndWordsOfVulgarLemmasGetNoDefinition) {
  worddb::WordMap words;
  for (const char* word : {"stone", "stones", "bitch", "bitches", "film"}) words[word].difficulty = 10;
  words["quibble"].difficulty = 70;  // beyond the difficulty the filter wants
  const std::set<std::string> vulgar = {"bitch"};
  const auto definitions = worddb::define_words(
      *net_, words, vulgar, vulgar, [](const worddb::WordEntry& e) { return e.difficulty <= 55; });
  std::set<std::string> defined;
  for (const auto& [word, definition] : definitions) defined.insert(word);
  EXPECT_EQ(defined, (std::set<std::string>{"film", "stone", "stones"}));
  EXPECT_EQ(definitions.at("stones").base, "stone");
}

TEST_F(BaseForms, VulgarMarksFollowTheCommonSenseNotAStemInside) {
  worddb::WordMap words;
  for (const char* word : {"bitch", "bitches", "prick", "pricks", "prickly", "trap", "traps",
                           "trapped", "swallow", "swallowed", "abuse", "abused", "riffraff",
                           "chickenshit", "stone", "stones"}) {
    words[word].difficulty = 20;
  }
  std::vector<worddb::OffensiveTerm> terms = {
      {"bitch", true, true, 0}, {"prick", true, true, 0}, {"trap", true, false, 1},
      {"swallow", true, false, 2}, {"abuse", true, false, 1}, {"abuse", true, false, 2},
      {"pric", true, true, 0},  // a fragment: no word
  };
  const auto found = worddb::find_vulgar_words(words, terms, *net_);
  // Listed words; inflections of words a core list or two lists name; words WordNet knows only
  // as a disparagement ("riffraff", by its gloss) or in the usage domain of obscenities
  // ("chickenshit"). Not a lemma of its own ("prickly"), nor the forms of ordinary words a
  // single broad list names.
  EXPECT_EQ(found.words,
            (std::set<std::string>{"abuse", "abused", "bitch", "bitches", "chickenshit", "prick",
                                   "pricks", "riffraff", "swallow", "trap"}));
  // The ordinary ones still explain their forms.
  EXPECT_EQ(found.lemmas, (std::set<std::string>{"abuse", "abused", "bitch", "bitches",
                                                 "chickenshit", "prick", "pricks", "riffraff"}));
  const auto definitions = worddb::define_words(
      *net_, words, found.words, found.lemmas,
      [](const worddb::WordEntry& e) { return e.difficulty <= 55; });
  EXPECT_EQ(definitions.at("trapped").base, "trap");
  EXPECT_EQ(definitions.count("pricks"), 0u);
}

TEST(SenseKinds, SaySlursObscenitiesSexAndProperNames) {
  struct Case {
    worddb::Synset synset;
    const char* lemma;
    worddb::SenseKind kind;
  };
  using worddb::SenseKind;
  const Case cases[] = {
      {{{"boy"}, "a youthful male person", {"ethnic_slur"}, false}, "boy", SenseKind::offensive},
      {{{"suit"}, "a businessman", {"slang"}, false}, "suit", SenseKind::common},
      {{{"gook"}, "(slang) a disparaging term for an Asian person", {}, false}, "gook",
       SenseKind::offensive},
      {{{"slit"}, "obscene terms for female genitals", {}, false}, "slit", SenseKind::offensive},
      {{{"colored"}, "a term for Blacks that is now considered offensive", {}, false}, "colored",
       SenseKind::offensive},
      {{{"euphemism"}, "an expression substituted for one that is considered offensive", {}, false},
       "euphemism", SenseKind::common},
      {{{"jazz"}, "have sexual intercourse with", {}, false}, "jazz", SenseKind::sexual},
      // matched at the start of a word: "congenital" says nothing of the genitals
      {{{"defect"}, "a congenital defect", {}, false}, "defect", SenseKind::common},
      {{{"Ewe"}, "a member of a people", {}, false}, "ewe", SenseKind::proper_name},
      {{{"Ford"}, "film maker", {}, true}, "ford", SenseKind::proper_name},
      {{{"Moon", "moon"}, "the natural satellite of the Earth", {}, true}, "moon",
       SenseKind::common},
      {{{"ewe"}, "female sheep", {}, false}, "ewe", SenseKind::common},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.synset.gloss);
    EXPECT_EQ(worddb::sense_kind(c.synset, c.lemma), c.kind);
  }
}

TEST(CleanGloss, KeepsTheDefinitionAlone) {
  struct Case {
    const char* gloss;
    const char* definition;
  };
  const Case cases[] = {
      {"a lump of rock", "a lump of rock"},
      {"a hard mineral; \"a stone wall\"; \"stones fell\"", "a hard mineral"},
      // no space after the semicolon, or no semicolon at all
      {"sharp and bitter;\"the acrid smell\"", "sharp and bitter"},
      {"hold back, \"I held my breath\"", "hold back"},
      {"set right: \"he fixed it\"", "set right"},
      // an example inside a parenthesis takes the parenthesis; "as in" goes with its example
      {"great progress (especially in the phrase \"make strides\"); \"they made strides\"",
       "great progress"},
      {"a reward as in \"carrot and stick\"", "a reward"},
      {"a workplace; as in the expression \"on the job\";", "a workplace"},
      {"  a  small\tboat  ", "a small boat"},
      {"\"only an example\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gloss);
    EXPECT_EQ(worddb::clean_gloss(c.gloss), c.definition);
  }
}

TEST(ShortMeaning, KeepsOneLineThePanelCanShow) {
  struct Case {
    std::vector<std::string> senses;
    std::string meaning;
  };
  const std::string long_sense(150, 'x');
  const std::string words_sense =
      "any of numerous small rodents typically resembling diminutive rats having pointed snouts "
      "and small ears on elongated bodies with slender usually hairless tails";
  const Case cases[] = {
      {{}, ""},
      {{"a lump of rock"}, "a lump of rock"},
      {{"a lump of rock", "a gem"}, "a lump of rock; a gem"},
      // the second sense only when both fit
      {{"a lump of rock", long_sense}, "a lump of rock"},
      // a long first sense is cut after a whole phrase
      {{words_sense},
       "any of numerous small rodents typically resembling diminutive rats having pointed snouts "
       "and small ears\u2026"},
      // one long word is cut where it must
      {{long_sense}, std::string(117, 'x') + "\u2026"},
      // at the last part of the sense that fits
      {{"a piece of furniture with a flat top and legs; a table of a particular shape used for "
        "games played in smoky halls by groups of friends late at night"},
       "a piece of furniture with a flat top and legs\u2026"},
      // never inside a parenthesis, nor after a little word such as "the" or "of"
      {{"a long narrow strip of land that extends far out into the water of the sea (as a "
        "peninsula or a cape or a spit of sand or a bar of shingle that ships must steer around)"},
       "a long narrow strip of land that extends far out into the water of the sea\u2026"},
      {{"the edge of the roof of the house of the man of the village of the valley of the river "
        "of the kingdom of the north of the world"},
       "the edge of the roof of the house of the man of the village of the valley of the river "
       "of the kingdom of the north\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    const std::string meaning = worddb::short_meaning(c.senses);
    EXPECT_EQ(meaning, c.meaning);
    EXPECT_LE(meaning.size(), worddb::kMeaningLimit);
  }
}

}  // namespace
