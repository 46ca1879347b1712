#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "shell/quenlor_testing.h"
#include "window_fixture.h"

using quenlor::script::HeadlessPlatform;
using quenlor::script::InputAnswer;
using quenlor::shell::MsgAnswer;
using quenlor::shell::Quenlor;

namespace {

class Browse : public quenlor_test::Window {
protected:
    // Page 1 shows slot 1 + k in row k.
    void page(std::initializer_list<const char*> rows) {
        q.emptyTable();
        fill(rows);
        q.c("VScroll1").setPosition(1);
        q.refreshPage();
    }
    // Leaving asks whether to save the changed entries; answered "No".
    void expectExitAsksToSave() {
        out.str("");
        platform.queue(MsgAnswer::No);
        q.click("esci");
        EXPECT_TRUE(q.ended());
        EXPECT_NE(out.str().find("vocaboli in memoria modificati salvo?\" -> no"),
                  std::string::npos)
            << out.str();
    }
};

}  // namespace

TEST_F(Browse, SelScrolHighlightsRowsThatShareTheLemmaOfTheRowBefore) {
    struct Case {
        std::initializer_list<const char*> rows;
        std::vector<int> selected;
    } cases[] = {
        {{"x=0", "a=1", "a=2", "b=3"}, {1, 2}},
        {{"a=1", "a=2", "b=3"}, {}},              // row 0 is never examined
        {{"x=0", "=vuoto", "b=1"}, {0, 1}},       // an empty lemma matches the empty start
        {{"x=0", "a=1", "solo", "a=2"}, {2, 3}},  // rows without = leave the last lemma
        {{"x=0", "a=1", "", "a=2", "a=3"}, {2, 3, 4}},
        {{"x=0", "casa=1", "casa(sm)=2"}, {}},
    };
    for (const auto& c : cases) {
        page(c.rows);
        q.SelScrol();
        EXPECT_EQ(q.c("ListaVocaboli").selectedRows(), c.selected) << *c.rows.begin() << " ...";
    }
}

TEST_F(Browse, ScrollingInDuplicateModeHighlightsAgain) {
    page({"x=0", "a=1", "a=2"});
    q.c("RicDopCom").setChecked(true);
    q.scrollTo(1);
    EXPECT_EQ(q.c("ListaVocaboli").selectedRows(), (std::vector<int>{1, 2}));
    q.c("RicDopCom").setChecked(false);
    q.scrollTo(1);
    EXPECT_TRUE(q.c("ListaVocaboli").selectedRows().empty());
}

// A page refills the rows the list already holds: going from page to page
// and back, each shows its own entries whole, longer or shorter than the
// rows they replace, empty rows past the table, and nothing selected.
TEST_F(Browse, PagesRefillTheListWithTheirOwnRows) {
    std::vector<std::string> entries;
    for (int i = 1; i <= 1500; ++i)
        entries.push_back((i % 3 ? "voce" : "una voce molto piu lunga delle altre") +
                          std::to_string(i) + "=x");
    quenlor::shell::Quenlor::Testing::Vocaboli(q).assign(entries);
    auto& list = q.c("ListaVocaboli");
    for (int p : {1, 2, 1, 3, 2}) {
        q.scrollTo(p);
        ASSERT_EQ(list.count(), q.pageEnds()[p] - q.pageStarts()[p] + 1);
        for (int k = 0; k < list.count(); ++k)
            ASSERT_EQ(list.items()[k], q.vocabulary()[q.pageStarts()[p] + k]) << p << " " << k;
        EXPECT_TRUE(list.selectedRows().empty());
        EXPECT_EQ(list.listIndex(), -1);
        list.setSelected(5, true);
    }
}

TEST_F(Browse, MouseDownDeletesTheRowUnderThePointerOnlyInDuplicateMode) {
    page({"a=1", "b=2", "c=3"});
    q.mouseDown("ListaVocaboli", 1, 1);
    EXPECT_EQ(q.vocabulary()[2], "b=2");

    q.c("RicDopCom").setChecked(true);
    q.mouseDown("ListaVocaboli", 1, 2);
    EXPECT_EQ(q.vocabulary()[3], "");
    EXPECT_EQ(q.c("ListaVocaboli").items()[2], "");
    EXPECT_EQ(q.vocabulary()[2], "b=2");
    EXPECT_EQ(q.modifiedMark(), 0);
    EXPECT_EQ(q.toSort(), 0);
    EXPECT_TRUE(q.vocabulary().modified());

    // Page 2: row k is slot 1001 + k.
    quenlor::shell::Quenlor::Testing::Vocaboli(q).set(1004, "d=4");
    ASSERT_EQ(q.vocabulary().count(), 1004);
    q.scrollTo(2);
    q.mouseDown("ListaVocaboli", 2, 3);
    EXPECT_EQ(q.vocabulary()[1004], "");

    // Leaving after such deletions asks to save.
    expectExitAsksToSave();
}

TEST_F(Browse, TypeAheadPageStaysOnTheScrollBar) {
    // The look-up finds nothing in an empty table and leaves IndVoc as it is.
    struct Case {
        int32_t indVoc;
        int position;
    } cases[] = {{0, 1},        {999, 1},      {1000, 2},    {1999, 2},
                 {499999, 500}, {500000, 500}, {999999, 500}};
    for (auto c : cases) {
        quenlor::shell::Quenlor::Testing::look(q).IndVoc = c.indVoc;
        for (int key : {int('x'), 13}) q.keyEvent("ListaVocaboli", key);
        EXPECT_EQ(q.c("VScroll1").position(), c.position) << c.indVoc;
        EXPECT_EQ(q.lookup().ParolaRic, "");
    }
}

TEST_F(Browse, EntryChangesAreOfferedOnExitAfterTheFragmentsOnlySave) {
    auto dir =
        std::filesystem::temp_directory_path() / ("quenlor_browse_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    quenlor::shell::Quenlor::Testing::Vocaboli(q).setFile((dir / "b.voc").string(), {},
                                                          quenlor::text::Encoding::Cp1252);
    page({"a=1", "b=2"});
    q.c("CanModVoc").setChecked(true);
    platform.queue(InputAnswer{"a=uno"});
    q.listClick("ListaVocaboli", 0);
    ASSERT_EQ(q.modifiedMark(), 1);

    q.c("rioPron").setChecked(true);
    q.OrdinamentoVocab();  // fragments only
    q.c("rioPron").setChecked(false);
    EXPECT_EQ(q.modifiedMark(), 0);
    EXPECT_TRUE(q.vocabulary().modified());

    expectExitAsksToSave();
    std::filesystem::remove_all(dir);
}
