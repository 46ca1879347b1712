#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>

#include "text/cp1252.h"

using namespace quenlor::text;

namespace {

// The system's own conversion, for comparison; empty optional when iconv
// refuses the byte (the five codes the code page leaves undefined).
std::string iconvToUtf8(unsigned char b, bool& ok) {
    iconv_t cd = iconv_open("UTF-8", "CP1252");
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    char* pin = in;
    char* pout = out;
    size_t inLeft = 1, outLeft = sizeof out;
    ok = iconv(cd, &pin, &inLeft, &pout, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    return std::string(out, pout);
}

}  // namespace

TEST(Cp1252, ConversionMatchesIconvForEveryDefinedCode) {
    int undefined = 0;
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        std::string utf8 = toUtf8(one);
        EXPECT_EQ(fromUtf8(utf8), one) << "byte " << b << " does not round-trip";
        bool ok = false;
        std::string sys = iconvToUtf8(static_cast<unsigned char>(b), ok);
        if (ok)
            EXPECT_EQ(utf8, sys) << "byte " << b;
        else
            ++undefined;
    }
    EXPECT_LE(undefined, 5);
}

TEST(Cp1252, CharactersWithoutCodeBecomeQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* cp;
    } cases[] = {
        {"caff\xC3\xA8", "caff\xE8"},  // è
        {"\xE2\x82\xAC", "\x80"},      // €
        {"\xE2\x80\x9C"
         "a"
         "\xE2\x80\x9D",
         "\x93"
         "a\x94"},
        {"\xE4\xB8\xAD", "?"},      // a CJK character
        {"\xF0\x9F\x98\x80", "?"},  // an emoji (4 bytes)
        {"\xC3", "?"},              // truncated sequence
        {"a\xFFz", "a?z"},          // invalid byte
    };
    for (const auto& c : cases) EXPECT_EQ(fromUtf8(c.utf8), c.cp) << c.utf8;
}

TEST(Cp1252, CaseOfEveryLetterOfTheCodePage) {
    struct Case {
        unsigned char upper, lower;
    } pairs[] = {
        {'A', 'a'},   {'Z', 'z'},   {0xC0, 0xE0}, {0xC8, 0xE8}, {0xC9, 0xE9},
        {0xD2, 0xF2}, {0xD6, 0xF6}, {0xD8, 0xF8}, {0xDE, 0xFE}, {0x8A, 0x9A},
        {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF},
    };
    for (auto p : pairs) {
        EXPECT_EQ(static_cast<unsigned char>(lowerChar(static_cast<char>(p.upper))), p.lower);
        EXPECT_EQ(static_cast<unsigned char>(upperChar(static_cast<char>(p.lower))), p.upper);
    }
    // Caseless characters stay: multiplication and division signs, sharp s,
    // digits, punctuation, the notation marks.
    for (int c : {0xD7, 0xF7, 0xDF, int('1'), int('='), int('('), 0xB9, 0xB2, 0x80}) {
        EXPECT_EQ(lowerChar(static_cast<char>(c)), static_cast<char>(c)) << c;
        EXPECT_EQ(upperChar(static_cast<char>(c)), static_cast<char>(c)) << c;
    }
    EXPECT_EQ(toLower("CITT\xC0 \x8C"
                      "UVRE"),
              "citt\xE0 \x9C"
              "uvre");
    EXPECT_EQ(toUpper("perch\xE9 \xFF"), "PERCH\xC9 \x9F");
}

// The case of a whole text (sixteen ASCII bytes at a time, the table for
// the rest) is the case of each of its characters, at every length and
// wherever the bytes from 0x80 up fall.
TEST(Cp1252, CaseOfATextIsTheCaseOfEachCharacter) {
    std::mt19937 rng(1252);
    for (int round = 0; round < 400; ++round) {
        std::string s(rng() % 70, '\0');
        const bool ascii = round % 2;
        for (char& c : s) c = static_cast<char>(ascii ? rng() % 128 : rng() % 256);
        std::string lower = s, upper = s;
        lowerInPlace(lower);
        upperInPlace(upper);
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_EQ(lower[i], lowerChar(s[i])) << round << " at " << i;
            ASSERT_EQ(upper[i], upperChar(s[i])) << round << " at " << i;
        }
    }
}

TEST(Cp1252, OrderingByUnicodeCodeValue) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"", "a", -1},
        {"casa", "casa=house", -1},  // a prefix first
        {"Zebra", "abaco", -1},      // capitals before small letters
        {"zucca",
         "\xE8"
         "bano",
         -1},                                  // accented letters after z
        {"casa(sm)=house", "casa=house", -1},  // "(" 40 before "=" 61
        {"casa =x", "casa=x", -1},             // blank before "="
        {"casa1=x", "casa=x", -1},             // digits before "="
        {"casa=x", "casaa=x", -1},             // "=" before letters
        {"\x80", "\xA0", 1},                   // euro sign U+20AC after no-break space U+00A0
        {"\x8A", "\xFF", 1},                   // S caron U+0160 after y diaeresis U+00FF
        {"\x9F", "\x8A", 1},                   // Y diaeresis U+0178 after S caron U+0160
        {"abcdefghij", "abcdefghij", 0},
        {"abcdefghijk", "abcdefghijz", -1},  // difference past the first 8 bytes
    };
    for (const auto& c : cases) {
        int r = compareEntries(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        int back = compareEntries(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

// compareEntries finds the first differing byte eight at a time: on
// random pairs that share a prefix of any length, over bytes whose ranks
// differ from their values, it orders as the ranks byte by byte, then the
// lengths.
TEST(Cp1252, CompareEntriesAsTheRanksByteByByte) {
    std::mt19937 rng(23);
    const std::string bytes = std::string("aAz= (") + "\x80\x8A\x9F\xA0\xE8\xFF";
    auto plain = [](std::string_view a, std::string_view b) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i])
                return orderRank(static_cast<unsigned char>(a[i])) <
                               orderRank(static_cast<unsigned char>(b[i]))
                           ? -1
                           : 1;
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    };
    auto some = [&](size_t most) {
        std::string s;
        for (size_t n = rng() % (most + 1); n > 0; --n) s += bytes[rng() % bytes.size()];
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string prefix = some(24);
        const std::string a = prefix + some(12), b = prefix + some(12);
        const int r = compareEntries(a, b);
        ASSERT_EQ((r > 0) - (r < 0), plain(a, b))
            << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(b);
    }
}

TEST(Cp1252, OrderRankFollowsCodeValues) {
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(orderRank(a) < orderRank(b), toUnicode(a) < toUnicode(b)) << a << " " << b;
}

TEST(Cp1252, TrimmingRemovesBlanksOnly) {
    EXPECT_EQ(trimBlanks("  casa  "), "casa");
    EXPECT_EQ(trimBlanks("\tcasa\t"), "\tcasa\t");
    EXPECT_EQ(trimBlanks("\xA0"
                         "casa"),
              "\xA0"
              "casa");
    EXPECT_EQ(trimBlanks("    "), "");
    EXPECT_EQ(trimLeftBlanks("  a b "), "a b ");
    EXPECT_EQ(trimRightBlanks("  a b "), "  a b");
}
