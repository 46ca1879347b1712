// The cuts and substitutions of the fragment analysis, and the line rule of
// the panel's texts.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "analysis/fragment_cuts.h"
#include "analysis/repeated_replace.h"
#include "pronunciation/bulk_edit.h"
#include "text/replace.h"

using quenlor::analysis::applySubstitution;
using quenlor::analysis::CutOptions;
using quenlor::analysis::cutText;
using quenlor::analysis::linesOfText;
using quenlor::analysis::Substitution;

TEST(FragmentCuts, CutsInTheirOrder) {
    struct Case {
        bool comma, semicolon, period, colon;
        const char* mark;
        std::string text, expected;
    };
    const Case cases[] = {
        {true, true, true, true, "", "Io vado, tu resti. Bene: va",
         "Io vado\r\n tu resti\r\n Bene  va"},
        {true, true, true, true, "", "a;b,c.d", "a\r\nb\r\nc\r\nd"},
        {false, false, false, false, "||", "a||b,c", "a\r\nb,c"},
        {false, false, false, false, "", "a,b", "a,b"},
        // The mark is cut last: after ":" became a blank, and after the
        // commas were gone.
        {false, false, false, true, " ", "a:b", "a\r\nb"},
        {true, false, false, false, ",", "a,b", "a\r\nb"},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        cutText(t, CutOptions{c.comma, c.semicolon, c.period, c.colon, c.mark});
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

namespace {

// The repetition as the loop states it, stopped where the text passes
// `maxLength`.
std::optional<std::string> repeatedLiterally(std::string t, const std::string& from,
                                             const std::string& to, size_t maxLength) {
    size_t found = t.find(from);
    while (found != std::string::npos) {
        t = quenlor::text::replaceAll(t, from, to);
        if (t.size() > maxLength) return std::nullopt;
        found = t.find(from, found + 1);
    }
    return t;
}

}  // namespace

TEST(FragmentCuts, RepetitionGivesWhatTheLoopGives) {
    using quenlor::analysis::Repetition;
    std::mt19937 random(16);
    auto word = [&](size_t min, size_t max, const char* letters) {
        std::string w(std::uniform_int_distribution<size_t>(min, max)(random), 'a');
        for (char& c : w) c = letters[random() % std::char_traits<char>::length(letters)];
        return w;
    };
    int done = 0, tooLong = 0;
    for (int i = 0; i < 200000; ++i) {
        const char* letters = i % 4 ? "ab" : "abc";
        const std::string text = word(0, 24, letters), from = word(1, 3, letters),
                          to = word(0, 5, letters);
        if (to.find(from) != std::string::npos) continue;
        const size_t first = quenlor::text::replaceAll(text, from, to).size();
        const auto expected = repeatedLiterally(
            text, from, to, quenlor::analysis::kRepeatGrowth * std::max(text.size(), first));
        std::string got = text;
        const Repetition r = quenlor::analysis::replaceRepeatedly(got, from, to);
        const std::string what = text + " " + from + "=" + to;
        if (r == Repetition::Done) {
            ASSERT_TRUE(expected) << what;
            ASSERT_EQ(got, *expected) << what;
            ++done;
        } else {
            ASSERT_EQ(got, text) << what;
            if (r == Repetition::TooLong) {
                ASSERT_FALSE(expected) << what;
                ++tooLong;
            }
        }
    }
    EXPECT_GT(done, 100000);
    EXPECT_GT(tooLong, 100);
}

TEST(FragmentCuts, EndlessSubstitutionsAreStoppedAndLongOnesEnd) {
    struct Case {
        const char* what;
        std::string text, from, to;
        std::optional<std::string> expected;  // nullopt: stopped, the text unchanged
    };
    const std::string as(200000, 'a');
    const Case cases[] = {
        {"grows 1.6 times a round", "bbbbbbbaaaaaaa", "ba", "aabb", std::nullopt},
        {"a quadratic number of replacements", std::string(100000, 'b') + as, "ba", "ab",
         std::nullopt},
        // One replacement a round, a round for each letter passed.
        {"one letter through the text", std::string("b").append(as), "ba", "ab", as + "b"},
        {"one that grows on its way", std::string("b").append(100000, 'a'), "ba", "aab",
         std::string(200000, 'a') + "b"},
        {"one that shrinks on its way", std::string(100000, 'a') + "b", "ab", "b",
         std::string(99999, 'a') + "b"},  // found again only before the last find
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(applySubstitution(t, Substitution{c.from, c.to}), c.expected.has_value())
            << c.what;
        EXPECT_TRUE(t == c.expected.value_or(c.text)) << c.what;
    }

    // The pairs after a stopped one are not applied; the text is as before it.
    const std::vector<Substitution> pairs = {{"x", "y"}, {"ba", "aabb"}, {"q", "r"}};
    std::string t = "x bbbbbbbaaaaaaa q";
    EXPECT_EQ(quenlor::analysis::applySubstitutions(t, pairs), &pairs[1]);
    EXPECT_EQ(t, "y bbbbbbbaaaaaaa q");
    EXPECT_EQ(quenlor::analysis::endlessSubstitution(pairs[1]).rfind(
                  "Attenzione!!... la sostituzione >ba=aabb< di ImpostaSost.txt non finisce", 0),
              0u);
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
