// The records of "crea vocabolario da file": every line is checked to be text
// before it is used, whichever layout and whichever line it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creation/vocabulary_from_text.h"
#include "scratch_folder.h"

using namespace quenlor::creation;
using quenlor_test::Folder;

namespace {

class Records : public Folder {};

// What reading the whole input gives: each record, or the way it ended.
std::vector<std::string> readAll(const std::string& file, bool stacked) {
    quenlor::text::LineReader reader;
    EXPECT_TRUE(reader.open(file));
    std::vector<std::string> got;
    std::string record;
    for (;;) {
        switch (readRecord(reader, stacked, record)) {
            case RecordRead::Record:
                got.push_back(record);
                continue;
            case RecordRead::Unpaired:
                got.push_back("unpaired " + record);
                break;
            case RecordRead::NotText:
                got.push_back("not text");
                break;
            case RecordRead::End:
                got.push_back("end");
                break;
        }
        return got;
    }
}

}  // namespace

TEST_F(Records, EveryLineIsCheckedOnEveryPath) {
    using L = std::vector<std::string>;
    const std::string nul(1, '\0');
    struct Case {
        std::string input;
        bool stacked;
        L records;
    } cases[] = {
        {"casa=house\r\ncane=dog\r\n", false, {"casa=house", "cane=dog", "end"}},
        {"cane\r\ndog\r\ngatto\r\ncat", true, {"cane=dog", "gatto=cat", "end"}},
        {"cane\r\ndog\r\ntopo\r\n", true, {"cane=dog", "unpaired topo"}},
        {"", true, {"end"}},
        {"casa=house\r\n" + nul + "=x\r\n", false, {"casa=house", "not text"}},
        {"ca" + nul + "ne\r\ndog\r\n", true, {"not text"}},  // in the lemma line
        {"cane\r\nd" + nul + "g\r\n", true, {"not text"}},   // in the translation line
        {"cane\r\ndog\r\n" + nul + "\x01\r\n", true, {"cane=dog", "not text"}},  // the last, odd
        {nul + "\x01\x02=\r\n", true, {"not text"}},  // one binary line alone
    };
    for (const auto& c : cases) {
        put(path("in.txt"), c.input);
        EXPECT_EQ(readAll(path("in.txt"), c.stacked), c.records) << c.input;
    }
}
