// Telling UTF-8 from Windows-1252, decoding, and files read and written back
// in their own encoding.
#include <gtest/gtest.h>

#include "scratch_folder.h"
#include "text/encoding.h"
#include "text/lines.h"
#include "vocab/save_file.h"
#include "vocab/vocabulary_file.h"

using quenlor::text::Encoding;
namespace text = quenlor::text;

namespace {

struct DetectCase {
    std::string bytes;
    Encoding expected;
};

const DetectCase kDetect[] = {
    {"", Encoding::Cp1252},
    {"casa=house\r\n", Encoding::Cp1252},                  // plain ASCII
    {"citt\xC3\xA0 \xC3\xA8 pi\xC3\xB9", Encoding::Utf8},  // "città è più"
    {"\xEF\xBB\xBF"
     "casa",
     Encoding::Utf8Bom},
    {"\xEF\xBB\xBF", Encoding::Utf8Bom},
    {"citt\xE0 \xE8 pi\xF9", Encoding::Cp1252},         // the same in Windows-1252
    {"\xC3\xA0 then \xE0", Encoding::Cp1252},           // a stray byte later on
    {"caf\xC3", Encoding::Cp1252},                      // a sequence cut at the end
    {"\xC0\xAF", Encoding::Cp1252},                     // an overlong form
    {"\xED\xA0\x80", Encoding::Cp1252},                 // a surrogate
    {"\xE2\x82\xAC \xF0\x9F\x98\x80", Encoding::Utf8},  // "€" and an emoji
};

// A character of each length in UTF-8, and what it becomes in Windows-1252.
struct Character {
    std::string utf8, decoded;
};
const Character kCharacters[] = {
    {"\xC3\xA0", "\xE0"},       // "à"
    {"\xE2\x82\xAC", "\x80"},   // "€"
    {"\xF0\x9F\x98\x80", "?"},  // an emoji, which Windows-1252 lacks
};

class Files : public quenlor_test::Folder {};

}  // namespace

TEST(Encoding, DetectorWholeAndInPieces) {
    for (const auto& c : kDetect) {
        text::EncodingDetector whole;
        whole.feed(c.bytes);
        EXPECT_EQ(whole.result(), c.expected) << c.bytes;
        text::EncodingDetector bytewise;
        for (char ch : c.bytes) bytewise.feed(std::string_view(&ch, 1));
        EXPECT_EQ(bytewise.result(), c.expected) << c.bytes;
    }
}

TEST(Encoding, ASequenceCutBetweenPiecesIsCarriedIntoTheNext) {
    for (const auto& c : kCharacters) {
        for (size_t cut = 1; cut < c.utf8.size(); ++cut) {
            // Before the cut: ASCII only, or a whole character already.
            for (const std::string before : {"casa ", "caf\xC3\xA8 "}) {
                const Encoding soFar = before == "casa " ? Encoding::Cp1252 : Encoding::Utf8;
                text::EncodingDetector d;
                d.feed(before + c.utf8.substr(0, cut));
                EXPECT_FALSE(d.decided()) << before << c.utf8 << " cut at " << cut;
                EXPECT_EQ(d.resultSoFar(), soFar) << before << c.utf8 << " cut at " << cut;
                EXPECT_EQ(d.result(), Encoding::Cp1252);  // if nothing followed
                text::EncodingDetector broken = d;
                d.feed(c.utf8.substr(cut) + " x");
                EXPECT_TRUE(d.decided());
                EXPECT_EQ(d.result(), Encoding::Utf8) << before << c.utf8 << " cut at " << cut;
                broken.feed("x");  // the sequence does not go on
                EXPECT_TRUE(broken.decided());
                EXPECT_EQ(broken.result(), Encoding::Cp1252);
            }
        }
    }
}

TEST(Encoding, DecodingCountsTheCharactersWindows1252Lacks) {
    std::string out;
    EXPECT_EQ(text::decodeUtf8("citt\xC3\xA0 \xE2\x82\xAC", out), 0u);
    EXPECT_EQ(out, "citt\xE0 \x80");  // "€" has a code: 0x80
    EXPECT_EQ(text::decodeUtf8("\xC5\x82\xC3\xB3"
                               "d\xC5\xBA?",
                               out),
              2u);  // "łódź?"
    EXPECT_EQ(out,
              "?\xF3"
              "d??");  // a real "?" is not counted
    EXPECT_EQ(text::decodeUtf8("a\xFF"
                               "b",
                               out),
              1u);
    EXPECT_EQ(out, "a?b");
}

