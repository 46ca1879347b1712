#include "vocab/word_search.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "vocab/store.h"

using quenlor::vocab::alikeEntries;
using quenlor::vocab::entryOfWord;
using quenlor::vocab::grammarEntries;
using quenlor::vocab::spelledAlike;
using quenlor::vocab::synonymSearch;
using Lines = std::vector<std::string>;

namespace {

Lines table(Lines entries) {
    entries.insert(entries.begin(), "");
    return entries;
}

int32_t count(const Lines& t) {
    return static_cast<int32_t>(t.size()) - 1;
}

// The table's slots 1 .. count as the algorithms read them.
quenlor::vocab::Store store(const Lines& t) {
    return quenlor::vocab::Store(std::span<const std::string>(t).subspan(1));
}

TEST(WordSearch, GrammarEntriesNeedBothParenthesesAnywhere) {
    const Lines t =
        table({"casa(sf)=house", "nota=note (mus)", "chiusa=)(", "aperta=(a", "", "x=y"});
    EXPECT_EQ(grammarEntries(store(t)), "casa(sf)=house\r\nnota=note (mus)\r\nchiusa=)(\r\n");
    EXPECT_EQ(grammarEntries(store(t).view().first(0)), "");
}

TEST(WordSearch, SpelledAlike) {
    struct Case {
        const char* entry;
        bool alike;
    } cases[] = {
        {"radio=radio", true},  {"casa=casale", true}, {"casa=house", false},   {"casa=cas", false},
        {"Radio=radio", false}, {"=vuoto", false},     {"senza uguale", false}, {"", false},
        {"a=a=b", true},        {"a=b=a", false},      {"ab=ab(sm)", true},     {"x y=x yz", true},
    };
    for (const auto& c : cases) EXPECT_EQ(spelledAlike(c.entry), c.alike) << c.entry;
    const Lines t = table({"radio=radio", "casa=house", "casa=casale"});
    EXPECT_EQ(alikeEntries(store(t)), "radio    radio\r\ncasa    casale\r\n");
}

// The table's pass looks at 32 bytes from an entry on where the arena has
// them: on random tables of entries around those lengths, "=" anywhere
// (also past 31, or in the next entry only), the last entries near the
// arena's end, it lists what spelledAlike says of each entry.
TEST(WordSearch, AlikeEntriesAsSpelledAlikeOnRandomTables) {
    std::mt19937 rng(3);
    auto letters = [&](size_t n) {
        std::string w;
        for (size_t k = 0; k < n; ++k) w += "ab"[rng() % 2];
        return w;
    };
    for (int round = 0; round < 2000; ++round) {
        Lines t{""};
        for (int k = static_cast<int>(rng() % 10); k > 0; --k) {
            const std::string lemma = letters(rng() % 40);
            switch (rng() % 4) {
                case 0:  // no "="
                    t.push_back(lemma);
                    break;
                case 1:  // a translation that may begin with the lemma
                    t.push_back(
                        lemma + "=" +
                        lemma.substr(0, rng() % 2 ? lemma.size() : rng() % (lemma.size() + 1)) +
                        letters(rng() % 4));
                    break;
                default:
                    t.push_back(lemma + "=" + letters(rng() % 40) + (rng() % 3 ? "" : "="));
            }
        }
        std::string expected;
        for (size_t i = 1; i < t.size(); ++i)
            if (spelledAlike(t[i])) {
                const size_t eq = t[i].find('=');
                expected += t[i].substr(0, eq) + "    " + t[i].substr(eq + 1) + "\r\n";
            }
        ASSERT_EQ(alikeEntries(store(t)), expected) << ::testing::PrintToString(t);
    }
}

TEST(WordSearch, EntryOfWord) {
    struct Case {
        const char* entry;
        const char* word;
        bool inverted;
        bool found;
    } cases[] = {
        {"cane=dog", "cane", false, true},
        {"cane=dog", "can", false, false},
        {"canea=dog", "cane", false, false},
        {"cane (sm)=dog", "cane", false, false},
        {"cane (sm)=dog", "cane ", false, true},
        {"cane (sm)=dog", "cane (sm)", true, true},
        {"cane=dog (pet)", "cane", false, false},  // the first "(" counts, after "=" too
        {"cane=dog (pet)", "cane=dog ", false, true},
        {"cane=dog (pet)", "cane", true, true},
        {"cane", "cane", false, false},
        {"=x", "", false, true},
        {"", "", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entryOfWord(c.entry, c.word, c.inverted), c.found)
            << c.entry << " / " << c.word << " inverted " << c.inverted;
}

// The reference: the two passes as they are laid out, one whole scan of the
// table for each of the word's entries.
std::vector<int32_t> twoPasses(const Lines& t, const std::string& word, bool inverted) {
    std::vector<int32_t> k;
    for (int32_t i = 1; i <= count(t); ++i)
        if (entryOfWord(t[i], word, inverted)) k.push_back(i);
    const size_t n = k.size();
    for (size_t j = 0; j < n; ++j) {
        auto key = quenlor::vocab::synonymKey(t[k[j]]);
        for (int32_t i = 1; i <= count(t); ++i)
            if (!t[i].empty() && t[i] != t[k[j]] && quenlor::vocab::synonymKey(t[i]) == key)
                k.push_back(i);
    }
    return k;
}

TEST(WordSearch, SynonymsInTheOrderOfTheTwoPasses) {
    const Lines t = table({"cagnolino=dog", "cane (sm)=hound", "cane=dog", "cane=hound", "cane=dog",
                           "canino=dog", "gatto=cat", "mastino=hound", "", "cane=", "vuota="});
    for (const char* word : {"cane", "cane ", "gatto", "lupo", "", "vuota"})
        for (bool inverted : {false, true})
            EXPECT_EQ(synonymSearch(store(t), word, inverted), twoPasses(t, word, inverted))
                << word << " inverted " << inverted;
    // A duplicate of an own entry is not its synonym but finds the same
    // synonyms again; "cane=" shares its empty translation with "vuota=", not
    // with the empty (deleted) slot.
    EXPECT_EQ(synonymSearch(store(t), "cane", false),
              (std::vector<int32_t>{3, 4, 5, 10, 1, 6, 2, 8, 1, 6, 11}));
}

TEST(WordSearch, ManyTranslationsAndMoreThanFiveHundredResults) {
    // 40 entries of the word, each with its own translation (more than are
    // compared one by one), and 600 synonyms of the first.
    auto entry = [](char initial, int i, const std::string& translation) {
        return std::string(1, initial).append(std::to_string(i)).append("=").append(translation);
    };
    Lines entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back(std::string("parola=t").append(std::to_string(i)));
    for (int i = 0; i < 600; ++i) entries.push_back(entry('s', i, "t0"));
    for (int i = 0; i < 40; i += 3)
        entries.push_back(entry('z', i, std::string("t").append(std::to_string(i))));
    const Lines t = table(entries);
    const auto found = synonymSearch(store(t), "parola", false);
    EXPECT_EQ(found, twoPasses(t, "parola", false));
    EXPECT_EQ(found.size(), 40u + 600u + 14u);
}

// The passes read a translation where the entry ends and only few of its
// bytes: on random tables of short entries over "a", "b", "=", "(" and
// blanks (translations with an "=" of their own, entries without any,
// deleted ones), for every lemma of the table and a few other words, the
// result is the two passes'.
TEST(WordSearch, SynonymsAsTheTwoPassesOnRandomTables) {
    std::mt19937 rng(11);
    auto piece = [&](size_t most) {
        std::string w;
        for (size_t k = rng() % (most + 1); k > 0; --k) w += "aab=( "[rng() % 6];
        return w;
    };
    for (int round = 0; round < 300; ++round) {
        Lines t{""};
        for (int k = 1 + static_cast<int>(rng() % 30); k > 0; --k)
            t.push_back(rng() % 8 ? piece(3) + "=" + piece(3) : piece(4));
        std::vector<std::string> words{"", "a", "b", "a(", "zz"};
        for (size_t i = 1; i < t.size(); ++i) words.push_back(t[i].substr(0, t[i].find('=')));
        for (const auto& word : words)
            for (bool inverted : {false, true})
                ASSERT_EQ(synonymSearch(store(t), word, inverted), twoPasses(t, word, inverted))
                    << ::testing::PrintToString(t) << " word " << word << " inverted " << inverted;
    }
}

// Entries of up to 64 bytes are read and copied 64 bytes at a time, past
// their end where the arena goes on: on random tables of entries around
// those lengths, with "(" and ")" anywhere (also in the next entry only),
// the result is the two searches of each entry.
TEST(WordSearch, GrammarEntriesAsTheTwoSearchesOnRandomTables) {
    std::mt19937 rng(5);
    for (int round = 0; round < 2000; ++round) {
        Lines t{""};
        std::string expected;
        // The first table is long enough that the text grows several times.
        for (int k = round == 0 ? 5000 : static_cast<int>(rng() % 8); k > 0; --k) {
            std::string e;
            for (size_t n = rng() % 80; n > 0; --n) e += rng() % 24 ? 'a' : "()"[rng() % 2];
            if (e.find('(') != std::string::npos && e.find(')') != std::string::npos)
                expected += e + "\r\n";
            t.push_back(std::move(e));
        }
        ASSERT_EQ(grammarEntries(store(t)), expected) << ::testing::PrintToString(t);
    }
}

}  // namespace
