#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "script/headless_platform.h"
#include "shell/quenlor.h"
#include "shell/quenlor_testing.h"
#include "vocab/save_clean.h"
#include "vocab/save_file.h"

namespace fs = std::filesystem;
using quenlor::script::FileAnswer;
using quenlor::script::HeadlessPlatform;
using quenlor::shell::MsgAnswer;
using quenlor::shell::Quenlor;
using quenlor::vocab::cleanForSave;
using quenlor::vocab::ReplacingWriter;
using quenlor_test::Folder;
class SaveFile : public Folder {};
using Lines = std::vector<std::string>;

namespace {

struct CleanCase {
    const char* what;
    Lines slots;  // slots 1..n (slot 0 is added empty)
    Lines written;
};

const CleanCase kCleanCases[] = {
    {"lower case, blanks trimmed on both sides", {"  Casa  = House "}, {"casa=house"}},
    {"only code 32 is a blank", {"\tcasa=house\t"}, {"\tcasa=house\t"}},
    {"accented capitals",
     {"\xC8"
      "BANO=Ebony"},
     {"\xE8"
      "bano=ebony"}},
    {"empty slots are dropped", {"", "a=1", ""}, {"a=1"}},
    {"a slot identical to the one before is dropped", {"a=1", "a=1", "b=2"}, {"a=1", "b=2"}},
    {"entries that differ in case are both written", {"A=1", "a=1"}, {"a=1", "a=1"}},
    {"lemma equal to translation", {"ok=ok", " si = si ", "=", "No=no"}, {"no=no"}},
    {"a translation keeps its further =", {"a=b=c", "x = y = z "}, {"a=b=c", "x=y = z"}},
    {"plain twin after an annotated lemma", {"casa(sm)=house", "casa=house"}, {"casa(sm)=house"}},
    {"the twin keeps the blank before (", {"casa (sm)=house", "casa =house"}, {"casa (sm)=house"}},
    {"no twin without that blank",
     {"casa (sm)=house", "casa=house"},
     {"casa (sm)=house", "casa=house"}},
    {"the twin must follow at once",
     {"casa(sm)=house", "casa(sm)=x", "casa=house"},
     {"casa(sm)=house", "casa(sm)=x", "casa=house"}},
    // The dropped twin counts as an empty slot: its copy that follows is
    // no longer identical to the slot before it.
    {"after a dropped twin",
     {"casa(sm)=house", "casa=house", "casa=house"},
     {"casa(sm)=house", "casa=house"}},
    {"a twin is compared as stored", {"casa(sm)= house", "casa=house"}, {"casa(sm)=house"}},
    {"a note at the start of the lemma", {"(x)=y", "=y"}, {"(x)=y"}},
    {"entry without = is written as it stands",
     {"  Parola Sola ", "zeta=z"},
     {"parola sola", "zeta=z"}},
    {"blanks only: nothing to write", {"   ", "a=1"}, {"a=1"}},
};

Lines run(const Lines& slots, int32_t count) {
    const quenlor::vocab::Store table(slots);
    return cleanForSave(table.view().first(count));
}

}  // namespace

TEST(SaveCleaning, Rules) {
    for (const auto& c : kCleanCases)
        EXPECT_EQ(run(c.slots, static_cast<int32_t>(c.slots.size())), c.written) << c.what;
}

