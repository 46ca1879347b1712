// The groups of four lines that file translation and `quenlor translate`
// read: a text with a NUL byte or a line past the limit (in the file's bytes,
// also when its UTF-8 decodes shorter) is refused where it is met.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text_groups.h"
#include "scratch_folder.h"
#include "text/lines.h"

using quenlor::engine::GroupRead;
using quenlor::engine::kMaxTextLine;
using quenlor::engine::readGroup;

namespace {

struct GroupCase {
    const char* what;
    std::string data;
    std::vector<GroupRead> reads;  // readGroup's answers, one by one
    size_t lastRows;               // rows of the last group read whole
};

std::string times(size_t n, const std::string& s) {
    std::string r;
    for (size_t i = 0; i < n; ++i) r += s;
    return r;
}

const std::string kA = "\xC3\xA0";  // "à" in UTF-8

const std::vector<GroupCase> kGroupCases = {
    {"empty", "", {GroupRead::End}, 0},
    {"six lines: four, then two",
     "a\nb\nc\nd\ne\nf\n",
     {GroupRead::Ok, GroupRead::Ok, GroupRead::End},
     2},
    {"a line at the limit", std::string(kMaxTextLine, 'a') + "\r\nb\n", {GroupRead::Ok}, 2},
    {"a line one past it",
     "a\n" + std::string(kMaxTextLine + 1, 'a') + "\r\n",
     {GroupRead::TooLong},
     0},
    {"the last line, without a line end",
     "a\n" + std::string(kMaxTextLine + 1, 'a'),
     {GroupRead::TooLong},
     0},
    // 65,537 bytes that end on a character's end: 32,769 characters once read.
    {"UTF-8 past the limit",
     "\xEF\xBB\xBF"
     "b" +
         times(40000, kA) + "\n",
     {GroupRead::TooLong},
     0},
    {"UTF-8 at the limit", "b" + times(32767, kA) + "c\n", {GroupRead::Ok, GroupRead::End}, 1},
    {"a NUL in the fifth line",
     std::string("a\nb\nc\nd\ne\0f\n", 12),
     {GroupRead::Ok, GroupRead::NotText},
     4},
    {"a NUL in a line past the limit",
     std::string(kMaxTextLine + 9, '\0'),
     {GroupRead::NotText},
     0},
};

class Groups : public quenlor_test::Folder {};

}  // namespace

TEST_F(Groups, RefusedWhereTheyAreMet) {
    for (const auto& c : kGroupCases) {
        put(path("t.txt"), c.data);
        quenlor::text::LineReader reader;
        ASSERT_TRUE(reader.open(path("t.txt"))) << c.what;
        std::vector<std::string> rows;
        size_t lastRows = 0;
        for (GroupRead want : c.reads) {
            const GroupRead got = readGroup(reader, rows);
            EXPECT_EQ(got, want) << c.what;
            if (got == GroupRead::Ok) lastRows = rows.size();
            if (got != GroupRead::Ok) break;
        }
        EXPECT_EQ(lastRows, c.lastRows) << c.what;
        for (const auto& row : rows) EXPECT_LE(row.size(), kMaxTextLine + 1) << c.what;
    }
}
