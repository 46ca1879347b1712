// The one line limit: what lineFits accepts is exactly what opening reads
// back, in each encoding, and a save refuses the rest without touching the
// old file.
#include <gtest/gtest.h>

#include "pronunciation/fragment_file.h"
#include "scratch_folder.h"
#include "text/cp1252.h"
#include "text/excerpt.h"
#include "vocab/line_limit.h"
#include "vocab/save_file.h"
#include "vocab/vocabulary_file.h"

using quenlor::text::Encoding;
namespace text = quenlor::text;
namespace vocab = quenlor::vocab;
namespace pronunciation = quenlor::pronunciation;

namespace {

constexpr size_t kLimit = vocab::kMaxEntryLength;

std::string times(size_t n, const std::string& piece) {
    std::string s;
    s.reserve(n * piece.size());
    for (size_t i = 0; i < n; ++i) s += piece;
    return s;
}

struct FitCase {
    std::string line;
    Encoding encoding;
    bool fits;
};

// "\x80" is "€" (3 bytes in UTF-8), "\xE9" is "é" (2 bytes).
std::vector<FitCase> fitCases() {
    return {
        {times(kLimit, "a"), Encoding::Cp1252, true},
        {times(kLimit + 1, "a"), Encoding::Cp1252, false},
        {times(kLimit, "\x80"), Encoding::Cp1252, true},
        {times(kLimit, "a"), Encoding::Utf8, true},
        {times(kLimit / 3, "\x80") + "a", Encoding::Utf8, true},  // 65,536 bytes
        {times(kLimit / 3, "\x80") + "aa", Encoding::Utf8, false},
        {times(kLimit / 3 + 1, "\x80"), Encoding::Utf8, false},
        {times(30000, "\x80"), Encoding::Utf8, false},  // 90,000 bytes
        {times(30000, "\x80"), Encoding::Cp1252, true},
        {times(kLimit / 2, "\xE9"), Encoding::Utf8Bom, true},  // the mark is not counted
        {times(kLimit / 2, "\xE9") + "a", Encoding::Utf8Bom, false},
        {"casa=house", Encoding::Utf8, true},
        {"", Encoding::Utf8, true},
    };
}

class LineLimit : public quenlor_test::Folder {};

}  // namespace

TEST(LineLimitText, Utf8LengthIsThatOfTheEncodedTextAndLowerCaseKeepsIt) {
    for (int b = 0; b < 256; ++b) {
        const std::string ch(1, static_cast<char>(b));
        EXPECT_EQ(text::utf8Length(ch), text::toUtf8(ch).size()) << b;
        // The save writes entries in lower case: their length must not grow.
        EXPECT_EQ(text::utf8Length(text::toLower(ch)), text::utf8Length(ch)) << b;
    }
}

TEST_F(LineLimit, WhatFitsIsWhatOpeningReadsBack) {
    const std::string voc = path("v.voc");
    for (const auto& c : fitCases()) {
        const std::string what =
            std::to_string(c.line.size()) + " characters in " + text::encodingName(c.encoding);
        EXPECT_EQ(vocab::lineFits(c.line, c.encoding), c.fits) << what;

        // Written as it stands, the line opens again exactly when it fits.
        {
            vocab::ReplacingWriter plain;
            ASSERT_TRUE(plain.open(voc));
            plain.setEncoding(c.encoding);
            ASSERT_TRUE(plain.write(c.line) && plain.commit());
        }
        vocab::Store slots;
        const auto loaded = vocab::loadVocabulary(voc, slots, 10);
        EXPECT_EQ(loaded.status == vocab::LoadResult::Status::Ok, c.fits) << what;
        if (c.fits) {
            EXPECT_EQ(slots[1], c.line) << what;
        }

        // A writer that refuses unreadable lines writes only those that fit;
        // otherwise the old file stays and the error names the limit.
        put(voc, "vecchio=old\r\n");
        vocab::ReplacingWriter refusing;
        ASSERT_TRUE(refusing.open(voc));
        refusing.setEncoding(c.encoding);
        refusing.refuseUnreadableLines();
        const bool written = refusing.write(c.line) && refusing.commit();
        EXPECT_EQ(written, c.fits) << what;
        if (!c.fits) {
            EXPECT_EQ(get(voc), "vecchio=old\r\n") << what;
            EXPECT_NE(refusing.error().find("65536 byte"), std::string::npos) << refusing.error();
            EXPECT_LT(refusing.error().size(), 400u) << "the line is quoted in part only";
        }
    }
}

TEST_F(LineLimit, FragmentFileRefusesALineItCouldNotReadBack) {
    const std::string prc = path("v.PRC");
    put(prc, "a=b\r\n");
    std::string error;
    const std::string fragment = "a=" + times(25000, "\x80");  // 75,002 bytes in UTF-8
    EXPECT_FALSE(pronunciation::writeFragmentFile(prc, {"x=y", fragment}, error, Encoding::Utf8));
    EXPECT_EQ(get(prc), "a=b\r\n");
    EXPECT_NE(error.find("65536"), std::string::npos) << error;
    // In Windows-1252 the same fragment takes 25,002 bytes and is written.
    EXPECT_TRUE(pronunciation::writeFragmentFile(prc, {fragment}, error, Encoding::Cp1252));
    std::vector<std::string> lines;
    EXPECT_TRUE(vocab::loadLines(prc, lines, error)) << error;
    EXPECT_EQ(lines, std::vector<std::string>{fragment});
}

TEST(Excerpt, LongLinesAreCutAndControlsShown) {
    struct Case {
        std::string line, shown;
    } cases[] = {
        {"casa=house", "casa=house"},
        {times(200, "a"), times(200, "a")},
        {times(201, "a"), times(200, "a") + "\x85"},
        {times(70000, "b"), times(200, "b") + "\x85"},
        {std::string("a\0b", 3), "a?b"},
        {"a\tb\rc\x7F", "a\tb?c?"},
        {"citt\xE0 \x80", "citt\xE0 \x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::excerpt(c.line), c.shown) << c.line.size();
}
