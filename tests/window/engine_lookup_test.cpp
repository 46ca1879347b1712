// The phrase look-up (RicerRandom) on the window: runs, placement, markers,
// notations, options, the four modes and the table limits.
#include <gtest/gtest.h>

#include <sstream>

#include "shell/quenlor_testing.h"
#include "window_fixture.h"

using quenlor::script::HeadlessPlatform;
using quenlor::shell::MsgAnswer;
using quenlor::shell::Quenlor;

namespace {

class Lookup : public quenlor_test::Window {
protected:
    // The working line as the look-up leaves it (highlighting keeps it).
    std::string working(const std::string& line) {
        q.c("EvidTest").setChecked(true);
        return translate(line);
    }
    std::string translate(const std::string& line, const std::string& original = {}) {
        quenlor::shell::Quenlor::Testing::line(q).fraseTrad = line;
        quenlor::shell::Quenlor::Testing::line(q).fraseOrig = original.empty() ? line : original;
        q.RicerRandom();
        return q.lineStrings().fraseTrad;
    }
};

}  // namespace

TEST_F(Lookup, LongestRunsFirstAndEveryOccurrence) {
    fill({"buon giorno=good morning", "buon=good", "casa=house", "giorno=day", "la=the"});
    EXPECT_EQ(working("buon giorno"), " GOOD MORNING ");
    // The longer run covered the line: the loop stopped there.
    EXPECT_EQ(q.lookup().ParolaRic, "buon giorno");
    EXPECT_EQ(q.lookup().LemmaCorr, " buon giorno ");
    EXPECT_EQ(q.lookup().TradCorr, " GOOD MORNING ");
    EXPECT_EQ(q.lookup().NonTrovato, 0);
    EXPECT_EQ(working("la casa la casa"), " THE HOUSE THE HOUSE ");
    EXPECT_EQ(working("una casa rossa"), " una HOUSE rossa ");  // whole words only
    EXPECT_EQ(working("casale"), " casale ");
    EXPECT_EQ(working("Buon GIORNO"), " GOOD MORNING ");  // the line is lowered first
    EXPECT_EQ(q.words()[1], " ");
    EXPECT_EQ(q.words()[2], "buon ");
    EXPECT_EQ(q.words()[4], "");

    q.c("EvidTest").setChecked(false);
    EXPECT_EQ(translate(""), "");
    EXPECT_EQ(translate("la casa , bella !", "la casa, Bella!"), "The house, Bella!");
}

TEST_F(Lookup, NotationsProperNamesAndMarkers) {
    fill({"albero=tree", "bello=nice", "casa(sm)=house", "roma(n)=rome", "zoo=zoo (sm)"});
    EXPECT_EQ(working("casa"), " HOUSE ");
    EXPECT_EQ(working("roma"), " Rome ");
    EXPECT_EQ(working("zoo"), " ZOO  ");  // the translation's own notation goes, its blank stays
    q.c("NotGram").setChecked(true);
    EXPECT_EQ(working("casa"), " HOUSE (sm) ");
    EXPECT_EQ(working("zoo"), " ZOO (SM) ");
    q.c("NotGram").setChecked(false);

    q.c("applSom").setChecked(true);
    q.c("Text2").setText("1");
    EXPECT_EQ(working("cassa"), " HOUSE \xB9 ");
    EXPECT_EQ(q.lookup().MarcaSom, "");  // taken by the placement
    q.c("Text2").setText("");
    EXPECT_EQ(working("cassa"), " cassa ");
    q.c("applSom").setChecked(false);

    quenlor::shell::Quenlor::Testing::line(q).separatoreSez = "| ";
    EXPECT_EQ(working("bello albero"), " NICE | TREE | ");
}

TEST_F(Lookup, PermutationsReorderTheWholeWordsOnly) {
    fill({"casa bianca=white house", "casa=house"});
    q.c("ApplPerm").setChecked(true);
    q.c("Text3").setText("2");
    EXPECT_EQ(working("bianca casa"), " WHITE HOUSE \xB2 ");
    // ‘bianca casale’ is not the run ‘bianca casa’: it stays as it is.
    EXPECT_EQ(working("bianca casa bianca casale"), " WHITE HOUSE \xB2 bianca casale ");
    q.c("Text3").setText("");
    EXPECT_EQ(working("bianca casa"), " bianca HOUSE ");
}

