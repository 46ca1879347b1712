// The guesses beside the exact look-up: similarity for single words alone
// ("somiglianze per parola") and the stems of inflected forms ("usa
// radici"), each guess marked at every occurrence and counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/guesses.h"
#include "engine/stems.h"
#include "engine/translator.h"
#include "table_stemmer.h"
#include "vocab/store.h"

using quenlor::engine::TranslationOptions;
using quenlor::engine::Translator;
namespace engine = quenlor::engine;

namespace {

struct Translated {
    std::string line;
    engine::Guesses guesses;
};

Translated translate(Translator& t, const std::string& text) {
    const auto n = t.normalise(text);
    const auto r = t.translate(n.line, n.original);
    return {r.line, r.guesses};
}

}  // namespace

TEST(Guesses, GuessableWordIsOneWordWithALetterAndNoDigit) {
    const struct {
        const char* key;
        bool guessable;
    } cases[] = {
        {"gatto", true}, {"citt\xE0", true}, {"\xDF", true},  {"l'", true},
        {"e", true},     {"tu non", false},  {"250", false},  {"1a", false},
        {"h2o", false},  {",", false},       {".", false},    {"\xB9", false},
        {"", false},     {"--", false},      {"\xAB", false}, {"a ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::guessableWord(c.key), c.guessable) << c.key;
}

// With a limit of 2, "tu non" lies within reach of "tuono", "e il" of
// "il", "250" of "2500" and "; casa" of "casa": plain similarity replaces them (and
// so loses words); by words it leaves every run, number and sign as it is,
// and marks each guess where it occurs.
TEST(Guesses, SimilarityByWordsReplacesSingleWordsAlone) {
    const quenlor::vocab::Store table(
        std::vector<std::string>{"1=one", "10=ten", "2500=two thousand five hundred", "casa=house",
                                 "e=and", "gatto=cat", "il=the", "non=not", "tuono=thunder"});
    const struct {
        const char* text;
        const char* plain;  // "applica somiglianze" alone
        const char* words;  // with "somiglianze per parola"
        long guesses;       // by words
    } cases[] = {
        {"tu non", "Thunder \xB9", "Tu not", 0},
        {"il gato e il gato", "The cat \xB9 the \xB9 cat", "The cat \xB9 and the cat \xB9", 2},
        {"prezzo 250 euro", "Prezzo two thousand five hundred \xB9 euro", "Prezzo 250 euro", 0},
        {"gato; casa", "Cat \xB9 house \xB9", "Cat \xB9; house", 1},
    };
    TranslationOptions o;
    o.filter = false;  // the signs stay words of the line
    o.similarity = true;
    o.similarityLimit = 2;
    Translator plain(table, o);
    o.similarWords = true;
    Translator words(table, o);
    for (const auto& c : cases) {
        EXPECT_EQ(translate(plain, c.text).line, c.plain) << c.text;
        const Translated t = translate(words, c.text);
        EXPECT_EQ(t.line, c.words) << c.text;
        EXPECT_EQ(t.guesses.similarity, c.guesses) << c.text;
        EXPECT_EQ(t.guesses.stems, 0) << c.text;
    }
}

TEST(Guesses, SimilarityByWordsKeepsEveryWordOfTheInput) {
    // Each word of the input is a word of the output, translated or not:
    // single-word guesses replace one word by one translation.
    const quenlor::vocab::Store table(std::vector<std::string>{
        "a=to", "che=that", "di=of", "e=and", "il=the", "la=the", "non=not", "tuono=thunder"});
    TranslationOptions o;
    o.similarity = true;
    o.similarityLimit = 2;
    o.similarWords = true;
    Translator t(table, o);
    for (const char* text : {"tu non sai che e il tuo", "la vita e di chi non ha", "io e te"}) {
        const auto n = t.normalise(text);
        const auto r = t.translate(n.line, n.original);
        auto words = [](const std::string& s) {
            long n = 0;
            for (size_t at = 0; at < s.size(); ++at)
                n += s[at] != ' ' && s[at] != '\xB9' && (at == 0 || s[at - 1] == ' ');
            return n;
        };
        EXPECT_EQ(words(r.working), words(n.line)) << text << " -> " << r.working;
    }
}

// The first stem, in the dictionary's order, that the vocabulary holds
// gives the translation; a word the vocabulary holds, a run of words, a
// number and a sign are never stemmed.
TEST(Guesses, StemsTranslateInflectedForms) {
    const quenlor::vocab::Store table(
        std::vector<std::string>{"gatti neri=black cats", "gatto(sm)=cat", "i=the", "mangiare=eat",
                                 "nero=black", "pesce=fish"});
    quenlor_test::TableStemmer stemmer({{"gatti", {"gattino", "gatto"}},
                                        {"mangiava", {"mangiare"}},
                                        {"pesci", {"pesce"}},
                                        {"mangiavano", {"mangiucchiare"}}});
    const struct {
        const char* text;
        const char* line;
        long stems;
    } cases[] = {
        {"i gatti mangiava gatti", "The cat \xB9 eat \xB9 cat \xB9", 3},
        {"i gatti neri", "The black cats", 0},
        {"mangiavano pesci", "Mangiavano fish \xB9", 1},
        {"i 2 gatti", "The 2 cat \xB9", 1},
    };
    TranslationOptions o;
    o.stems = true;
    Translator t(table, o);
    t.setStemmer(&stemmer);
    for (const auto& c : cases) {
        const Translated r = translate(t, c.text);
        EXPECT_EQ(r.line, c.line) << c.text;
        EXPECT_EQ(r.guesses.stems, c.stems) << c.text;
    }
    for (const char* never : {"i", "2", "gatti neri", "gatti mangiava"})
        EXPECT_EQ(stemmer.asked.count(never), 0u) << never;

    // Without the switch, or without a stemmer, nothing changes.
    o.stems = false;
    t.setOptions(o);
    EXPECT_EQ(translate(t, "i gatti").line, "The gatti");
    o.stems = true;
    t.setOptions(o);
    t.setStemmer(nullptr);
    EXPECT_EQ(translate(t, "i gatti").line, "The gatti");
}

// A stem the vocabulary holds wins over a similar spelling; a word without
// one is still guessed by similarity.
TEST(Guesses, StemsComeBeforeSimilarity) {
    const quenlor::vocab::Store table(
        std::vector<std::string>{"aaa=a", "bbb=b", "ccc=c", "gatta=she-cat", "gatto=cat", "zzz=z"});
    quenlor_test::TableStemmer stemmer({{"gatti", {"aaa"}}, {"gatt", {}}});
    TranslationOptions o;
    o.stems = o.similarity = o.similarWords = true;
    o.similarityLimit = 1;
    Translator t(table, o);
    t.setStemmer(&stemmer);
    const Translated r = translate(t, "gatti gatt");
    EXPECT_EQ(r.line, "A \xB9 she-cat \xB9");
    EXPECT_EQ(r.guesses.stems, 1);
    EXPECT_EQ(r.guesses.similarity, 1);
}

// A Hunspell dictionary in UTF-8 of its own: its stems come back in
// Windows-1252, lower case, in its order; a stem with a character that
// Windows-1252 lacks ("gat\u0142") is left out.
TEST(Guesses, HunspellStemmerConvertsAtTheDictionaryEdge) {
    std::string problem;
    auto stemmer =
        engine::HunspellStemmer::open(std::string(QUENLOR_TEST_DATA) + "/radici", problem);
    ASSERT_TRUE(stemmer) << problem;
    const struct {
        const char* word;
        std::vector<std::string> stems;
    } cases[] = {
        {"gati", {"gato"}},
        {"mangiava", {"mangiare"}},
        {"citt\xE0ne", {"citt\xE0"}},
        {"gato", {}},
        {"nulla", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(stemmer->stems(c.word), c.stems) << c.word;
}

TEST(Guesses, AMissingDictionaryIsNamed) {
    std::string problem;
    const std::string path = std::string(QUENLOR_TEST_DATA) + "/assente";
    EXPECT_FALSE(engine::HunspellStemmer::open(path, problem));
    EXPECT_NE(problem.find(path + ".aff"), std::string::npos) << problem;
    EXPECT_EQ(engine::stemsDictionaryProblem(std::string(QUENLOR_TEST_DATA) + "/radici"), "");
    // A folder in place of the file.
    EXPECT_NE(engine::stemsDictionaryProblem(std::string(QUENLOR_TEST_DATA) + "/."), "");
}
