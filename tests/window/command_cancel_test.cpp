// "Annulla" on the progress of a long command: one that changes the
// vocabulary leaves it exactly as before, one that writes a file leaves the
// earlier file whole, a translation keeps what was translated; and each says
// so. The platform cancels at its N-th progress call; the same command run
// to its end shows that the cancel came after it had begun to change things.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cancelling_platform.h"
#include "scratch_folder.h"
#include "shell/quenlor.h"
#include "vocab/table_copy.h"

using quenlor::script::FileAnswer;
using quenlor::shell::MsgAnswer;
using quenlor::shell::Quenlor;

namespace {

constexpr int kEntries = 3000;

// Entries out of order, every other one not in form ("Voce8 = Word8"):
// formatting, sorting and saving all change them.
std::string vocabulary() {
    std::string voc;
    for (int i = kEntries; i >= 1; --i) {
        const std::string n = std::to_string(i);
        voc += i % 2 ? "voce" + n + "=word" + n + "\r\n" : "Voce" + n + " = Word" + n + "\r\n";
    }
    return voc;
}

// Lines "prefixNsuffix" for N in 1..count, each ended by CR LF.
std::string numbered(const std::string& prefix, int count, const std::string& suffix = "") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + suffix + "\r\n";
    return text;
}

struct Table {
    int32_t count;
    std::vector<std::string> slots;
    bool modified;
    int mark;
    bool operator==(const Table&) const = default;
};

class CommandCancel : public quenlor_test::Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        put(path("v.voc"), vocabulary());
        put(path("v.PRC"), "");
        put(path("v.PRA"), "");
    }

    // A window on v.voc; its progress cancels once told to.
    struct Session {
        std::ostringstream out;
        quenlor_test::CancellingPlatform platform{out};
        Quenlor q{platform};
        std::string folder;  // the vocabulary's, with its final "/"
        explicit Session(const std::string& voc) : folder(voc.substr(0, voc.rfind('/') + 1)) {
            platform.queue(FileAnswer{voc});
            EXPECT_TRUE(q.click("aprifile"));
            EXPECT_EQ(q.vocabulary().count(), kEntries);
        }
        Table table() const {
            Table t{q.vocabulary().count(), {}, q.vocabulary().modified(), q.modifiedMark()};
            for (int32_t i = 1; i <= t.count; ++i) t.slots.emplace_back(q.vocabulary()[i]);
            return t;
        }
        bool told(const std::string& text) const {
            return out.str().find(text) != std::string::npos;
        }
    };
    // Runs `command` to its end on a fresh window and checks that it reports
    // its progress more than `cancelAt` times, so that a cancel there comes
    // in its middle.
    template <typename Run>
    void reportsOften(Run&& command, int cancelAt) {
        Session whole(path("v.voc"));
        const int before = whole.platform.calls;
        command(whole);
        EXPECT_GT(whole.platform.calls - before, cancelAt + 10);
    }
};

constexpr int kCancelAt = 100;