TEST_F(Lookup, LiteralTranslationLimitsTheRuns) {
    fill({"a b=x"});
    struct Case {
        const char* text5;
        const char* firstRun;
    };
    q.c("TradLett").setChecked(true);
    for (const Case& c : std::vector<Case>{{"3", " a b"},
                                           {"1", ""},
                                           {"3.5", " a b c d e"},
                                           {"abc", " a b c d e"},
                                           {"20", " a b c d e"},
                                           {"21", " a b c d e"}}) {
        q.c("Text5").setText(c.text5);
        working("a b c d e");
        EXPECT_EQ(q.runs()[1], c.firstRun) << c.text5;
    }
    q.c("Text5").setText("1");
    EXPECT_EQ(working("a b"), " a b ");  // single words only
}

TEST_F(Lookup, WhatEarlierSearchesLeftDoesNotCount) {
    fill({",=,", "casa=house"});
    // A 1 left in NonTrovato (a failed search elsewhere) does not hide the
    // first run found, nor does a similarity marker left behind appear.
    q.c("TradLett").setChecked(true);
    q.c("Text5").setText("1");
    quenlor::shell::Quenlor::Testing::look(q).NonTrovato = 1;
    quenlor::shell::Quenlor::Testing::look(q).MarcaSom = "\xB9 ";
    EXPECT_EQ(working("casa"), " HOUSE ");
    // A translation that holds its own lemma (",") is placed once for each
    // occurrence; the words after it are still translated.
    q.c("TradLett").setChecked(false);
    EXPECT_EQ(working(", casa , casa"), " , HOUSE , HOUSE ");
}

TEST_F(Lookup, OverLongLinesAreTranslatedInPiecesWithoutLosingAWord) {
    // 1,005 words, more than the word table holds: every word is looked up.
    fill({"p1000=thousand", "p1005=last", "p1=one", "p999=nine"});
    std::string line;
    for (int i = 1; i <= 1005; ++i) line.append("p").append(std::to_string(i)).append(" ");
    q.c("TradLett").setChecked(true);
    q.c("Text5").setText("1");
    const std::string w = working(line);
    for (const char* t : {" ONE ", " NINE ", " THOUSAND ", " LAST ", " p2 ", " p1004 "})
        EXPECT_NE(w.find(t), std::string::npos) << t;

    // 2,000 words with runs up to 20 (the run table alone would hold the
    // runs of about 500): every word is translated, and a phrase is found
    // wherever it does not straddle a cut; the cut falls after a full stop.
    q.c("TradLett").setChecked(false);
    fill({"buon giorno=good morning", "casa=house"});
    line.clear();
    for (int i = 0; i < 1000; ++i) line += i % 100 == 99 ? ". " : "casa ";
    line += "buon giorno";
    for (int i = 0; i < 998; ++i) line += " casa";
    const std::string many = working(line);
    EXPECT_EQ(many.find("casa"), std::string::npos);
    EXPECT_NE(many.find("GOOD MORNING"), std::string::npos);
    size_t houses = 0;
    for (size_t at = 0; (at = many.find("HOUSE", at)) != std::string::npos; at += 5) ++houses;
    EXPECT_EQ(houses, 1988u);

    // Shaped for reading: sentence case only where a sentence begins.
    q.c("EvidTest").setChecked(false);
    const std::string shaped = translate(line);
    EXPECT_EQ(shaped.substr(0, 12), "House house ");
    EXPECT_EQ(shaped.find("  "), std::string::npos);
    EXPECT_NE(shaped.find("house. House house"), std::string::npos);
    EXPECT_EQ(shaped.find("house House"), std::string::npos);
}

