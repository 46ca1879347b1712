// The file translation shared by the window and `quenlor translate`: what
// reaches the sink, in which encoding, and how it ends when a front end
// stops it, a line cannot be written or the text is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_translation.h"
#include "engine/parallel_translation.h"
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
// stops before the `stopAt`-th group (from 1); a sentence "boom" throws.
class MarkingSteps : public engine::SentenceTranslator {
public:
    explicit MarkingSteps(int stopAt) : stopAt_(stopAt) {}
    bool stop(const text::LineReader&) override { return ++groups_ == stopAt_; }
    engine::TranslatedSentence translate(const std::string& sentence) override {
        if (sentence == "boom") throw std::runtime_error("boom");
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

// The same text on `threads` workers, each with steps of its own.
struct InParallel {
    std::vector<std::unique_ptr<MarkingSteps>> steps;
    std::vector<engine::SentenceTranslator*> workers;
    explicit InParallel(int threads) {
        for (int t = 0; t < threads; ++t) {
            steps.push_back(std::make_unique<MarkingSteps>(0));
            workers.push_back(steps.back().get());
        }
    }
    engine::FileTranslationEnd run(text::LineReader& reader, engine::LineSink& sink,
                                   const engine::FileLayout& layout) {
        return engine::translateTextInParallel(reader, sink, workers, layout);
    }
};

TEST_F(FileTranslationRoutine, OnSeveralThreadsWritesWhatOneThreadWrites) {
    // The cases of one thread (those without a stop), and long texts whose
    // groups go to many batches: a refused line, a refused write and a
    // worker's failure far into the text.
    std::vector<Case> cases;
    for (const Case& c : kCases)
        if (c.stopAt == 0) cases.push_back(c);
    std::string longText;
    for (int i = 0; i < 3000; ++i) longText += "riga " + std::to_string(i) + ". e poi\n";
    for (const auto& layout : {kFormatted, kPlain, kPron, kLayout, kLayoutPron})
        cases.push_back({"a long text", longText, layout, Kind::Done, {}});
    std::string longLines;
    for (int i = 0; i < 300; ++i) longLines += std::string(5000 + i, 'a' + i % 26) + " fine.\n";
    cases.push_back(
        {"long lines: batches cut by their bytes", longLines, kFormatted, Kind::Done, {}});
    cases.push_back({"a NUL far into the text",
                     longText + std::string("x\0\n", 3) + longText,
                     kPlain,
                     Kind::Refused,
                     {}});
    cases.push_back(
        {"a write refused far into the text", longText, kPron, Kind::WriteFailed, {}, 0, 2500});
    for (const Case& c : cases) {
        put(path("t.txt"), c.text);
        text::LineReader oneReader;
        ASSERT_TRUE(oneReader.open(path("t.txt")));
        RecordingSink one(c.failAt);
        MarkingSteps steps(0);
        const engine::FileTranslationEnd expected =
            engine::translateText(oneReader, one, steps, c.layout);
        ASSERT_EQ(expected.kind, c.end) << c.what;
        for (int threads : {1, 2, 5}) {
            text::LineReader reader;
            ASSERT_TRUE(reader.open(path("t.txt")));
            RecordingSink many(c.failAt);
            const engine::FileTranslationEnd end = InParallel(threads).run(reader, many, c.layout);
            EXPECT_EQ(end.kind, expected.kind) << c.what << ", threads " << threads;
            EXPECT_EQ(end.refused, expected.refused) << c.what << ", threads " << threads;
            EXPECT_EQ(many.events, one.events) << c.what << ", threads " << threads;
        }
    }
}

TEST_F(FileTranslationRoutine, OnSeveralThreadsAFailureComesAfterTheGroupsBeforeIt) {
    std::string text;
    for (int i = 0; i < 400; ++i) text += std::to_string(i) + "\n";
    text += "boom\n";
    for (int i = 0; i < 400; ++i) text += std::to_string(i) + "\n";
    put(path("t.txt"), text);
    text::LineReader reader;
    ASSERT_TRUE(reader.open(path("t.txt")));
    RecordingSink sink(0);
    EXPECT_THROW(InParallel(4).run(reader, sink, kLayout), std::runtime_error);
    // "#W" and the 400 lines before the one that failed, no line after it.
    ASSERT_EQ(sink.events.size(), 401u);
    EXPECT_EQ(sink.events.back(), "<399>");
}

TEST_F(FileTranslationRoutine, OnSeveralThreadsTheEncodingChangesWhereTheReaderLearntIt) {
    // From a pipe, UTF-8 is known from its first bytes on, far into the text.
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "riga\n";
    text += "citt\xC3\xA0\n";
    for (int i = 0; i < 200; ++i) text += "riga\n";
    auto translated = [&](int threads) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        std::thread writer([&] {
            EXPECT_EQ(::write(fds[1], text.data(), text.size()), ssize_t(text.size()));
            ::close(fds[1]);
        });
        std::FILE* in = ::fdopen(fds[0], "rb");
        text::LineReader reader;
        reader.attach(in);
        RecordingSink sink(0);
        if (threads == 0) {
            MarkingSteps steps(0);
            EXPECT_EQ(engine::translateText(reader, sink, steps, kPlain).kind, Kind::Done);
        } else {
            EXPECT_EQ(InParallel(threads).run(reader, sink, kPlain).kind, Kind::Done);
        }
        writer.join();
        std::fclose(in);
        return sink.events;
    };
    const std::vector<std::string> one = translated(0);
    ASSERT_NE(std::find(one.begin(), one.end(), "#8"), one.end());
    EXPECT_EQ(translated(3), one);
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

TEST_F(FileTranslationRoutine, TranslatorCopiesOnSeveralThreadsTranslateAsOneTranslator) {
    // Phrases, a notation, words a letter away from an entry, a word order
    // a permutation finds: every option that keeps state from line to line.
    std::vector<std::string> entries = {"a=to",
                                        "bianca casa=white house",
                                        "cane (m)=dog",
                                        "casa=house",
                                        "casa bianca=white house",
                                        "gatto=cat",
                                        "gatto nero il=the black cat",
                                        "il=the",
                                        "la=the",
                                        "nave=ship",
                                        "rosso=red",
                                        "verde=green"};
    std::sort(entries.begin(), entries.end());
    const quenlor::vocab::Store table(entries);
    const std::vector<std::string> words = {"casa", "case",  "bianca", "cane", "gatto", "gatti",
                                            "il",   "la",    "nave",   "navi", "rosso", "verde",
                                            "nero", "Casa.", "di",     "e,",   "Il"};
    std::string text;
    unsigned seed = 7;
    for (int line = 0; line < 900; ++line) {
        for (int w = 0; w < 9; ++w) {
            seed = seed * 1103515245u + 12345u;
            text += words[(seed >> 16) % words.size()] + (w < 8 ? " " : "\n");
        }
    }
    put(path("t.txt"), text);
    auto with = [](auto set) {
        engine::TranslationOptions o;
        set(o);
        return o;
    };
    const std::vector<std::pair<const char*, engine::TranslationOptions>> optionSets = {
        {"default", {}},
        {"similarity 1", with([](auto& o) { o.similarity = true, o.similarityLimit = 1; })},
        {"permutations, notations, sections", with([](auto& o) {
             o.permutations = true, o.permutationLimit = 3, o.notations = true, o.sections = true;
         })},
        {"similar words, unknown marked",
         with([](auto& o) { o.similarity = true, o.similarWords = true, o.markUnknown = true; })},
        {"layout, pronunciation",
         with([](auto& o) { o.keepLayout = true, o.pronunciation = true; })},
        {"literal 2, highlight, reverse", with([](auto& o) {
             o.literal = true, o.literalLimit = 2, o.highlight = true, o.inverted = true;
         })},
    };
    for (const auto& [what, options] : optionSets) {
        const engine::FileLayout layout{options.formatted, options.pronunciation,
                                        options.keepLayout};
        auto translator = [&] {
            auto t = std::make_unique<engine::Translator>(table, options);
            t->setFragments({"a=e", "ca=ka"});
            return t;
        };
        const auto first = translator();
        engine::TranslatorSentences oneSteps(*first);
        text::LineReader oneReader;
        ASSERT_TRUE(oneReader.open(path("t.txt")));
        RecordingSink one(0);
        ASSERT_EQ(engine::translateText(oneReader, one, oneSteps, layout).kind, Kind::Done);

        const auto prototype = translator();
        prototype->prepareIndex();
        std::vector<std::unique_ptr<engine::Translator>> copies;
        std::vector<std::unique_ptr<engine::TranslatorSentences>> steps;
        std::vector<engine::SentenceTranslator*> workers;
        for (int t = 0; t < 4; ++t) {
            copies.push_back(std::make_unique<engine::Translator>(*prototype));
            steps.push_back(std::make_unique<engine::TranslatorSentences>(*copies.back()));
            workers.push_back(steps.back().get());
        }
        text::LineReader reader;
        ASSERT_TRUE(reader.open(path("t.txt")));
        RecordingSink many(0);
        ASSERT_EQ(engine::translateTextInParallel(reader, many, workers, layout).kind, Kind::Done);
        EXPECT_EQ(many.events, one.events) << what;
    }
}
