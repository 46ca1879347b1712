// The file translation shared by the window and `quenlor translate`: what
// reaches the sink, in which encoding, and how it ends when a front end
// stops it, a line cannot be written or the text is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/file_translation.h"
#include "scratch_folder.h"
#include "text/lines.h"
#include "vocab/store.h"

namespace engine = quenlor::engine;
namespace text = quenlor::text;
using Kind = engine::FileTranslationEnd::Kind;

namespace {

// Records each line written and each change of the encoding ("#8" UTF-8,
// "#B" with a byte-order mark, "#W" Windows-1252); refuses the `failAt`-th
// line (from 1).
class RecordingSink : public engine::LineSink {
public:
    explicit RecordingSink(int failAt) : failAt_(failAt) {}
    void setEncoding(text::Encoding e) override {
        const std::string mark = e == text::Encoding::Utf8      ? "#8"
                                 : e == text::Encoding::Utf8Bom ? "#B"
                                                                : "#W";
        if (mark != encoding_) events.push_back(encoding_ = mark);
    }
    bool write(std::string_view line) override {
        if (++written_ == failAt_) return false;
        EXPECT_TRUE(failAt_ == 0 || written_ < failAt_) << "a write after a failed one";
        events.emplace_back(line);
        return true;
    }
    std::vector<std::string> events;

private:
    int failAt_, written_ = 0;
    std::string encoding_;
};

// Translates a sentence into "<sentence>", its transcription "~sentence";
// stops before the `stopAt`-th group (from 1).
class MarkingSteps : public engine::SentenceTranslator {
public:
    explicit MarkingSteps(int stopAt) : stopAt_(stopAt) {}
    bool stop(const text::LineReader&) override { return ++groups_ == stopAt_; }
    engine::TranslatedSentence translate(const std::string& sentence) override {
        line_ = "<" + sentence + ">";
        transcription_ = "~" + sentence;
        return {line_, transcription_};
    }

private:
    int stopAt_, groups_ = 0;
    std::string line_, transcription_;
};

// The steps stop before group `stopAt`, the sink refuses line `failAt`
// (from 1; 0 never).
struct Case {
    const char* what;
    std::string text;
    engine::FileLayout layout;
    Kind end;
    std::vector<std::string> events;
    int stopAt = 0, failAt = 0;
};

const std::string kRule = engine::kPronunciationRule;
const engine::FileLayout kFormatted{true, false}, kPlain{false, false}, kPron{false, true},
    kLayout{true, false, true}, kLayoutPron{true, true, true};

const std::vector<Case> kCases = {
    {"formatted: a group cut at its full stops",
     "la casa. il gatto\nla nave\n",
     kFormatted,
     Kind::Done,
     {"#W", "<la casa>", "< il gatto la nave>"}},
    {"plain: a group is one line, the last group shorter",
     "a. b\nc\nd\ne\nf\n",
     kPlain,
     Kind::Done,
     {"#W", "<a. b c d e>", "<f>"}},
    {"pronunciation: rule, transcription and a blank after each line",
     "a\nb\n",
     kPron,
     Kind::Done,
     {"#W", "<a b>", kRule, "~a b", " "}},
    {"an empty text: no line, the encoding still set", "", kPlain, Kind::Done, {"#W"}},
    {"layout kept: each line alone, blank lines too, nothing formatted",
     "la casa. il gatto\n\n\nla nave\n\n",
     kLayout,
     Kind::Done,
     {"#W", "<la casa. il gatto>", "<>", "<>", "<la nave>", "<>"}},
    {"layout kept with the transcription: a block after each line",
     "a\n\n",
     kLayoutPron,
     Kind::Done,
     {"#W", "<a>", kRule, "~a", " ", "<>", kRule, "~", " "}},
    {"UTF-8 with a byte-order mark: every line in it",
     "\xEF\xBB\xBF\xC3\xA0\n1\n2\n3\n4\n",
     kPlain,
     Kind::Done,
     {"#B", "<\xE0 1 2 3>", "<4>"}},
    {"stopped before the second group: the first stays written",
     "1\n2\n3\n4\n5\n",
     kPlain,
     Kind::Cancelled,
     {"#W", "<1 2 3 4>"},
     2},
    {"stopped before the first group", "1\n", kPlain, Kind::Cancelled, {"#W"}, 1},
    {"the transcription's rule refused: nothing more is written",
     "1\n2\n3\n4\n5\n",
     kPron,
     Kind::WriteFailed,
     {"#W", "<1 2 3 4>"},
     0,
     2},
    {"a NUL in the second group: the first stays written",
     std::string("1\n2\n3\n4\n5\0\n", 12),
     kPlain,
     Kind::Refused,
     {"#W", "<1 2 3 4>"}},
};

class FileTranslationRoutine : public quenlor_test::Folder {};

}  // namespace

TEST_F(FileTranslationRoutine, WritesEachGroupAndEndsAsItsStepsSay) {
    for (const Case& c : kCases) {
        put(path("t.txt"), c.text);
        text::LineReader reader;
        ASSERT_TRUE(reader.open(path("t.txt"))) << c.what;
        RecordingSink sink(c.failAt);
        MarkingSteps steps(c.stopAt);
        const engine::FileTranslationEnd end = engine::translateText(reader, sink, steps, c.layout);
        EXPECT_EQ(end.kind, c.end) << c.what;
        EXPECT_EQ(end.refused,
                  c.end == Kind::Refused ? engine::GroupRead::NotText : engine::GroupRead::Ok)
            << c.what;
        EXPECT_EQ(sink.events, c.events) << c.what;
    }
}

TEST_F(FileTranslationRoutine, TheTranslatorsStepTranscribesItsTranscriptionOnceMore) {
    const std::vector<std::string> entries = {"casa=house", "la=the"};
    const quenlor::vocab::Store table(entries);
    engine::TranslationOptions options;
    options.pronunciation = true;
    engine::Translator translator(table, options);
    translator.setFragments({"y=x", "x=h"});
    put(path("t.txt"), "La casa.\n");
    text::LineReader reader;
    ASSERT_TRUE(reader.open(path("t.txt")));
    RecordingSink sink(0);
    engine::TranslatorSentences steps(translator);
    EXPECT_EQ(engine::translateText(reader, sink, steps, {true, true}).kind, Kind::Done);
    // The fragments change a transcription again: once is not twice.
    EXPECT_EQ(translator.transcribe("The house"), "txe xouse");
    EXPECT_EQ(sink.events, (std::vector<std::string>{"#W", "The house", kRule, "tye youse", " "}));
}
