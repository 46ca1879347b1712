#include <gtest/gtest.h>

#include <sstream>

#include "shell/quenlor_testing.h"
#include "window_fixture.h"

using quenlor::script::HeadlessPlatform;
using quenlor::shell::Quenlor;

namespace {

class Table : public quenlor_test::Window {
protected:
    std::vector<std::string> slots() const {
        std::vector<std::string> v;
        for (int32_t i = 1; i <= q.vocabulary().count(); ++i) v.emplace_back(q.vocabulary()[i]);
        return v;
    }
};

}  // namespace

TEST_F(Table, PagingTablesAtStartUp) {
    EXPECT_EQ(q.pageStarts()[1], 1);
    EXPECT_EQ(q.pageEnds()[1], 1001);
    EXPECT_EQ(q.pageStarts()[2], 1001);
    EXPECT_EQ(q.pageStarts()[500], 499001);
    EXPECT_EQ(q.pageEnds()[500], 500001);
    EXPECT_EQ(q.pageStarts()[0], 0);
    EXPECT_EQ(q.pageStarts()[501], 0);
    // Every slot a routine may name reads empty, and none takes memory.
    EXPECT_EQ(q.vocabulary()[0], "");
    EXPECT_EQ(q.vocabulary()[Quenlor::kLastSlot], "");
    EXPECT_EQ(q.vocabulary().arenaBytes(), 0u);
    EXPECT_EQ(q.vocabulary().count(), 0);
}

TEST_F(Table, OrdinMemSortsUnlessBlockedAndAlwaysSortsWhenSwapping) {
    fill({"b=2", "a=1", ""});
    q.c("BlocOrd").setChecked(true);
    q.OrdinMem();
    EXPECT_EQ(slots(), (std::vector<std::string>{"b=2", "a=1", ""}));
    EXPECT_EQ(q.c("NumVoc").caption(), "3");

    q.c("BlocOrd").setChecked(false);
    q.OrdinMem();
    EXPECT_EQ(slots(), (std::vector<std::string>{"", "a=1", "b=2"}));
    EXPECT_EQ(q.c("ListaVocaboli").count(), 1001);
    EXPECT_EQ(q.c("ListaVocaboli").items()[1], "a=1");  // row k is entry 1 + k

    fill({"casa=house", "alfa=beta=gamma", "solo", ""});
    q.c("BlocOrd").setChecked(true);
    q.c("NumVoc").setCaption("x");
    Quenlor::Testing::InvertiVoc(q) = 1;
    q.OrdinMem();
    EXPECT_EQ(slots(), (std::vector<std::string>{"", "beta=gamma=alfa", "house=casa", "solo"}));
    EXPECT_EQ(Quenlor::Testing::InvertiVoc(q), 0);
    EXPECT_EQ(q.c("NumVoc").caption(), "x");  // the swapping mode leaves the count alone
}

TEST_F(Table, AppendingStopsAtTheEntryLimit) {
    quenlor::shell::Quenlor::Testing::Vocaboli(q).set(Quenlor::kMaxEntries - 1,
                                                      "penultimo=last but one");
    EXPECT_TRUE(q.appendEntry("ultimo=last"));
    EXPECT_EQ(q.vocabulary()[Quenlor::kMaxEntries], "ultimo=last");
    EXPECT_FALSE(q.appendEntry("troppo=too many"));
    EXPECT_EQ(q.vocabulary().count(), Quenlor::kMaxEntries);
    EXPECT_EQ(q.vocabulary()[Quenlor::kMaxEntries + 1], "");
    EXPECT_NE(out.str().find("msgbox icon=exclamation"), std::string::npos);
    EXPECT_NE(out.str().find("oltre il numero 500000"), std::string::npos);
}