TEST_F(Files, ReadAndWrittenBackInTheirEncoding) {
    // Line ends of every kind; a byte-order mark is not part of the first line.
    put(path("bom.txt"),
        "\xEF\xBB\xBF"
        "citt\xC3\xA0\ncasa\r\n\xC5\x82\r");
    text::LineReader reader;
    ASSERT_TRUE(reader.open(path("bom.txt")));
    std::vector<std::string> lines;
    for (std::string l; reader.next(l);) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"citt\xE0", "casa", "?"}));
    EXPECT_EQ(reader.encoding(), Encoding::Utf8Bom);
    EXPECT_EQ(reader.unmappable(), 1u);
    EXPECT_EQ(reader.firstUnmappableLine(), 3u);

    text::LineWriter writer;
    ASSERT_TRUE(writer.open(path("out.txt"), false, Encoding::Utf8Bom));
    ASSERT_TRUE(writer.write("citt\xE0"));
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(get(path("out.txt")),
              "\xEF\xBB\xBF"
              "citt\xC3\xA0\r\n");

    // A vocabulary in UTF-8 is saved back in UTF-8; one in Windows-1252 keeps its bytes.
    for (const auto& [name, bytes, encoding] :
         {std::tuple<std::string, std::string, Encoding>{"utf.voc", "citt\xC3\xA0=city\r\n",
                                                         Encoding::Utf8},
          {"latin.voc", "citt\xE0=city\r\n\x81\x8D=x\r\n", Encoding::Cp1252}}) {
        put(path(name), bytes);
        quenlor::vocab::Store slots;
        const auto loaded = quenlor::vocab::loadVocabulary(path(name), slots, 10);
        ASSERT_EQ(loaded.status, quenlor::vocab::LoadResult::Status::Ok);
        EXPECT_EQ(loaded.encoding, encoding);
        EXPECT_EQ(slots[1], "citt\xE0=city");
        quenlor::vocab::ReplacingWriter save;
        ASSERT_TRUE(save.open(path(name)));
        save.setEncoding(loaded.encoding);
        for (int32_t i = 1; i <= loaded.count; ++i) ASSERT_TRUE(save.write(slots[i]));
        ASSERT_TRUE(save.commit());
        EXPECT_EQ(get(path(name)), bytes) << name;
    }

    // A character Windows-1252 cannot hold: refused, naming its line.
    put(path("strano.voc"),
        "a=b\r\n\xC5\x82\xC3\xB3"
        "d\xC5\xBA=lodz\r\n");
    quenlor::vocab::Store slots;
    const auto refused = quenlor::vocab::loadVocabulary(path("strano.voc"), slots, 10);
    EXPECT_EQ(refused.status, quenlor::vocab::LoadResult::Status::Unrepresentable);
    EXPECT_EQ(refused.count, 2);
    std::vector<std::string> lines2;
    std::string error;
    EXPECT_FALSE(quenlor::vocab::loadLines(path("strano.voc"), lines2, error));
    EXPECT_NE(error.find("riga 2"), std::string::npos);
}

TEST_F(Files, AStreamIsToldFromItsFirstNonAsciiBytes) {
    put(path("s.txt"), "casa\n\xC3\xA8 citt\xC3\xA0\n");
    std::FILE* f = std::fopen(path("s.txt").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    text::LineReader reader;
    reader.attach(f);
    std::string l;
    ASSERT_TRUE(reader.next(l));
    EXPECT_EQ(l, "casa");
    ASSERT_TRUE(reader.next(l));
    EXPECT_EQ(l, "\xE8 citt\xE0");
    EXPECT_EQ(reader.encoding(), Encoding::Utf8);
    reader.close();
    std::fclose(f);
}

TEST_F(Files, ACharacterAcrossTheReadersPiecesIsDecoded) {
    // The character begins at every offset from wholly before the end of the
    // reader's first piece to wholly after it; the file is opened, and read
    // as a stream.
    const size_t piece = text::LineReader::kBufferSize;
    for (const auto& c : kCharacters) {
        for (size_t start = piece - c.utf8.size(); start <= piece; ++start) {
            std::string bytes(start, 'a');
            for (size_t i = 99; i < start; i += 100) bytes[i] = '\n';
            const size_t lineStart = bytes.rfind('\n') + 1;
            const std::string expected =
                bytes.substr(lineStart, start - lineStart) + c.decoded + "=y";
            bytes += c.utf8 + "=y\r\nzz=end\r\n";
            put(path("f.txt"), bytes);
            for (const bool stream : {false, true}) {
                text::LineReader reader;
                std::FILE* f = nullptr;
                if (stream) {
                    f = std::fopen(path("f.txt").c_str(), "rb");
                    ASSERT_NE(f, nullptr);
                    reader.attach(f);
                } else {
                    ASSERT_TRUE(reader.open(path("f.txt")));
                }
                std::vector<std::string> lines;
                for (std::string l; reader.next(l);) lines.push_back(l);
                const std::string where =
                    c.utf8 + " at " + std::to_string(start) + (stream ? " (stream)" : "");
                ASSERT_EQ(lines.size(), start / 100 + 2) << where;
                EXPECT_EQ(lines[lines.size() - 2], expected) << where;
                EXPECT_EQ(lines.back(), "zz=end") << where;
                EXPECT_EQ(reader.encoding(), Encoding::Utf8) << where;
                EXPECT_EQ(reader.unmappable(), c.decoded == "?" ? 1u : 0u) << where;
                reader.close();
                if (f) std::fclose(f);
            }
        }
    }
}
