// The untranslated words of a translation, as `quenlor translate --unknown`
// lists them and "parole ignote" shows them, and the list file read back.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "engine/translator.h"
#include "engine/unknown_words.h"
#include "engine/word_counts.h"
#include "scratch_folder.h"
#include "vocab/store.h"

using quenlor::engine::UnknownWords;
namespace engine = quenlor::engine;

TEST(UnknownWords, MostFrequentFirstTiesInTheirOrder) {
    UnknownWords u;
    for (const char* w : {"zeta", "\xE0la",
                          "\x9A"
                          "a",
                          "zeta", "alfa"})
        u.count(w);  // "àla", "ša"
    using Ranked = std::vector<std::pair<std::string, long>>;
    // Windows-1252 "š" (0x9A) is U+0161: after "à" (U+00E0) in the
    // vocabulary ordering, before it byte by byte.
    EXPECT_EQ(u.ranked(UnknownWords::Ties::vocabulary), (Ranked{{"zeta", 2},
                                                                {"alfa", 1},
                                                                {"\xE0la", 1},
                                                                {"\x9A"
                                                                 "a",
                                                                 1}}));
    EXPECT_EQ(u.ranked(UnknownWords::Ties::bytes), (Ranked{{"zeta", 2},
                                                           {"alfa", 1},
                                                           {"\x9A"
                                                            "a",
                                                            1},
                                                           {"\xE0la", 1}}));
    u.erase("zeta");
    u.add("alfa", LONG_MAX);  // the count stops at the largest
    EXPECT_EQ(u.ranked(UnknownWords::Ties::vocabulary).front(),
              (std::pair<std::string, long>{"alfa", LONG_MAX}));
}

TEST(UnknownWords, ListLinesAsTheCommandWritesThem) {
    const struct {
        const char* line;
        bool ok;
        const char* word;
        long count;
    } cases[] = {
        {"gatto\t3", true, "gatto", 3}, {"citt\xE0\t12", true, "citt\xE0", 12},
        {"gatto", false, "", 0},        {"\t3", false, "", 0},
        {"gatto\t", false, "", 0},      {"gatto\t0", false, "", 0},
        {"gatto\t-1", false, "", 0},    {"gatto\t+1", false, "", 0},
        {"gatto\t3x", false, "", 0},    {"gatto\t 3", false, "", 0},
        {"gatto\t3\t4", false, "", 0},  {"gat to\t3", false, "", 0},
        {"ga\x01tto\t3", false, "", 0}, {"gatto\t99999999999999999999", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string word;
        long count = 0;
        ASSERT_EQ(engine::parseUnknownLine(c.line, word, count), c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(count, c.count);
    }
}

class UnknownList : public quenlor_test::Folder {};

TEST_F(UnknownList, ReadsJoinedListsAndRefusesWhatIsNone) {
    // Two lists joined, one of them in UTF-8: the counts of a word add up.
    put(path("ignote.txt"), "gatto\t3\r\nmela\t1\r\n\r\nGatto\t2\ncitt\xC3\xA0\t4\n");
    UnknownWords u;
    std::string error;
    ASSERT_TRUE(engine::loadUnknownList(path("ignote.txt"), u, error)) << error;
    using Counts = std::map<std::string, long>;
    EXPECT_EQ(Counts(u.counts().begin(), u.counts().end()),
              (Counts{{"citt\xE0", 4}, {"gatto", 5}, {"mela", 1}}));

    const struct {
        const char* name;
        std::string contents;
        const char* says;
    } bad[] = {
        {"riga.txt", "gatto\t3\r\nmela\t1\r\nmela 1\r\n", "la riga 3 \xE8 \"mela 1\""},
        {"lunga.txt", "gatto\t3\r\n" + std::string(70000, 'a') + "\t1\r\n", "65536"},
        {"binario.txt",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "la riga 1"},
    };
    for (const auto& b : bad) {
        put(path(b.name), b.contents);
        error.clear();
        EXPECT_FALSE(engine::loadUnknownList(path(b.name), u, error)) << b.name;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
        EXPECT_NE(error.find(path(b.name)), std::string::npos) << error;
        EXPECT_EQ(u.counts().size(), 3u) << "a refused list leaves the words as they were";
    }
    error.clear();
    EXPECT_FALSE(engine::loadUnknownList(path("manca.txt"), u, error));
    EXPECT_NE(error.find(path("manca.txt")), std::string::npos) << error;
}

// The window reads the untranslated words from the working line that its
// translation in place gives: the same as a translation's, also for a line
// cut in pieces.
TEST(UnknownWords, LastWorkingLineIsTheTranslations) {
    const std::vector<std::string> entries = {"casa=house", "gatto=cat", "il=the", "nero=black"};
    const quenlor::vocab::Store table(entries);
    std::string longLine;
    for (int i = 0; i < 2500; ++i)
        longLine.append(i ? " " : "").append(i % 3 ? "gatto" : "w").append(std::to_string(i % 7));
    longLine += " il gatto";
    for (const std::string& line : {std::string("il gatto nero mangia la casa"), longLine}) {
        engine::Translator fresh(table, {});
        const std::string expected = fresh.translate(line).working;
        engine::Translator window(table, {});
        engine::Random::LookupRecord look;
        engine::PermutationState perm;
        std::string vocTesto, notaVoc, translated = line, working;
        window.translateInPlace(translated, line, {look, perm, vocTesto, notaVoc}, {}, working);
        EXPECT_EQ(working, expected);
        UnknownWords u;
        engine::countLine(line, working, [&](std::string_view w) { u.count(w); });
        long found = 0;
        for (const auto& [word, times] : u.counts()) found += times;
        EXPECT_EQ(found, line == longLine ? 2500 : 2);
    }
}
