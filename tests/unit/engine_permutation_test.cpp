// Orderings of a run's words: the generator permuta and the limit on permuting.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/permutation.h"

namespace E = quenlor::engine;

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
