#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pronunciation/fragment_file.h"
#include "pronunciation/transcription.h"
#include "scratch_folder.h"
#include "text/cp1252.h"
#include "vocab/vocabulary_file.h"

using namespace quenlor;
using pronunciation::transcribe;
using Lines = std::vector<std::string>;

namespace {

std::string w(const char* utf8) {
    return text::fromUtf8(utf8);
}

bool hasCase(std::string_view key) {
    return std::any_of(key.begin(), key.end(), [](char c) { return text::upperChar(c) != c; });
}

// The transcription exactly as the rule reads: the first occurrence of the
// key, again and again. Keys without a cased letter are applied once.
std::string literalTranscription(std::string s, const Lines& lines, bool inverted) {
    text::lowerInPlace(s);
    for (const auto& raw : lines) {
        std::string line = text::toLower(raw);
        size_t p = line.find('=');
        if (p == std::string::npos) continue;
        std::string left = line.substr(0, p), right = line.substr(p + 1);
        std::string key = inverted ? left : right, repl = text::toUpper(inverted ? right : left);
        if (key.empty()) continue;
        if (hasCase(key)) {
            for (size_t q; (q = s.find(key)) != std::string::npos;) s.replace(q, key.size(), repl);
        } else {
            std::string out;
            size_t pos = 0;
            for (size_t f; (f = s.find(key, pos)) != std::string::npos; pos = f + key.size())
                out += s.substr(pos, f - pos) + repl;
            s = out + s.substr(pos);
        }
    }
    return text::toLower(text::trimRightBlanks(s));
}

// The exchange sort by length exactly as the block reads.
void literalExchangeSort(Lines& l) {
    for (size_t i = 0; i < l.size(); ++i)
        for (size_t j = i + 1; j < l.size(); ++j)
            if (l[i].size() < l[j].size()) std::swap(l[i], l[j]);
}

Lines samplePrc() {
    Lines lines;
    std::string error;
    EXPECT_TRUE(vocab::loadLines(std::string(QUENLOR_SAMPLES) + "/itaing.PRC", lines, error))
        << error;
    return lines;
}

}  // namespace

