// The cuts and substitutions of the fragment analysis, and the line rule of
// the panel's texts.
#include <gtest/gtest.h>

#include "analysis/fragment_cuts.h"
#include "pronunciation/bulk_edit.h"

using quenlor::analysis::applySubstitution;
using quenlor::analysis::CutOptions;
using quenlor::analysis::cutText;
using quenlor::analysis::linesOfText;
using quenlor::analysis::Substitution;

TEST(FragmentCuts, CutsInTheirOrder) {
    struct Case {
        CutOptions options;
        std::string text, expected;
    };
    const CutOptions defaults{true, true, true, true, ""};
    const Case cases[] = {
        {defaults, "Io vado, tu resti. Bene: va", "Io vado\r\n tu resti\r\n Bene  va"},
        {defaults, "a;b,c.d", "a\r\nb\r\nc\r\nd"},
        {{false, false, false, false, "||"}, "a||b,c", "a\r\nb,c"},
        {{false, false, false, false, ""}, "a,b", "a,b"},
        // The mark is cut last: after ":" became a blank, and after the
        // commas were gone.
        {{false, false, false, true, " "}, "a:b", "a\r\nb"},
        {{true, false, false, false, ","}, "a,b", "a\r\nb"},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        cutText(t, c.options);
        EXPECT_EQ(t, c.expected) << c.text;
    }
}

TEST(FragmentCuts, SubstitutionsEnd) {
    struct Case {
        std::string text, from, to, expected;
    };
    const Case cases[] = {
        {"casa casa", "casa", "home", "home home"},
        {"abc", "", "x", "abc"},     // empty old text
        {"ab", "ab", "aab", "aab"},  // new holds old: one pass
        {"ab ab", "ab", "xaby", "xaby xaby"},
        {"a", "a", "aa", "aa"},
        {"abb", "ab", "ca", "cca"},  // found again after the last find
        {"aab", "ab", "b", "ab"},    // found again only before it
        {"aaaa", "aa", "a", "aa"},
        {"x=y", "=", "==", "x==y"},
        {"nothing", "zz", "y", "nothing"},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        applySubstitution(t, Substitution{c.from, c.to});
        EXPECT_EQ(t, c.expected) << c.text << " " << c.from << "=" << c.to;
    }
}

TEST(FragmentCuts, LinesAsTheScratchFileGaveThem) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\r\n", {"a", ""}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b", ""}},
        {"a\rb", {"a", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOfText(c.text), c.lines) << c.text;
}

TEST(PanelAreas, CompactionAndSplit) {
    int kept = -1;
    EXPECT_EQ(quenlor::pronunciation::compactText(" a \r\n\r\nb", kept), "a\r\nb\r\n");
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(quenlor::pronunciation::compactText("  \r\n", kept), "");
    EXPECT_EQ(kept, 0);

    std::string first = "old", second = "t\r\n", unpaired = "x";
    quenlor::pronunciation::splitAlternating("p\r\nq\r\nr\r\ns\r\n", first, second, unpaired);
    EXPECT_EQ(first, "p\r\nr\r\n");
    EXPECT_EQ(second, "t\r\nq\r\ns\r\n");
    EXPECT_EQ(unpaired, "");
    second.clear();
    quenlor::pronunciation::splitAlternating("p\r\nq\r\nr", first, second, unpaired);
    EXPECT_EQ(first, "p\r\nr\r\n");
    EXPECT_EQ(second, "q\r\n");
    EXPECT_EQ(unpaired, "r");
}
