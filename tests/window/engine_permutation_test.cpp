// Orderings of a run's words: the generator permuta and permutaEl on the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/permutation.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"

namespace E = quenlor::engine;
using quenlor::script::HeadlessPlatform;
using quenlor::shell::Quenlor;

namespace {

std::vector<std::string> orderings(std::string index) {
    std::vector<std::string> out;
    E::permuta("", index, [&](const std::string& o) { out.push_back(o); });
    return out;
}

}  // namespace

TEST(EnginePermutation, PermutaYieldsEveryOrderingInLexicographicOrder) {
    EXPECT_EQ(orderings("123"),
              (std::vector<std::string>{"123", "132", "213", "231", "312", "321"}));
    EXPECT_EQ(orderings("1"), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(orderings("").empty());
    for (int n = 2; n <= 8; ++n) {
        std::string index;
        for (int i = 1; i <= n; ++i) index += char('0' + i);
        std::vector<std::string> expected;
        std::string p = index;
        do expected.push_back(p);
        while (std::next_permutation(p.begin(), p.end()));
        EXPECT_EQ(orderings(index), expected) << n;
    }
    // A character equal to the first one is not swapped in: "112" gives each
    // distinct ordering once.
    EXPECT_EQ(orderings("112"), (std::vector<std::string>{"112", "121", "211"}));
    // The caller's resto keeps the swaps made at its own level.
    std::string resto = "123";
    E::permuta("", resto, [](const std::string&) {});
    EXPECT_EQ(resto, "312");
}

TEST(EnginePermutation, WordsAreCutAfterEachBlank) {
    std::array<std::string, 11> slots;
    slots[5] = "stale";
    EXPECT_EQ(E::cutRunWords("  bianca casa  ", slots), 2u);
    EXPECT_EQ(slots[1], "bianca ");
    EXPECT_EQ(slots[2], "casa ");
    EXPECT_EQ(slots[5], "");
    EXPECT_EQ(E::cutRunWords("a  b", slots), 3u);  // a doubled blank is a word of its own
    EXPECT_EQ(slots[2], " ");
    EXPECT_EQ(E::cutRunWords("", slots), 1u);
    EXPECT_EQ(E::cutRunWords("1 2 3 4 5 6 7 8 9 10 11 12", slots), 12u);
    EXPECT_EQ(slots[10], "10 ");  // at most ten kept

    struct Case {
        size_t words;
        double limit;
        bool permuted;
    };
    for (const Case& c : std::vector<Case>{{2, 2, true},
                                           {3, 2, false},
                                           {3, 2.5, false},
                                           {2, 0, false},
                                           {1, 5, true},
                                           {8, 8, true},
                                           {9, 9, true},
                                           {10, 12, false}})
        EXPECT_EQ(E::permutable(c.words, c.limit), c.permuted) << c.words << " " << c.limit;
}

class PermutaEl : public ::testing::Test {
protected:
    void fill(std::initializer_list<const char*> entries) {
        q.Vocaboli.assign(std::vector<std::string>(entries.begin(), entries.end()));
    }
    void run(const std::string& text3, const std::string& key) {
        q.c("Text3").setText(text3);
        q.look.ParolaRic = key;
        q.look.LemmaCorr.clear();
        q.look.TradCorr.clear();
        q.perm.marcaPerm.clear();
        q.permutaEl();
    }
    std::ostringstream out;
    HeadlessPlatform platform{out};
    Quenlor q{platform};
};

TEST_F(PermutaEl, AReorderingThatIsAnEntryIsFoundAndMarked) {
    fill({"bianca=white", "casa bianca=white house", "casa=house"});
    run("2", "bianca casa");
    EXPECT_EQ(q.look.LemmaCorr, "casa bianca");
    EXPECT_EQ(q.look.TradCorr, "white house");
    EXPECT_EQ(q.perm.marcaPerm, "\xB2 ");
    EXPECT_EQ(q.look.ParolaRic, "casa bianca");  // the last ordering tried
    EXPECT_EQ(q.perm.parolePerm[1], "bianca ");
    EXPECT_EQ(q.perm.permVoc, "");

    // The limit in Text3: a run longer than it, or no number, is not permuted.
    run("2", "bianca casa x");
    EXPECT_EQ(q.look.LemmaCorr, "");
    EXPECT_EQ(q.look.ParolaRic, "bianca casa x");
    run("", "bianca casa");
    EXPECT_EQ(q.look.LemmaCorr, "");
    EXPECT_EQ(q.perm.marcaPerm, "");
    // One word is never a success, the run in its own order neither.
    run("5", "casa");
    EXPECT_EQ(q.look.LemmaCorr, "");
    run("5", "casa bianca");
    EXPECT_EQ(q.look.LemmaCorr, "");
}

TEST_F(PermutaEl, TheLastOrderingFoundWins) {
    fill({"b a c=first", "c a b=second", "x=y"});
    run("3", "a b c");
    EXPECT_EQ(q.look.LemmaCorr, "c a b");  // index "312" comes after "213"
    EXPECT_EQ(q.look.TradCorr, "second");
    EXPECT_EQ(q.look.ParolaRic, "c b a");
}

TEST_F(PermutaEl, ANotatedLemmaIsNotAnExactFind) {
    // ‘casa bianca’ finds ‘casa bianca(sf)’ through ScegliNotato; its lemma is
    // not the ordering itself, so it is no success.
    fill({"casa bianca(sf)=white house", "casa=house"});
    run("2", "bianca casa");
    EXPECT_EQ(q.look.LemmaCorr, "");
    EXPECT_EQ(q.look.IndVoc, 1);  // the search itself did find it
}
