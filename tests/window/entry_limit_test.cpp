// One line limit at every door: an entry or a fragment whose line in its
// file would pass what opening reads (65,536 bytes in the file's encoding)
// never enters the table or the fragment list, and no save writes one, so a
// saved vocabulary always opens again.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "vocab/vocabulary_file.h"

using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;
using quenlor::script::InputAnswer;
using quenlor::shell::MsgAnswer;
using quenlor::shell::Quenlor;
namespace vocab = quenlor::vocab;

namespace {

std::string times(size_t n, const std::string& piece) {
    std::string s;
    s.reserve(n * piece.size());
    for (size_t i = 0; i < n; ++i) s += piece;
    return s;
}

// Windows-1252: "\x80" is "€" (three bytes in UTF-8), "\xE8" is "è" (two).
const std::string kEuros = times(30000, "\x80");  // 90,000 bytes in UTF-8

class Doors : public quenlor_test::Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        window = std::make_unique<Window>();
    }
    struct Window {
        std::ostringstream out;
        HeadlessPlatform platform{out};
        Quenlor q{platform};
    };
    std::unique_ptr<Window> window;
    Quenlor& q() { return window->q; }
    // A click whose dialogs take the queued answers; one left unanswered
    // fails the test.
    void click(const std::string& name) {
        try {
            q().click(name);
        } catch (const quenlor::script::ScriptError& e) {
            ADD_FAILURE() << name << ": " << e.message << "\n" << window->out.str().substr(0, 3000);
        }
    }
    void listClick(const std::string& name, int row) {
        try {
            q().listClick(name, row);
        } catch (const quenlor::script::ScriptError& e) {
            ADD_FAILURE() << name << ": " << e.message;
        }
    }
    void answer(const std::string& text) { window->platform.queue(InputAnswer{text}); }
    void answer(MsgAnswer a) { window->platform.queue(a); }
    // A vocabulary in UTF-8 ("città=city"), opened.
    void openUtf8(const std::string& fragments = "") {
        put(path("v.voc"), "citt\xC3\xA0=city\r\n");
        put(path("v.PRC"), fragments);
        window->platform.queue(FileAnswer{path("v.voc")});
        click("aprifile");
        ASSERT_EQ(q().vocabulary().encoding(), quenlor::text::Encoding::Utf8);
    }
    // What the window showed since the last call, one line a dialog.
    std::vector<std::string> shown() {
        std::vector<std::string> lines;
        std::istringstream in(window->out.str());
        window->out.str("");
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // Dialogs of `lines` that refuse with the limit: OK boxes with the
    // exclamation icon naming 65536.
    static size_t refusals(const std::vector<std::string>& lines) {
        size_t n = 0;
        for (const auto& l : lines)
            n += l.rfind("msgbox icon=exclamation buttons=ok", 0) == 0 &&
                 l.find("65536 byte") != std::string::npos;
        return n;
    }
    // The vocabulary as it would open now.
    vocab::LoadResult reopen(const std::string& file) {
        vocab::Store slots;
        return vocab::loadVocabulary(file, slots, 10);
    }
};

}  // namespace

TEST_F(Doors, AdditionAndChangeThroughTheList) {
    openUtf8();
    shown();
    // A translation of 30,000 "€" (90,000 bytes in this file) is refused and
    // the loop starts again; so is a lemma too long on its own.
    answer("casa");
    answer(kEuros);
    answer(times(70000, "a"));
    // At the limit: "casa=" and 32,765 "è" take 65,535 bytes; one more
    // takes 65,537 and is refused.
    answer("casa");
    answer(times(32766, "\xE8"));
    answer("casa");
    answer(times(32765, "\xE8"));
    answer("");
    click("aggVoc");
    auto lines = shown();
    EXPECT_EQ(refusals(lines), 3u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (refusals({lines[i]}) == 0) continue;
        EXPECT_NE(lines[i + 1].find("prompt=\"Vocabolo o Frase da inserire:\""), std::string::npos)
            << "a refusal starts the loop again";
    }
    ASSERT_EQ(q().vocabulary().count(), 2);
    EXPECT_EQ(q().vocabulary()[1], "casa=" + times(32765, "\xE8"));

    // A change through the list that would be too long leaves the entry.
    click("CanModVoc");
    answer("citt\xE0=" + kEuros);
    listClick("ListaVocaboli", 2);
    EXPECT_EQ(refusals(shown()), 1u);
    EXPECT_EQ(q().vocabulary()[2], "citt\xE0=city");

    answer(MsgAnswer::Yes);
    click("riorVoc");
    EXPECT_EQ(reopen(path("v.voc")).status, vocab::LoadResult::Status::Ok);
    EXPECT_EQ(q().vocabulary().count(), 2);
}

