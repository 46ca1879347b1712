#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "text/lines.h"

using namespace quenlor::text;

namespace {

struct LineCase {
    std::string data;
    std::vector<std::string> lines;
};

const LineCase kCases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\n", {"a"}},
    {"a\r\nb", {"a", "b"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\rb\r", {"a", "b"}},  // a lone CR ends a line
    {"a\nb\n", {"a", "b"}},  // a lone LF ends a line
    {"a\nb", {"a", "b"}},
    {"a\n\nb\r\n", {"a", "", "b"}},
    {"a\n\rb", {"a", "", "b"}},      // LF then a lone CR: two line ends
    {"a\r\n\r\nb", {"a", "", "b"}},  // an empty line
    {"\r\n", {""}},
    {"a\r\r\nb", {"a", "", "b"}},
    {"a\n\r\nb", {"a", "", "b"}},
    {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
    // Line ends where the sixteen bytes read at once end, begin and overlap.
    {std::string(15, 'a') + "\r\n" + std::string(17, 'b') + "\n" + std::string(31, 'c'),
     {std::string(15, 'a'), std::string(17, 'b'), std::string(31, 'c')}},
    {std::string(16, 'a') + "\r" + std::string(16, 'b') + "\r\n",
     {std::string(16, 'a'), std::string(16, 'b')}},
    {std::string(40, 'a') + "\n\n" + std::string(3, 'b'), {std::string(40, 'a'), "", "bbb"}},
};

std::filesystem::path scratch(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("quenlor_lines_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

}  // namespace

TEST(Lines, SplitInMemoryAndFromFileAgree) {
    std::string error;
    for (const auto& c : kCases) {
        EXPECT_EQ(splitLines(c.data), c.lines);
        auto path = scratch("case.txt").string();
        ASSERT_TRUE(writeWholeFile(path, c.data, error));
        LineReader reader;
        ASSERT_TRUE(reader.open(path));
        std::vector<std::string> got;
        std::string line;
        while (reader.next(line)) got.push_back(line);
        EXPECT_EQ(got, c.lines);
    }
}

TEST(Lines, ReaderHandlesLinesAndLineEndsAcrossItsBuffer) {
    // A line end split between two buffer fills, and a line longer than the buffer.
    const size_t buf = 1 << 20;
    std::string data(buf - 1, 'a');
    data += "\r\n";
    data += std::string(3 * buf, 'b');
    data += "\r\nc";
    std::string error;
    auto path = scratch("big.txt").string();
    ASSERT_TRUE(writeWholeFile(path, data, error));
    LineReader reader;
    ASSERT_TRUE(reader.open(path));
    std::string line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.size(), buf - 1);
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, std::string(3 * buf, 'b'));
    EXPECT_FALSE(reader.atEnd());
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "c");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.next(line));
}

TEST(Lines, WriterEndsEveryLineWithCrLf) {
    auto path = scratch("out.txt").string();
    LineWriter w;
    ASSERT_TRUE(w.open(path));
    EXPECT_TRUE(w.write("casa=house"));
    EXPECT_TRUE(w.write(""));
    EXPECT_TRUE(w.close(true));
    std::string data, error;
    ASSERT_TRUE(readWholeFile(path, data, error));
    EXPECT_EQ(data, "casa=house\r\n\r\n");
}

TEST(Lines, MissingFileIsReported) {
    LineReader reader;
    EXPECT_FALSE(reader.open(scratch("does-not-exist").string()));
    EXPECT_FALSE(reader.error().empty());
    LineWriter w;
    EXPECT_FALSE(w.open("/nonexistent-folder/x.voc"));
    EXPECT_FALSE(w.error().empty());
}

TEST(Lines, ReaderStopsInsideALineOnceItPassesTheLimit) {
    // Limits below, at and across the buffer's size, on lines with and
    // without an end, and a line of exactly the limit, which is whole.
    const size_t buf = 1 << 20;
    struct Case {
        size_t lineLength, limit;
        bool ended;
    };
    const Case cases[] = {{10, 3, true},           {10, 10, true},       {10, 10, false},
                          {3 * buf, 65536, false}, {3 * buf, buf, true}, {buf + 5, buf + 4, false}};
    auto path = scratch("long.txt").string();
    for (const Case& c : cases) {
        std::string data(c.lineLength, 'x');
        if (c.ended) data += "\r\nnext";
        std::string error;
        ASSERT_TRUE(writeWholeFile(path, data, error));
        LineReader reader;
        ASSERT_TRUE(reader.open(path));
        std::string line;
        ASSERT_TRUE(reader.next(line, c.limit));
        EXPECT_EQ(line.size(), std::min(c.lineLength, c.limit + 1))
            << c.lineLength << " / " << c.limit;
        // Never more than what the limit needs was kept.
        EXPECT_LE(line.capacity(), 2 * (c.limit + 1) + 64);
    }
}

TEST(Lines, SpecialFilesAndFoldersAreRefusedWithoutBlocking) {
    auto fifo = scratch("fifo").string();
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto link = scratch("zero").string();
    std::filesystem::remove(link);
    std::filesystem::create_symlink("/dev/zero", link);
    auto folder = scratch("folder").string();
    std::filesystem::create_directories(folder);
    const std::string special =
        "Il percorso non indica un file normale (dispositivo, FIFO o socket)";
    for (const auto& [path, why] : {std::pair{fifo, special},
                                    {link, special},
                                    {std::string("/dev/null"), special},
                                    {folder, std::string("Il percorso indica una cartella")}}) {
        LineReader reader;
        EXPECT_FALSE(reader.open(path)) << path;
        // The message names the file.
        EXPECT_EQ(reader.error(), why + ": " + path);
        std::string data, error;
        EXPECT_FALSE(readWholeFile(path, data, error)) << path;
        EXPECT_EQ(error, why + ": " + path);
    }
    // A link to a regular file is read.
    auto file = scratch("plain.txt").string();
    std::string error;
    ASSERT_TRUE(writeWholeFile(file, "a\r\n", error));
    auto toFile = scratch("to_plain").string();
    std::filesystem::remove(toFile);
    std::filesystem::create_symlink(file, toFile);
    EXPECT_TRUE(checkRegularFile(toFile, error));
    LineReader reader;
    EXPECT_TRUE(reader.open(toFile));
}