TEST_F(Lookup, AddingVocabularyAndBrowsingModes) {
    fill({"casa(sm)=house", "casale=farmhouse", "cosa=thing"});
    // Adding: does the entry exist?
    q.c("aggVoc").setChecked(true);
    quenlor::shell::Quenlor::Testing::line(q).fraseTrad = "Casa";
    quenlor::shell::Quenlor::Testing::look(q).NonTrovato = 1;
    q.RicerRandom();
    EXPECT_EQ(q.lookup().NonTrovato, 0);
    EXPECT_EQ(q.lookup().LemmaCorr, "casa(sm)");
    q.c("aggVoc").setChecked(false);

    // Vocabulary translation: the text of TestoIn as one entry.
    q.c("tradVoc").setChecked(true);
    q.c("TestoIn").setText("casa");
    q.RicerRandom();
    EXPECT_EQ(q.c("TestoOut").text(), "house");
    EXPECT_EQ(q.c("TestoIn").text(), "casa");
    q.c("NotGram").setChecked(true);
    q.RicerRandom();
    EXPECT_EQ(q.c("TestoIn").text(), "casa(sm)");
    EXPECT_EQ(q.c("TestoIn").selLength(), 8);
    q.c("NotGram").setChecked(false);
    q.c("tradVoc").setChecked(false);

    // Word search: from the entry found by prefix, on through the table.
    q.c("RicerPar").setChecked(true);
    q.c("TestoIn").setText("CAS");
    platform.queue(MsgAnswer::Yes);
    platform.queue(MsgAnswer::Yes);
    q.RicerRandom();  // casale, then cosa, then the empty slot after the last entry
    EXPECT_EQ(q.c("TestoIn").text(), "");
    EXPECT_EQ(q.c("TestoOut").text(), "");
    EXPECT_EQ(q.lookup().LemmaCorr, "cosa");
    EXPECT_EQ(q.lookup().IndVoc, 4);
    EXPECT_NE(out.str().find("title=\"cas\" text=\"continuo?\""), std::string::npos);

    q.c("TestoIn").setText("cos");
    q.c("TestoPron").setText("x");
    platform.queue(MsgAnswer::No);
    q.RicerRandom();
    EXPECT_EQ(q.lookup().LemmaCorr, "cosa");
    EXPECT_EQ(q.c("TestoIn").text(), "");
    EXPECT_EQ(q.c("TestoPron").text(), "");

    // Nothing found: Yes goes on from the entry of the earlier search.
    q.c("TestoIn").setText("zz");
    quenlor::shell::Quenlor::Testing::look(q).IndVoc = 1;
    platform.queue(MsgAnswer::Yes);
    platform.queue(MsgAnswer::No);
    q.RicerRandom();
    EXPECT_EQ(q.lookup().NonTrovato, 0);
    EXPECT_EQ(q.lookup().LemmaCorr, "casale");
}

TEST_F(Lookup, HugeWordsAndOddBytesAreHandled) {
    // A word of 200,000 characters against entries as long, with every
    // fall-back on: the length bounds keep the distances short.
    const std::string huge(200000, 'a');
    const std::vector<std::string> entries{
        "(((", ")(=y", "==", "a(=x", huge + "=long", huge + "b=longer", "z=z"};
    quenlor::shell::Quenlor::Testing::Vocaboli(q).assign(entries);
    q.c("applSom").setChecked(true);
    q.c("Text2").setText("4");
    q.c("ApplPerm").setChecked(true);
    q.c("Text3").setText("5");
    EXPECT_TRUE(working(huge) == " LONG ");
    EXPECT_TRUE(working(huge + "c") ==
                " LONGER \xB9 ");  // the first similar one from the last probe
    std::string odd;
    for (int c = 1; c < 256; ++c) odd += static_cast<char>(c);
    EXPECT_NO_THROW(working(odd + " ( ) = (( )) " + odd));
    EXPECT_NO_THROW(working("a( ) ( = == ((( z a b c d e f g h"));
    // A megabyte of one word found: every occurrence placed in one pass,
    // those beyond the word table too.
    q.c("applSom").setChecked(false);
    q.c("ApplPerm").setChecked(false);
    q.c("TradLett").setChecked(true);
    q.c("Text5").setText("1");
    std::string many;
    for (int i = 0; i < 200000; ++i) many += "z ";
    const std::string placed = working(many);
    EXPECT_EQ(placed.size(), many.size() + 2);
    EXPECT_EQ(placed.compare(0, 6, " Z Z Z"), 0);
    EXPECT_EQ(placed.find('z'), std::string::npos);
    q.c("RicerPar").setChecked(true);
    q.c("TestoIn").setText("");
    platform.queue(MsgAnswer::Yes);
    platform.queue(MsgAnswer::No);
    EXPECT_NO_THROW(q.RicerRandom());
}