TEST_F(Doors, PanelLeavesTooLongPairsInItsAreas) {
    openUtf8();
    const std::string longLemma = times(70000, "a");
    // Merge: the long pair stays at the top of both areas, still paired;
    // the others are added.
    click("unFram");
    q().c("TestoGest1").setText("alfa\r\n" + longLemma + "\r\nbeta");
    q().c("TestoGest2").setText("a\r\nlungo\r\nb");
    answer(MsgAnswer::Yes);
    shown();
    click("ComGest");
    EXPECT_EQ(refusals(shown()), 1u);
    EXPECT_EQ(q().vocabulary().count(), 3);
    EXPECT_EQ(q().c("TestoGest1").text(), longLemma + "\r\n");
    EXPECT_EQ(q().c("TestoGest2").text(), "lungo\r\n");

    // Substitution and addition, one line and two lines a record.
    for (const char* mode : {"CorLin", "CorSov"}) {
        const bool stacked = std::string(mode) == "CorSov";
        const std::string record = stacked ? "nuovo\r\n" + kEuros : "nuovo=" + kEuros;
        click(mode);
        q().c("TestoGest1").setText((stacked ? "gamma\r\ng\r\n" : "gamma=g\r\n") + record);
        answer(MsgAnswer::Yes);
        click("ComGest");
        EXPECT_EQ(refusals(shown()), 1u) << mode;
        EXPECT_EQ(q().c("TestoGest1").text(), record + "\r\n") << mode;
    }
    EXPECT_EQ(q().vocabulary().count(), 4);  // gamma=g once: the second time it exists already
    answer(MsgAnswer::Yes);
    click("riorVoc");
    EXPECT_EQ(reopen(path("v.voc")).status, vocab::LoadResult::Status::Ok);
}

TEST_F(Doors, FragmentsAddedOrChanged) {
    openUtf8("a=b\r\n");
    shown();
    // 25,000 "€" take 75,002 bytes as a line of this UTF-8 fragment file.
    const std::string fragment = "x=" + times(25000, "\x80");
    answer(fragment);
    answer("c=d");
    answer("");
    click("insFram");
    auto lines = shown();
    EXPECT_EQ(refusals(lines), 1u);
    EXPECT_EQ(q().c("ListPron").items(), (std::vector<std::string>{"a=b", "c=d"}));

    click("cancFram");
    answer(fragment);
    listClick("ListPron", 0);
    EXPECT_EQ(refusals(shown()), 1u);
    EXPECT_EQ(q().c("ListPron").items()[0], "a=b");

    click("rioPron");
    std::vector<std::string> read;
    std::string error;
    EXPECT_TRUE(vocab::loadLines(path("v.PRC"), read, error)) << error;
}