TEST_F(CommandCancel, ACancelledChangeLeavesTheVocabularyAsBefore) {
    struct Command {
        const char* name;
        void (*run)(Session&);
    };
    const Command commands[] = {
        {"formFrasi", [](Session& s) { s.q.click("formFrasi"); }},
        {"merge",
         [](Session& s) {
             s.q.click("unFram");
             s.q.c("TestoGest1").setText(numbered("nuova", kEntries));
             s.q.c("TestoGest2").setText(numbered("new", kEntries));
             s.platform.queue(MsgAnswer::Yes);
             s.q.click("ComGest");
         }},
        {"substitution",
         [](Session& s) {
             s.q.click("CorLin");
             s.q.c("TestoGest1").setText(numbered("altra", kEntries, "=other"));
             s.platform.queue(MsgAnswer::Yes);
             s.q.click("ComGest");
         }},
        {"deletion",
         [](Session& s) {
             // Whole entries: each deletes its own, without a question.
             std::string lines;
             for (int i = 1; i <= kEntries; i += 2)
                 lines += "voce" + std::to_string(i) + "=word" + std::to_string(i) + "\r\n";
             s.q.click("canFram");
             s.q.c("TestoGest1").setText(lines);
             s.platform.queue(MsgAnswer::Yes);
             s.q.click("ComGest");
         }},
        {"importaGlos",
         [](Session& s) {
             s.platform.queue(FileAnswer{s.folder + "termini.tsv"});
             s.q.click("importaGlos");
         }},
    };
    put(path("termini.tsv"), numbered("termine", kEntries, "\tterm"));
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        reportsOften(command.run, kCancelAt);
        Session s(path("v.voc"));
        // A step before: the cancelled command must leave it undoable.
        s.q.click("EsegOrd");
        const Table before = s.table();
        const size_t steps = s.q.history().size();
        ASSERT_EQ(steps, 1u);
        s.platform.cancelIn(kCancelAt);
        command.run(s);
        EXPECT_TRUE(s.platform.cancelled);
        EXPECT_EQ(s.table(), before);
        EXPECT_TRUE(s.told("interrotta: il vocabolario è rimasto com'era")) << s.out.str();
        // It records no step of its own.
        EXPECT_EQ(s.q.history().size(), steps);
        EXPECT_EQ(s.q.history().position(), steps);
        // The panel's areas keep their lines for another press, which runs
        // whole (the mode stays on: clicking it again would turn it off).
        if (std::string_view(command.name) == "merge" ||
            std::string_view(command.name) == "substitution" ||
            std::string_view(command.name) == "deletion") {
            s.platform.cancelIn(0);
            s.platform.queue(MsgAnswer::Yes);
            s.q.click("ComGest");
            EXPECT_NE(s.table(), before) << s.out.str();
        }
    }
}