TEST(SaveCleaning, OnlySlotsUpToTheCountAndNoTwinBeyondIt) {
    EXPECT_EQ(run({"b=2", "a=1"}, 1), Lines{"b=2"});
    EXPECT_EQ(run({"casa(sm)=house", "casa=house"}, 1), Lines{"casa(sm)=house"});
    EXPECT_EQ(run({"a=1"}, 0), Lines{});
    const quenlor::vocab::Store table(Lines{"a=1", "b=2", "c=3"});
    int calls = 0;
    EXPECT_FALSE(cleanForSave(table, [&](std::string_view) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST_F(SaveFile, ReplacingWriterReplacesOnlyOnCommit) {
    const std::string voc = path("v.voc");
    // The new file unnamed until complete, then with a scratch name.
    for (bool unnamed : {true, false}) {
        put(voc, "old\r\n");
        ::chmod(voc.c_str(), 0640);
        ReplacingWriter::allowUnnamedFiles(unnamed);
        ReplacingWriter w;
        ASSERT_TRUE(w.open(voc));
        EXPECT_TRUE(w.write("uno"));
        EXPECT_TRUE(w.write(""));
        EXPECT_EQ(get(voc), "old\r\n");  // nothing changes before the commit
        EXPECT_EQ(names().size(), unnamed ? 1u : 2u);
        EXPECT_EQ(w.scratchPath().empty(), unnamed);
        ASSERT_TRUE(w.commit());
        ReplacingWriter::allowUnnamedFiles(true);
    }
    EXPECT_EQ(get(voc), "uno\r\n\r\n");
    EXPECT_EQ(names(), Lines{"v.voc"});
    struct stat st {};
    ::stat(voc.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the old file's permissions

    {
        ReplacingWriter w;  // given up: by abandon() or by the destructor
        ASSERT_TRUE(w.open(voc));
        w.write("perso");
    }
    ReplacingWriter w;
    ASSERT_TRUE(w.open(voc));
    w.write("perso");
    w.abandon();
    EXPECT_FALSE(w.commit());
    EXPECT_EQ(get(voc), "uno\r\n\r\n");
    EXPECT_EQ(names(), Lines{"v.voc"});
}

TEST_F(SaveFile, ReplacingWriterNewFileLinkAndFailures) {
    ReplacingWriter w;
    ASSERT_TRUE(w.open(path("nuovo.voc")));
    w.write("a=1");
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(get(path("nuovo.voc")), "a=1\r\n");

    // A link stays a link; the file it names gets the new content.
    fs::create_symlink("nuovo.voc", dir / "link.voc");
    ASSERT_TRUE(w.open(path("link.voc")));
    w.write("b=2");
    ASSERT_TRUE(w.commit());
    EXPECT_TRUE(fs::is_symlink(dir / "link.voc"));
    EXPECT_EQ(get(path("nuovo.voc")), "b=2\r\n");

    // No folder: nothing can be created. A folder in the file's place is
    // refused before any new file exists.
    EXPECT_FALSE(w.open(path("manca/x.voc")));
    EXPECT_EQ(w.error(), "File non trovato");
    fs::create_directory(dir / "cartella.voc");
    put(path("cartella.voc/dentro"), "x");
    EXPECT_FALSE(w.open(path("cartella.voc")));
    EXPECT_FALSE(w.write("c=3"));
    EXPECT_FALSE(w.commit());
    EXPECT_EQ(w.error(), "Il percorso indica una cartella");
    EXPECT_EQ(names(), (Lines{"cartella.voc", "link.voc", "nuovo.voc"}));
}

namespace {

// A window with a vocabulary opened from `dir`.
class SaveWindow : public Folder {
protected:
    void open(const std::string& name, const std::string& content) {
        put(path(name), content);
        put(path(name.substr(0, name.size() - 4) + ".PRC"), "");
        platform.queue(FileAnswer{path(name)});
        q.aprifile_Click();
        out.str("");
    }
    std::ostringstream out;
    HeadlessPlatform platform{out};
    Quenlor q{platform};
};

}  // namespace

TEST_F(SaveWindow, SaveWritesCleanedSortedFileAndReadsItBack) {
    open("v.voc", "b=2\r\n A = 1\r\nsolo\r\nok=ok\r\n");
    q.appendEntry("c=3");
    quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
    EXPECT_TRUE(q.vocabulary().modified());
    platform.queue(MsgAnswer::Yes);
    q.riorVoc_Click();
    EXPECT_EQ(get(path("v.voc")), "a=1\r\nb=2\r\nc=3\r\nsolo\r\n");
    EXPECT_EQ(q.vocabulary().count(), 4);
    EXPECT_EQ(q.vocabulary()[1], "a=1");
    EXPECT_EQ(q.vocabulary()[5], "");
    EXPECT_EQ(q.modifiedMark(), 0);
    EXPECT_FALSE(q.vocabulary().modified());
    EXPECT_FALSE(q.saveFailed());
    EXPECT_FALSE(q.c("riorVoc").checked());
    EXPECT_EQ(names(), (Lines{"v.PRC", "v.voc"}));
}

TEST_F(SaveWindow, AUtf8FileWithACharacterAcrossTheFirstMegabyteSavesByteForByte) {
    // The "\xC3\xA0" of "bqq\xC3\xA0" straddles the end of the reader's first
    // piece: 87,381 lines of 12 bytes come before it.
    char line[16];
    std::string content;
    for (int i = 0; i < 87381; ++i) {
        std::snprintf(line, sizeof line, "a%07d=x\r\n", i);
        content += line;
    }
    content += "bqq\xC3\xA0=y\r\ncitt\xC3\xA0=city\r\nzz=end\r\n";
    open("s.voc", content);
    ASSERT_EQ(q.vocabulary().count(), 87384);
    EXPECT_EQ(q.vocabulary()[87382], "bqq\xE0=y");
    EXPECT_EQ(q.vocabulary()[87383], "citt\xE0=city");
    // Saved as after an edit: cleaned (lower case) and sorted.
    quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
    platform.queue(MsgAnswer::Yes);
    q.riorVoc_Click();
    EXPECT_FALSE(q.saveFailed()) << out.str();
    const std::string saved = get(path("s.voc"));
    EXPECT_TRUE(saved == content) << "from byte 1048560: " << saved.substr(1048560);
    EXPECT_EQ(q.vocabulary()[87383], "citt\xE0=city");
}

TEST_F(SaveWindow, FailedRenameLeavesTableFlagsAndNoScratchFile) {
    open("v.voc", "b=2\r\na=1\r\n");
    quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
    fs::remove(dir / "v.voc");
    fs::create_directory(dir / "v.voc");  // the rename over it must fail
    platform.queue(MsgAnswer::Yes);
    platform.queue(MsgAnswer::Yes);  // written over although changed on disk
    q.riorVoc_Click();
    EXPECT_NE(out.str().find("msgbox icon=critical buttons=ok title=\"\" text=\"Errore!! "),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("il vocabolario non è stato salvato"), std::string::npos);
    EXPECT_TRUE(q.saveFailed());
    EXPECT_EQ(q.modifiedMark(), 1);
    EXPECT_TRUE(q.c("riorVoc").checked());
    EXPECT_EQ(q.vocabulary()[1], "a=1");  // the sorted table
    EXPECT_EQ(q.vocabulary().count(), 2);
    EXPECT_EQ(names(), (Lines{"v.PRC", "v.voc"}));
    EXPECT_TRUE(fs::is_empty(dir / "v.voc"));
}

TEST_F(SaveWindow, TruncatedVocabularyIsNeverWrittenOverItsFile) {
    std::string content;
    for (int i = 0; i < 500001; ++i) content += "voce" + std::to_string(1000000 + i) + "=x\r\n";
    open("grande.voc", content);
    ASSERT_EQ(q.vocabulary().count(), 500000);
    ASSERT_TRUE(q.vocabulary().truncated());
    quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
    q.riorVoc_Click();  // no question is asked: the save explains and stops
    EXPECT_NE(out.str().find("msgbox icon=exclamation buttons=ok"), std::string::npos);
    EXPECT_NE(out.str().find("non viene salvato"), std::string::npos) << out.str();
    EXPECT_EQ(get(path("grande.voc")), content);
    EXPECT_TRUE(q.saveFailed());
    EXPECT_EQ(q.modifiedMark(), 1);
    EXPECT_FALSE(q.c("riorVoc").checked());
    EXPECT_EQ(q.c("Selezion").caption(), "Selezione");

    // Leaving: the save is refused again and the user may stay.
    platform.queue(MsgAnswer::Yes);
    platform.queue(MsgAnswer::Ok);
    platform.queue(MsgAnswer::No);
    q.esci_Click();
    EXPECT_NE(out.str().find("esco comunque?\" -> no"), std::string::npos) << out.str();
    EXPECT_EQ(get(path("grande.voc")), content);
}

TEST_F(SaveWindow, AFullVocabularyRefusesAdditionsAndStillOpensWhole) {
    std::string content;
    for (int i = 0; i < 500000; ++i) content += "voce" + std::to_string(1000000 + i) + "=x\r\n";
    open("pieno.voc", content);
    ASSERT_FALSE(q.vocabulary().truncated());
    EXPECT_FALSE(q.appendEntry("zzz=ultima"));
    EXPECT_NE(out.str().find("oltre il numero 500000"), std::string::npos);
    // The change dialog of the row past the last entry refuses it too.
    q.c("CanModVoc").setChecked(true);
    q.scrollTo(500);
    q.c("ListaVocaboli").setListIndex(1000);
    platform.queue(quenlor::script::InputAnswer{"zzz=ultima"});
    q.ListaVocaboli_Click();
    EXPECT_EQ(q.vocabulary().count(), 500000);
    platform.queue(MsgAnswer::Yes);
    q.riorVoc_Click();
    EXPECT_EQ(get(path("pieno.voc")), content);
    EXPECT_EQ(q.vocabulary().count(), 500000);
    EXPECT_FALSE(q.vocabulary().truncated());
    EXPECT_FALSE(q.saveFailed());
}

namespace {

// A desktop on which memory runs out when the save asks its own question.
class MemoryRunsOutInTheSave : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    MsgAnswer messageBox(const std::string& text, quenlor::shell::MsgButtons buttons,
                         quenlor::shell::MsgIcon icon, const std::string& title) override {
        if (text.starts_with("Ordinamento")) throw std::bad_alloc();
        return HeadlessPlatform::messageBox(text, buttons, icon, title);
    }
};

}  // namespace

TEST_F(SaveFile, TheCloseButtonKeepsTheWindowWhenTheSaveRunsOutOfMemory) {
    put(path("v.voc"), "a=1\r\n");
    put(path("v.PRC"), "");
    std::ostringstream out;
    MemoryRunsOutInTheSave platform{out};
    Quenlor q{platform};
    platform.queue(FileAnswer{path("v.voc")});
    q.aprifile_Click();
    quenlor::shell::Quenlor::Testing::VocModificato(q) = 1;
    platform.queue(MsgAnswer::Yes);
    EXPECT_FALSE(q.closeButton());
    EXPECT_FALSE(q.ended());
    EXPECT_NE(out.str().find("il comando è stato interrotto"), std::string::npos) << out.str();
    EXPECT_EQ(q.modifiedMark(), 1);
}
