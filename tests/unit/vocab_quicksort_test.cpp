#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "text/cp1252.h"
#include "vocab/entry.h"
#include "vocab/quicksort.h"

using quenlor::text::entryLess;
using quenlor::vocab::Store;

namespace {

std::vector<std::string> sortedCopy(std::vector<std::string> v, int lo, int hi) {
    std::sort(v.begin() + lo, v.begin() + hi + 1, entryLess);
    return v;
}

// Slots 0 .. n (slot 0 empty) through a store, sorted in lo..hi.
void quicksort(std::vector<std::string>& slots, int32_t lo, int32_t hi, std::mt19937& rng) {
    Store store(std::span<const std::string>(slots).subspan(slots.empty() ? 0 : 1));
    store.quicksort(lo, hi, rng);
    EXPECT_TRUE(store.inSlotOrder());
    for (int32_t i = 1; i < static_cast<int32_t>(slots.size()); ++i) slots[size_t(i)] = store[i];
}

}  // namespace

TEST(Quicksort, SmallTables) {
    std::mt19937 rng(7);
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> out;
    } cases[] = {
        {{""}, {""}},                                      // slot 0 only: TotVoc 0
        {{"", "b=2"}, {"", "b=2"}},                        // TotVoc 1
        {{"", "b=2", "a=1", ""}, {"", "", "a=1", "b=2"}},  // an empty slot sorts first
        {{"", "abaco=x", "Zebra=y"}, {"", "Zebra=y", "abaco=x"}},
        {{"",
          "\xE8"
          "bano=x",
          "zucca=y"},
         {"", "zucca=y",
          "\xE8"
          "bano=x"}},
        {{"", "casa=x", "casa(sm)=y", "casa x=z", "casa1=w"},
         {"", "casa x=z", "casa(sm)=y", "casa1=w", "casa=x"}},
    };
    for (auto& c : cases) {
        auto v = c.in;
        quicksort(v, 1, static_cast<int32_t>(v.size()) - 1, rng);
        EXPECT_EQ(v, c.out);
    }
}

TEST(Quicksort, SortsOnlyTheGivenRangeAndIgnoresEmptyOrBadRanges) {
    std::mt19937 rng(1);
    std::vector<std::string> v = {"", "z", "y", "x", "w", "v"};
    quicksort(v, 2, 4, rng);
    EXPECT_EQ(v, (std::vector<std::string>{"", "z", "w", "x", "y", "v"}));
    auto before = v;
    quicksort(v, 3, 3, rng);
    quicksort(v, 4, 2, rng);
    EXPECT_EQ(v, before);
    quicksort(v, 0, 100, rng);  // clamped to the table
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end(), entryLess));
}

TEST(Quicksort, AgreesWithStdSortOnShapesThatHurtQuicksorts) {
    std::mt19937 gen(42), rng(3);
    std::uniform_int_distribution<int> ch(0, 255), len(0, 6);
    auto randomEntry = [&] {
        std::string s;
        for (int i = len(gen); i > 0; --i) s += static_cast<char>(ch(gen));
        return s;
    };
    const int n = 20000;
    std::vector<std::vector<std::string>> shapes;
    std::vector<std::string> shuffled(n + 1);
    for (int i = 1; i <= n; ++i) shuffled[i] = randomEntry();
    shapes.push_back(shuffled);
    shapes.push_back(sortedCopy(shuffled, 1, n));
    auto reversed = sortedCopy(shuffled, 1, n);
    std::reverse(reversed.begin() + 1, reversed.end());
    shapes.push_back(reversed);
    shapes.push_back(std::vector<std::string>(n + 1));  // all slots empty
    auto manyEmpty = shuffled;
    for (int i = 1; i <= n; ++i)
        if (i % 5 != 0) manyEmpty[i].clear();
    shapes.push_back(manyEmpty);
    std::vector<std::string> twoValues(n + 1);
    for (int i = 1; i <= n; ++i) twoValues[i] = (i % 3) ? "a=1" : "b=2";
    shapes.push_back(twoValues);
    auto appended = sortedCopy(shuffled, 1, n);
    for (int i = n - 100; i <= n; ++i) appended[i] = randomEntry();
    shapes.push_back(appended);

    for (auto& v : shapes) {
        auto want = sortedCopy(v, 1, n);
        quicksort(v, 1, n, rng);
        EXPECT_EQ(v, want);
    }
}

TEST(Quicksort, MillionEqualSlotsNeitherOverflowsTheStackNorTakesQuadraticTime) {
    // Deleted entries leave long runs of empty slots; this must finish at once.
    std::mt19937 rng(5);
    std::vector<std::string> v(1000001);
    v[500000] = "casa=house";
    quicksort(v, 1, 1000000, rng);
    EXPECT_EQ(v[1000000], "casa=house");
    EXPECT_TRUE(v[1].empty());
}

TEST(EntrySides, SplitAndSwap) {
    using quenlor::vocab::splitEntry;
    using quenlor::vocab::swapSides;
    auto s = splitEntry("alfa=beta=gamma");
    EXPECT_EQ(s.lemma, "alfa");
    EXPECT_EQ(s.translation, "beta=gamma");
    auto none = splitEntry("solo");
    EXPECT_EQ(none.lemma, "solo");
    EXPECT_EQ(none.translation, "");
    EXPECT_FALSE(none.hasEquals);

    struct Case {
        std::string in, once, twice;
    } cases[] = {
        {"casa=house", "house=casa", "casa=house"},
        {"alfa=beta=gamma", "beta=gamma=alfa", "gamma=alfa=beta"},
        {"solo", "solo", "solo"},
        {"", "", ""},
        {"=x", "x=", "=x"},
        {" a = b ", " b = a ", " a = b "},
    };
    auto swapped = [](const std::string& e) {
        std::string out;
        swapSides(e, out);
        return out.empty() ? e : out;  // left empty: the entry stays
    };
    for (auto& c : cases) {
        EXPECT_EQ(swapped(c.in), c.once);
        EXPECT_EQ(swapped(swapped(c.in)), c.twice);
    }
}