TEST(Transcribe, FragmentsInFileOrder) {
    struct Case {
        Lines lines;
        bool inverted;
        std::string in, out;
    };
    const Case cases[] = {
        {{"ai=igh", "n=kn"}, false, "night knight", "nait nait"},
        {{"ab=x", "m=b"}, false, "xb", "abm"},  // the written B is not matched again
        {{"ai=igh", "i=ai"}, false, "high", "hai"},
        {{"ai=igh", "i=ai"}, false, "hai", "hi"},  // a second call rewrites again
        {{"AI=IGH"}, false, "NIGHT", "nait"},      // capitals in the file and the text
        {{"senza uguale", "x=a"}, false, "banana", "bxnxnx"},
        {{"kn=n"}, true, "knight", "night"},  // inverted: left side searched
        {{"kn=n"}, true, "night", "night"},
        {{"a=b=c"}, false, "b=c", "a"},       // the right side keeps its "="
        {{"aa=a"}, false, "aaa", "aaaaaa"},   // every occurrence, none twice
        {{}, false, "  Spazi  ", "  spazi"},  // trailing blanks go, leading stay
        {{"x=y"}, false, "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(transcribe(c.in, c.lines, c.inverted), c.out) << c.in;
}

TEST(Transcribe, LinesThatWouldMatchForEverEnd) {
    struct Case {
        Lines lines;
        bool inverted;
        std::string in, out;
    };
    const Case cases[] = {
        // An empty key is skipped.
        {{"x="}, false, "abc", "abc"},
        {{"=x"}, true, "abc", "abc"},
        {{"x=", "b=a"}, false, "abc", "bbc"},
        // A key without case whose replacement holds it: applied once.
        {{"--=-"}, false, "a-b-", "a--b--"},
        {{"1=1"}, false, "a1", "a1"},
        {{"-1=1"}, false, "11", "-1-1"},
        {{"''='"}, true, "l", "l"},
        {{"--=-"}, false, "---", "------"},
        // A key with a letter may still run on across the uncased edge of
        // what the line wrote, as the rule says.
        {{"-=-a"}, false, "-aa", "-"},
        {{"-=a-"}, false, "aa-", "-"},
        {{"-b=a-"}, false, "aa-", "-bb"},
    };
    for (const auto& c : cases) EXPECT_EQ(transcribe(c.in, c.lines, c.inverted), c.out) << c.in;
}

TEST(Transcribe, SameAsTheLiteralRuleOnRandomInput) {
    std::mt19937 rng(3);
    const std::string alphabet = w("ab-1 ÀàÿŸ=");
    auto word = [&](int maxLen) {
        std::string s;
        for (int n = rng() % (maxLen + 1); n > 0; --n) s += alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        Lines lines;
        for (int n = rng() % 4; n > 0; --n) lines.push_back(word(5));
        std::string in = word(14);
        bool inverted = rng() % 2;
        ASSERT_EQ(transcribe(in, lines, inverted), literalTranscription(in, lines, inverted))
            << text::toUtf8(in) << " / " << text::toUtf8(lines.empty() ? "" : lines[0]);
    }
}

TEST(Transcribe, AnyBytesAnyLength) {
    std::mt19937 rng(5);
    auto bytes = [&](int maxLen) {
        std::string s;
        for (int n = rng() % (maxLen + 1); n > 0; --n) s += static_cast<char>(rng() % 256);
        return s;
    };
    for (int round = 0; round < 5000; ++round) {
        Lines lines;
        for (int n = rng() % 6; n > 0; --n)
            lines.push_back(bytes(4) + (rng() % 2 ? "=" : "") + bytes(3));
        std::string out = transcribe(bytes(40), lines, rng() % 2);
        EXPECT_EQ(out, text::toLower(out));
        EXPECT_EQ(text::trimRightBlanks(out), out);
    }
    // A replacement that runs on across its own edge, through a long line.
    EXPECT_EQ(transcribe(std::string(100000, 'a') + "-", {"-b=a-"}, false),
              std::string("-").append(100000, 'b'));
    // A line of 100,000 characters through the sample's fragments.
    std::string huge;
    while (huge.size() < 100000) huge += "the night knight thought through the school ";
    std::string out = transcribe(huge, samplePrc(), false);
    EXPECT_NE(out.find("nait"), std::string::npos);
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    while (all.size() < 100000) all += all;
    transcribe(all, samplePrc(), false);
    transcribe(all, samplePrc(), true);
}

TEST(Transcribe, ATextThatWouldGrowWithoutBoundIsRefused) {
    // Each line doubles the "1"s (2^40 in the end); a replacement that runs
    // on across its own edge eats one "a" and writes 1,000 characters; a key
    // with many occurrences at once. Each is stopped before it fills memory.
    const Lines doubling(40, "11=1");
    const Lines runOn = {std::string(999, 'x') + "1=1a"};
    const Lines wide = {std::string(5000, 'y') + "=z"};
    const std::pair<std::string, Lines> cases[] = {
        {"1", doubling}, {"1" + std::string(100000, 'a'), runOn}, {std::string(10000, 'z'), wide}};
    for (const auto& [in, lines] : cases) {
        try {
            transcribe(in, lines, false);
            ADD_FAILURE() << "no limit for " << lines[0].substr(0, 20);
        } catch (const pronunciation::TranscriptionTooLong& e) {
            EXPECT_EQ(e.what(), "la trascrizione supera " +
                                    std::to_string(pronunciation::transcriptionLimit(in.size())) +
                                    " caratteri");
        }
    }
    // Growth within the limit is applied.
    EXPECT_EQ(transcribe("1", Lines(10, "11=1"), false), std::string(1024, '1'));
}

TEST(Transcribe, SampleFragments) {
    // itaing.PRC: English spelling into the transcription alphabet.
    EXPECT_EQ(transcribe("The water", samplePrc(), false), w("dê uôtêr:"));
}

TEST(FormatFragment, SubstitutesLowerCaseLeadingBlanks) {
    EXPECT_EQ(pronunciation::formatFragment(w("  ^ç°§[@#  ")), w("ïöäüêôæ  "));
    EXPECT_EQ(pronunciation::formatFragment("  AI=IGH "), "ai=igh ");
    EXPECT_EQ(pronunciation::formatFragment(w("É=^")), w("é=ï"));
    EXPECT_EQ(pronunciation::formatFragment(""), "");
}

TEST(SortFragments, NameThenExchangeByLength) {
    EXPECT_EQ(pronunciation::sortIgnoringCase({"k=de", "a=b", "b=e"}),
              (Lines{"a=b", "b=e", "k=de"}));
    EXPECT_EQ(pronunciation::sortFragments({"k=de", "a=b", "b=e"}), (Lines{"k=de", "b=e", "a=b"}));
    EXPECT_EQ(pronunciation::sortIgnoringCase({"B=x", "a=y", "A=y", "a=y"}),
              (Lines{"a=y", "A=y", "a=y", "B=x"}));
    EXPECT_EQ(pronunciation::sortFragments({}), Lines{});
    EXPECT_EQ(pronunciation::sortFragments({""}), Lines{""});
}

TEST(SortFragments, ExchangeSortSameAsTheDoubleLoop) {
    std::mt19937 rng(9);
    for (int round = 0; round < 3000; ++round) {
        Lines items;
        for (int n = rng() % 40; n > 0; --n)
            items.push_back(std::string(rng() % 6, 'a') + std::to_string(items.size()));
        Lines fast = items, slow = items;
        pronunciation::exchangeSortByLength(fast);
        literalExchangeSort(slow);
        ASSERT_EQ(fast, slow);
    }
    Lines many;
    for (int i = 0; i < 5000; ++i)
        many.push_back(std::string(rng() % 12, 'x') + "=" + std::to_string(i));
    Lines slow = many;
    pronunciation::exchangeSortByLength(many);
    literalExchangeSort(slow);
    EXPECT_EQ(many, slow);
}

TEST(SortFragments, FileLines) {
    EXPECT_EQ(pronunciation::fragmentFileLines({"K=DE", "K=DE", "", "a=b", "x", "A=B", "a=b"}),
              (Lines{"k=de", "a=b", "x", "a=b", "a=b"}));  // "A=B" differs from "a=b"
    EXPECT_EQ(pronunciation::fragmentFileLines({"", ""}), Lines{});
}

class FragmentFile : public quenlor_test::Folder {
protected:
    size_t entries() const { return names().size(); }
};

TEST_F(FragmentFile, WritesCrLfAndKeepsPermissions) {
    std::string error;
    ASSERT_TRUE(pronunciation::writeFragmentFile(path("v.PRC"), {"ab=x", "m=b"}, error)) << error;
    EXPECT_EQ(get(path("v.PRC")), "ab=x\r\nm=b\r\n");
    ::chmod(path("v.PRC").c_str(), 0640);
    ASSERT_TRUE(pronunciation::writeFragmentFile(path("v.PRC"), {}, error)) << error;
    EXPECT_EQ(get(path("v.PRC")), "");
    struct stat st {};
    ::stat(path("v.PRC").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), 1u);  // no scratch file left behind
}

TEST_F(FragmentFile, FailureLeavesTheOldFile) {
    std::string error;
    EXPECT_FALSE(pronunciation::writeFragmentFile(path("none/v.PRC"), {"a=b"}, error));
    EXPECT_EQ(error, "File non trovato");
    std::filesystem::create_directory(path("v.PRC"));
    EXPECT_FALSE(pronunciation::writeFragmentFile(path("v.PRC"), {"a=b"}, error));
    EXPECT_FALSE(error.empty());

    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    put(path("ro.PRC"), "old\r\n");
    ::chmod(path("ro.PRC").c_str(), 0444);
    EXPECT_FALSE(pronunciation::writeFragmentFile(path("ro.PRC"), {"a=b"}, error));
    EXPECT_EQ(error, "Permesso negato");
    ::chmod(path("ro.PRC").c_str(), 0644);
    ::chmod(dir.c_str(), 0555);
    EXPECT_FALSE(pronunciation::writeFragmentFile(path("ro.PRC"), {"a=b"}, error));
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(get(path("ro.PRC")), "old\r\n");
    EXPECT_EQ(entries(), 2u);
}