TEST_F(CommandCancel, ACancelledWriteLeavesTheEarlierFileWhole) {
    put(path("testo.txt"), numbered("parola", kEntries, "=word"));
    struct Command {
        const char* name;
        std::string file;
        void (*run)(Session&);
    };
    const Command commands[] = {
        {"copiaVoc", path("v.COP"), [](Session& s) { s.q.click("copiaVoc"); }},
        {"riorVoc", path("v.voc"),
         [](Session& s) {
             s.platform.queue(MsgAnswer::Yes);
             s.q.click("riorVoc");
         }},
        {"esportaGlos", path("uscita.tsv"),
         [](Session& s) {
             s.platform.queue(FileAnswer{s.folder + "uscita.tsv"});
             s.q.click("esportaGlos");
         }},
        {"VocCorrLin", path("testo.txt MOD"),
         [](Session& s) {
             s.platform.queue(FileAnswer{s.folder + "testo.txt"});
             s.q.click("VocCorrLin");
         }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        const std::string earlier = command.file == path("v.voc") ? vocabulary() : "earlier\r\n";
        put(command.file, earlier);
        reportsOften(command.run, kCancelAt);
        EXPECT_NE(get(command.file), earlier);

        put(path("v.voc"), vocabulary());
        put(command.file, earlier);
        const std::vector<std::string> files = names();
        Session s(path("v.voc"));
        const Table before = s.table();
        s.platform.cancelIn(kCancelAt);
        command.run(s);
        EXPECT_TRUE(s.platform.cancelled);
        EXPECT_EQ(get(command.file), earlier);
        EXPECT_EQ(names(), files);  // no scratch file left behind
        // The save's sort is undone with its write.
        EXPECT_EQ(s.table(), before);
        EXPECT_TRUE(s.told("è rimasto com'era")) << s.out.str();
    }
}

// A table in form is not copied before "formatta frasi": cancelled, it is
// still left as it was, with the same message and the step before kept.
TEST_F(CommandCancel, ACancelledFormattingOfATableInFormLeavesItAsBefore) {
    put(path("v.voc"), numbered("voce", kEntries, "=word"));
    Session s(path("v.voc"));
    s.q.click("EsegOrd");
    const Table before = s.table();
    s.platform.cancelIn(kCancelAt);
    s.q.click("formFrasi");
    EXPECT_TRUE(s.platform.cancelled);
    EXPECT_EQ(s.table(), before);
    EXPECT_TRUE(s.told("interrotta: il vocabolario è rimasto com'era")) << s.out.str();
    EXPECT_EQ(s.q.history().size(), 1u);
}

TEST_F(CommandCancel, ACancelledSaveCountsAsNotSaved) {
    Session s(path("v.voc"));
    s.platform.cancelIn(kCancelAt);
    s.platform.queue(MsgAnswer::Yes);
    s.q.click("riorVoc");
    EXPECT_TRUE(s.platform.cancelled);
    EXPECT_TRUE(s.q.saveFailed());
    EXPECT_FALSE(s.q.c("riorVoc").checked());
    EXPECT_TRUE(s.told("Salvataggio interrotto: il vocabolario non è stato salvato"))
        << s.out.str();
}

TEST_F(CommandCancel, ACancelledTextTranslationKeepsWhatWasTranslated) {
    const std::string text = numbered("Voce", kEntries, ".");
    auto translate = [&](Session& s) {
        s.q.click("tradTest");
        s.q.c("TradTesto").setText(text);
        int enter = 13;
        s.q.keyEvent("TradTesto", enter);
        return s.q.c("TestoTot").text();
    };
    Session whole(path("v.voc"));
    const std::string all = translate(whole);
    Session s(path("v.voc"));
    s.platform.cancelIn(kCancelAt);
    const std::string part = translate(s);
    EXPECT_TRUE(s.platform.cancelled);
    EXPECT_EQ(s.platform.caption, "Traduzione del testo");
    EXPECT_GT(part.size(), 0u);
    EXPECT_LT(part.size(), all.size() / 2);
    EXPECT_EQ(all.compare(0, part.size(), part), 0);
    EXPECT_EQ(part.substr(part.size() - 2), "\r\n");
    EXPECT_TRUE(s.told("Traduzione interrotta: il riquadro contiene la traduzione fin qui"))
        << s.out.str();
}

TEST_F(CommandCancel, ACancelledOpeningKeepsTheVocabularyInMemory) {
    put(path("altro.voc"), numbered("altra", 2 * kEntries, "=other"));
    put(path("altro.PRC"), "");
    Session s(path("v.voc"));
    const Table before = s.table();
    s.platform.cancelIn(kCancelAt);
    s.platform.queue(FileAnswer{path("altro.voc")});
    s.q.click("aprifile");
    EXPECT_TRUE(s.platform.cancelled);
    EXPECT_EQ(s.q.vocabulary().path(), path("v.voc"));
    EXPECT_EQ(s.table(), before);
    EXPECT_TRUE(
        s.told("Apertura interrotta: il vocabolario " + path("altro.voc") + " non è stato aperto"))
        << s.out.str();
}

TEST_F(CommandCancel, ACancelledAnalysisLeavesTheAreasAsBefore) {
    std::string pairs;
    for (int i = 0; i < 2000; ++i) pairs.append("a").append(std::to_string(i)).append("=b\r\n");
    put(path("ImpostaSost.txt"), pairs);
    Session s(path("v.voc"));
    s.q.click("unFram");
    s.q.click("elimPar");
    s.q.c("TestoGest1").setText("a1, a2; a3. fine");
    s.q.c("TestoGest2").setText("a4, a5");
    s.platform.cancelIn(kCancelAt);
    s.q.click("ComAnalisi");
    EXPECT_TRUE(s.platform.cancelled);
    EXPECT_EQ(s.q.c("TestoGest1").text(), "a1, a2; a3. fine");
    EXPECT_EQ(s.q.c("TestoGest2").text(), "a4, a5");
    EXPECT_TRUE(s.told("Analisi interrotta: i riquadri sono rimasti come erano")) << s.out.str();
}

}  // namespace
