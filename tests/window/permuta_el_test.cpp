// Orderings of a run's words on the window: permutaEl.
#include <gtest/gtest.h>

#include <sstream>

#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"

using quenlor::script::HeadlessPlatform;
using quenlor::shell::Quenlor;

class PermutaEl : public ::testing::Test {
protected:
    void fill(std::initializer_list<const char*> entries) {
        quenlor::shell::Quenlor::Testing::Vocaboli(q).assign(
            std::vector<std::string>(entries.begin(), entries.end()));
    }
    void run(const std::string& text3, const std::string& key) {
        q.c("Text3").setText(text3);
        quenlor::shell::Quenlor::Testing::look(q).ParolaRic = key;
        quenlor::shell::Quenlor::Testing::look(q).LemmaCorr.clear();
        quenlor::shell::Quenlor::Testing::look(q).TradCorr.clear();
        quenlor::shell::Quenlor::Testing::perm(q).marcaPerm.clear();
        q.permutaEl();
    }
    std::ostringstream out;
    HeadlessPlatform platform{out};
    Quenlor q{platform};
};

TEST_F(PermutaEl, AReorderingThatIsAnEntryIsFoundAndMarked) {
    fill({"bianca=white", "casa bianca=white house", "casa=house"});
    run("2", "bianca casa");
    EXPECT_EQ(q.lookup().LemmaCorr, "casa bianca");
    EXPECT_EQ(q.lookup().TradCorr, "white house");
    EXPECT_EQ(q.permutation().marcaPerm, "\xB2 ");
    EXPECT_EQ(q.lookup().ParolaRic, "casa bianca");  // the last ordering tried
    EXPECT_EQ(q.permutation().parolePerm[1], "bianca ");
    EXPECT_EQ(q.permutation().permVoc, "");

    // The limit in Text3: a run longer than it, or no number, is not permuted.
    run("2", "bianca casa x");
    EXPECT_EQ(q.lookup().LemmaCorr, "");
    EXPECT_EQ(q.lookup().ParolaRic, "bianca casa x");
    run("", "bianca casa");
    EXPECT_EQ(q.lookup().LemmaCorr, "");
    EXPECT_EQ(q.permutation().marcaPerm, "");
    // One word is never a success, the run in its own order neither.
    run("5", "casa");
    EXPECT_EQ(q.lookup().LemmaCorr, "");
    run("5", "casa bianca");
    EXPECT_EQ(q.lookup().LemmaCorr, "");
}

TEST_F(PermutaEl, TheLastOrderingFoundWins) {
    fill({"b a c=first", "c a b=second", "x=y"});
    run("3", "a b c");
    EXPECT_EQ(q.lookup().LemmaCorr, "c a b");  // index "312" comes after "213"
    EXPECT_EQ(q.lookup().TradCorr, "second");
    EXPECT_EQ(q.lookup().ParolaRic, "c b a");
}

TEST_F(PermutaEl, ANotatedLemmaIsNotAnExactFind) {
    // ‘casa bianca’ finds ‘casa bianca(sf)’ through ScegliNotato; its lemma is
    // not the ordering itself, so it is no success.
    fill({"casa bianca(sf)=white house", "casa=house"});
    run("2", "bianca casa");
    EXPECT_EQ(q.lookup().LemmaCorr, "");
    EXPECT_EQ(q.lookup().IndVoc, 1);  // the search itself did find it
}
