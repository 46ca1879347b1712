// The translator as a program uses it: one object over many lines gives each
// line what a fresh one gives it, and the CLI's counting reads its working line.
#include <gtest/gtest.h>

#include <random>

#include "engine/translator.h"
#include "table_stemmer.h"
#include "vocab/store.h"

using quenlor::engine::TranslationOptions;
using quenlor::engine::Translator;

TEST(Translator, KeepsNothingFromLineToLineButWhatItMayKeep) {
    const std::vector<std::string> entries = {
        "cane=dog", "cas=hut", "casa=house", "casale=farm", "cassa=box", "cosa=thing", "gatto=cat",
        "il=the",   "la=the",  "nave=ship",  "pane=bread",  "rosa=rose", "rossa=red",  "vela=sail"};
    const quenlor::vocab::Store table(entries);
    const std::vector<std::string> words = {"casa", "cassa", "caza", "gato", "la",
                                            "il",   "nave",  "nava", "rosa", "rosso",
                                            "pane", "pani",  "cosa", "x"};
    std::mt19937 rng(3);
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        std::string l;
        for (int w = 0, n = 1 + int(rng() % 8); w < n; ++w)
            l += (w ? " " : "") + words[rng() % words.size()];
        lines.push_back(l);
    }
    // With the guesses too: similarity by words, stems (alone and with it).
    quenlor_test::TableStemmer stemmer(
        {{"pani", {"pan", "pane"}}, {"rosso", {"rossa"}}, {"nava", {"nave"}}});
    for (int mode = 0; mode < 5; ++mode) {
        const double limit = mode == 1 ? 2.0 : 1.0;
        TranslationOptions o;
        o.similarity = mode != 3;
        o.similarityLimit = limit;
        o.permutations = mode == 1;
        o.similarWords = mode >= 2;
        o.stems = mode >= 3;
        Translator kept(table, o);
        kept.setStemmer(&stemmer);
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& l : lines) {
                Translator fresh(table, o);
                fresh.setStemmer(&stemmer);
                const auto a = kept.translate(l), b = fresh.translate(l);
                ASSERT_EQ(a.line, b.line) << "mode " << mode << ": " << l;
                ASSERT_EQ(a.working, b.working) << l;
                ASSERT_EQ(a.guesses.similarity, b.guesses.similarity) << l;
                ASSERT_EQ(a.guesses.stems, b.guesses.stems) << l;
            }
    }
}