TEST_F(Doors, SavesNeverWriteALineOpeningRefuses) {
    openUtf8("a=b\r\n");
    // Lines that came in past every door (as an older version let them);
    // the entry is too long in any encoding, the copy's Windows-1252 too.
    quenlor::shell::Quenlor::Testing::Vocaboli(q()).append("zeta=" + times(70000, "z"));
    quenlor::shell::Quenlor::Testing::VocModificato(q()) = 1;
    q().c("ListPron").addItem("x=" + times(25000, "\x80"));
    const std::string voc = get(path("v.voc")), prc = get(path("v.PRC"));
    shown();

    answer(MsgAnswer::Yes);
    click("riorVoc");
    auto lines = shown();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("65536 byte"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("rimasto com'era"), std::string::npos);
    EXPECT_LT(lines.back().size(), 1500u) << "the entry is quoted in part only";
    EXPECT_EQ(get(path("v.voc")), voc);

    click("rioPron");
    lines = shown();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("65536 byte"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("non sono stati salvati"), std::string::npos);
    EXPECT_NE(lines.back().find("rimasto com'era"), std::string::npos);
    EXPECT_EQ(get(path("v.PRC")), prc) << "the message says so: the file must be as it was";

    // The copy refuses it too, leaving an earlier copy.
    put(path("v.COP"), "vecchia copia\r\n");
    click("copiaVoc");
    lines = shown();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("65536 byte"), std::string::npos) << lines.back();
    EXPECT_EQ(get(path("v.COP")), "vecchia copia\r\n");
}

TEST_F(Doors, CreationLeavesOutWhatCouldNotBeOpened) {
    openUtf8();
    // crea vocabolario: an entry too long for the new Windows-1252 file
    // (put in the table past the doors) is left out, and the user told.
    quenlor::shell::Quenlor::Testing::Vocaboli(q()).append("zeta=" + times(70000, "z"));
    click("NuovoVoc");
    q().c("Check0").setValue(1);
    q().c("Text1").setText("nuovo");
    shown();
    click("Command1");
    EXPECT_EQ(refusals(shown()), 1u);
    EXPECT_EQ(get(path("nuovo.VOC")), "citt\xE0=city\r\n");

    // crea vocabolario da file: an entry line too long is not written, and
    // the message quotes it in part only.
    put(path("in.txt"), "uno=one\r\nlungo=" + times(70000, "x") + "\r\ndue=two\r\n");
    window->platform.queue(FileAnswer{path("in.txt")});
    click("VocCorrLin");
    auto lines = shown();
    EXPECT_EQ(refusals(lines), 1u);
    EXPECT_LT(lines.back().size(), 1500u);
    EXPECT_EQ(get(path("in.txt MOD")), "uno=one\r\ndue=two\r\n");
}

TEST_F(Doors, PhraseFormattingLeavesAnEntryThatWouldGrowPastTheLimit) {
    // formatta frasi spaces punctuation out: 30,000 "a," become 60,000
    // "a , " and more, past the limit; the entry stays as it was.
    const std::string entry = "voce=" + times(30000, "a,");
    put(path("v.voc"), "ab=" + std::string("c ,d") + "\r\n" + entry + "\r\n");
    put(path("v.PRC"), "");
    window->platform.queue(FileAnswer{path("v.voc")});
    click("aprifile");
    shown();
    click("formFrasi");
    EXPECT_EQ(refusals(shown()), 1u);
    EXPECT_EQ(q().vocabulary()[2], entry);
    EXPECT_EQ(q().vocabulary()[1], "ab=c , d");
}

TEST_F(Doors, AdditionFromTheUnknownWords) {
    openUtf8();
    click("tradImm");
    q().c("TestoIn").setText("Casa");
    int enter = 13;
    q().keyEvent("TestoIn", enter);
    click("paroleIgnote");
    ASSERT_EQ(q().c("ListaIgnote").items(), std::vector<std::string>{"casa (1)"});
    shown();
    // A translation too long for this UTF-8 file is refused, the word stays.
    answer(kEuros);
    listClick("ListaIgnote", 0);
    EXPECT_EQ(refusals(shown()), 1u);
    EXPECT_EQ(q().vocabulary().count(), 1);
    EXPECT_EQ(q().c("ListaIgnote").count(), 1);
    answer("house");
    listClick("ListaIgnote", 0);
    EXPECT_EQ(q().vocabulary()[1], "casa=house");
    EXPECT_EQ(q().c("ListaIgnote").count(), 0);
}
