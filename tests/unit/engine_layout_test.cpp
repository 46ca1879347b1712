// "mantieni impaginazione", "segna parole ignote" and the summary's words:
// the cut of a line into runs of words and what is copied through, the
// shape of a run's translation, the marks, and the counts, on tables of
// lines; then the whole line through a translator.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/file_translation.h"
#include "engine/layout_cut.h"
#include "engine/layout_translation.h"
#include "engine/translator.h"
#include "engine/word_counts.h"
#include "text/cp1252.h"
#include "text/encoding.h"
#include "vocab/store.h"

namespace engine = quenlor::engine;
namespace text = quenlor::text;

namespace {

// UTF-8 to the text's bytes, characters without a Windows-1252 code kept.
std::string kept(const std::string& utf8) {
    std::string out;
    text::decodeUtf8Keeping(utf8, out);
    return out;
}

// The pieces of the cut, runs of words in brackets.
std::string shown(std::string_view line) {
    std::string out;
    for (const auto& p : engine::cutLayout(line)) {
        // Appended piece by piece: GCC 12 warns (-Wrestrict) of "[" + text.
        if (p.words) out += '[';
        out += p.text;
        if (p.words) out += ']';
    }
    return out;
}

}  // namespace

TEST(LayoutCut, RunsOfWordsAndWhatLiesBetween) {
    struct Case {
        std::string line, pieces;
        size_t words;
    };
    const std::vector<Case> cases = {
        {"", "", 0},
        {"   ", "   ", 0},
        // Numbers with their separators are copied, never words.
        {"Il gatto nero, a 1.250,50 euro.", "[Il gatto nero], [a] 1.250,50 [euro].", 5},
        {"ore 12:30 e 3/4, -5%", "[ore] 12:30 [e] 3/4, -5%", 2},
        {"1.250", "1.250", 0},
        // A word holds letters and digits with a letter.
        {"A4 e 3a", "[A4 e 3a]", 3},
        // Addresses are copied whole, the punctuation after them too.
        {"vedi www.esempio.it/pagina ora", "[vedi] www.esempio.it/pagina [ora]", 2},
        {"scrivi a nome@esempio.it.", "[scrivi a] nome@esempio.it.", 2},
        {"(http://x.it/a?b=c) fine", "(http://x.it/a?b=c) [fine]", 1},
        {"esempio.it/casa", "esempio.it/casa", 0},
        {"fine.Poi e/o", "[fine].[Poi e]/[o]", 4},
        // Elisions: the article is a word of its own inside the run.
        {"l'uomo dell'anno", "[l'uomo dell'anno]", 4},
        {"L\x92"
         "anno",
         "[L\x92"
         "anno]",
         2},
        {"un po' di", "[un po]' [di]", 3},
        {"'ciao'", "'[ciao]'", 1},
        // Only one blank joins two words of a run.
        {"due  spazi\ttab", "[due]  [spazi]\t[tab]", 3},
        {"italo-americano", "[italo]-[americano]", 2},
        {"\xABS\xEC\xBB, disse", "\xAB[S\xEC]\xBB, [disse]", 2},
        {"CASA Bella", "[CASA Bella]", 2},
        // Characters outside Windows-1252: letters in a word, symbols not.
        {kept("di Łódź → 上海 😀 x"), kept("[di Łódź] → [上海] 😀 [x]"), 4},
        // An undefined byte of a Windows-1252 text is no letter.
        {"a\x81"
         "b",
         "[a]\x81[b]", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(c.line), c.pieces) << c.line;
        EXPECT_EQ(engine::countWords(c.line), c.words) << c.line;
        std::string joined;
        for (const auto& p : engine::cutLayout(c.line)) joined += p.text;
        EXPECT_EQ(joined, c.line);
    }
}

TEST(LayoutShape, TheCaseOfTheSourceWordAndUntranslatedWordsAsTheyStand) {
    struct Case {
        const char* source;
        const char* working;
        engine::LayoutShape shape;
        const char* shaped;
    };
    const engine::LayoutShape plain{}, mark{false, true}, high{true, false};
    const std::vector<Case> cases = {
        {"Il gatto", " THE CAT ", plain, "The cat"},
        {"IL GATTO", " THE CAT ", plain, "THE CAT"},
        {"il Gatto", " THE CAT ", plain, "the Cat"},
        {"iL gATTO", " THE CAT ", plain, "the cat"},
        // Untranslated words come back exactly, also in upper case.
        {"Roma e NATO", " roma AND nato ", plain, "Roma and NATO"},
        {"perch\xE9 no", " perch\xE8 no ", plain, "perch\xE9 no"},
        // An elision stays joined only while both parts are untranslated.
        {"l'uomo", " l' uomo ", plain, "l'uomo"},
        {"L'uomo", " THE uomo ", plain, "The uomo"},
        {"l'uomo", " l' MAN ", plain, "l' man"},
        // A phrase translated by fewer words: the next untranslated word is
        // found again.
        {"Per favore vieni", " PLEASE vieni ", plain, "Please vieni"},
        // Markers, notations and sections as the look-up left them.
        {"la cassa", " THE BOX \xB9 ", plain, "the box \xB9"},
        {"la casa", " THE (a) HOUSE (sf) | ", plain, "the (a) house (sf) |"},
        {"di roma", " OF ROME (n) ", plain, "of Rome (n)"},
        {"Il gatto mangia", " THE CAT mangia ", mark, "The cat *mangia"},
        {"l'uomo", " l' uomo ", mark, "*l'*uomo"},
        {"Il gatto mangia", " THE CAT mangia ", high, "THE CAT mangia"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::shapeRun(c.source, c.working, c.shape), c.shaped) << c.source;
}

TEST(WordCounts, WordsAndWhatBecameOfThemAddUp) {
    struct Case {
        const char* normalised;
        const char* working;
        long words, translated, similar, untranslated;
    };
    const std::vector<Case> cases = {
        {"il gatto mangia 3 topi", " THE CAT mangia 3 topi ", 4, 2, 0, 2},
        {"la cassa", " THE BOX \xB9 ", 2, 1, 1, 0},
        // Numbers and punctuation are no words, translated or not.
        {"1 . 250 , 50 !", " 1 . 250 , 50 ! ", 0, 0, 0, 0},
        {"l' uomo", " l' uomo ", 2, 0, 0, 2},
        {"tre", " 3 ", 1, 1, 0, 0},
        // A "¹" of the text itself is not a guess.
        {"x \xB9", " X \xB9 ", 1, 1, 0, 0},
        {"", "", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> left;
        const engine::WordCounts n = engine::countLine(
            c.normalised, c.working, [&](std::string_view w) { left.emplace_back(w); });
        EXPECT_EQ(n.words, c.words) << c.normalised;
        EXPECT_EQ(n.translated, c.translated) << c.normalised;
        EXPECT_EQ(n.similar, c.similar) << c.normalised;
        EXPECT_EQ(n.untranslated, c.untranslated) << c.normalised;
        EXPECT_EQ(n.stems, 0);
        EXPECT_EQ(static_cast<long>(left.size()), c.untranslated) << c.normalised;
    }
    engine::WordCounts total;
    total += engine::countLine("la cassa e", " THE BOX \xB9 e ");
    total += engine::countLine("il gatto", " THE CAT ");
    EXPECT_EQ(engine::summaryLine(total),
              "words 5, translated 3, similarity guesses 1, stem guesses 0, untranslated 1");
}

// The one-pass count (sixteen bytes at a time, a table for the rest) gives
// the count of the whole rule, on random texts of the bytes that matter:
// letters of both cases, digits, apostrophes, the bytes of addresses, of
// characters kept from UTF-8, and the caseless ones around the letters.
TEST(WordCounts, OnePassCountIsTheWholeRule) {
    // Bytes that the sixteen at a time take, then those that go one at a
    // time, then those that take the whole rule.
    const std::string fast = "aaaeeioux  wWAEZ' ,:-\xE0\xE8\xC8\xD7\xF7\xDF\xFF\xC0\xFE\xDE",
                      slow = "0123456789\x92\x9F\x8A\xAA\xBA\x83\xB9\xBF\x80",
                      whole = "..@/\x81\x8D\x8F\x90\x9D";
    const std::string alphabets[] = {fast, fast + slow, fast + slow + whole};
    std::mt19937 rng(17);
    for (int round = 0; round < 3000; ++round) {
        const std::string& bytes = alphabets[round % 3];
        std::string t(rng() % 90, ' ');
        for (char& c : t) c = bytes[rng() % bytes.size()];
        ASSERT_EQ(engine::countWords(t), engine::countWordsWhole(t)) << t;
    }
}

// countLine's tokens counted in the same pass: the untranslated ones are
// those untranslatedToken tells, with the words countWords gives them.
TEST(WordCounts, UntranslatedTokensAsTheRuleForOneToken) {
    const std::vector<std::string> tokens = {"casa",
                                             "CASA",
                                             "Casa",
                                             "casA",
                                             "citt\xE0",
                                             "CITT\xC0",
                                             "l'",
                                             "12",
                                             "12a",
                                             "a1b2",
                                             "\xB9",
                                             "\xB2",
                                             "|",
                                             "(sm)",
                                             "(n)",
                                             "a(n)",
                                             "www.x.it",
                                             "a@b",
                                             "a/b",
                                             "a.b",
                                             "\x81\x8D\x8F\x90\x9D",
                                             "x\x81\x8D\x8F\x90\x9Dy",
                                             "\xD7",
                                             "\xDF",
                                             "\x9F",
                                             "\xFF",
                                             "-",
                                             ",",
                                             "a-b",
                                             "a'b",
                                             ""};
    std::string normalised;  // enough words that no count is clipped
    for (int k = 0; k < 100; ++k) normalised += "a ";
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        std::string working;
        const int n = int(rng() % 12);
        for (int k = 0; k < n; ++k)
            working += (rng() % 5 ? " " : "  ") + tokens[rng() % tokens.size()];
        if (rng() % 2) working += ' ';
        long expected = 0;
        std::vector<std::string> expectedLeft, left;
        for (size_t at = 0; at < working.size();) {
            const size_t sp = std::min(working.find(' ', at), working.size());
            const std::string t = working.substr(at, sp - at);
            at = sp + 1;
            if (!engine::untranslatedToken(t)) continue;
            expected += long(engine::countWords(t));
            expectedLeft.push_back(t);
        }
        const engine::WordCounts c =
            engine::countLine(normalised, working, engine::Guesses{},
                              [&](std::string_view t) { left.emplace_back(t); });
        ASSERT_EQ(c.untranslated, expected) << working;
        ASSERT_EQ(left, expectedLeft) << working;
    }
}

// The whole line through the translator, as `quenlor translate --layout`
// and the window's file translation run it.
class LayoutTranslation : public ::testing::Test {
protected:
    const quenlor::vocab::Store table{std::vector<std::string>{
        "buon giorno=good morning", "casa=house", "di=of", "e=and", "gatto=cat", "il=the", "l'=the",
        "la=the", "nero=black", "uomo=man"}};

    std::string layout(const std::string& line, engine::TranslationOptions o = {}) {
        o.keepLayout = true;
        engine::Translator translator(table, o);
        engine::TranslatorSentences steps(translator);
        return std::string(steps.translateLine(line).line);
    }
};

TEST_F(LayoutTranslation, EveryByteBetweenTheRunsStaysInPlace) {
    struct Case {
        std::string line, translated;
    };
    const std::vector<Case> cases = {
        {"Buon giorno, il gatto nero: 1.250,50 \x80 (12:30).",
         "Good morning, the cat black: 1.250,50 \x80 (12:30)."},
        {"  La CASA\tdi www.esempio.it/casa e nome@esempio.it!",
         "  The HOUSE\tof www.esempio.it/casa and nome@esempio.it!"},
        {"L'uomo e l'oca; l'oca e il gatto?", "The man and the oca; the oca and the cat?"},
        {"Il gatto.Il gatto", "The cat.The cat"},
        {kept("Il gatto di Łódź costa 5 €."), kept("The cat of Łódź costa 5 €.")},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(layout(c.line), c.translated) << c.line;
}

TEST_F(LayoutTranslation, AVocabularyThatMatchesNothingGivesTheTextBack) {
    const std::vector<std::string> lines = {
        "Quel ramo del lago di Como, che volge a mezzogiorno, tra due catene",
        "  non interrotte di monti, \xE8 tutto a seni e a golfi; \"a\" (b) [c] {d}.",
        "L'ALBERO dell'anno: 1.250,50 \x80 - 3/4 - 12:30 - 50% - n\xB0 7 - www.x.it/y?z=1",
        "perch\xE9 PERCH\xC9 po' \x91"
        "virgolette\x92 \xAB"
        "caporali\xBB \x93"
        "doppie\x94 a*b c+d <e>",
        "\t\ttabulazioni\te  spazi   doppi ",
        kept("Il gatto di Łódź → 上海 😀 costa 5 €."),
    };
    const quenlor::vocab::Store none(std::vector<std::string>{"zzz=x"});
    for (bool filter : {true, false}) {
        engine::TranslationOptions o;
        o.keepLayout = true;
        o.filter = filter;
        engine::Translator translator(none, o);
        engine::TranslatorSentences steps(translator);
        for (const auto& l : lines) EXPECT_EQ(steps.translateLine(l).line, l) << l;
    }
}

TEST_F(LayoutTranslation, UnknownWordsMarkedInBothModes) {
    engine::TranslationOptions o;
    o.markUnknown = true;
    o.formatted = false;
    EXPECT_EQ(layout("Il gatto mangia 3 topi, Roma!", o), "The cat *mangia 3 *topi, *Roma!");
    engine::Translator translator(table, o);
    engine::TranslatorSentences steps(translator);
    // The default mode marks the words elabFinale shaped.
    EXPECT_EQ(steps.translate("Roma, il gatto mangia. Topi!").line,
              "*Roma the cat *mangia. *Topi!");
    o.highlight = true;
    translator.setOptions(o);
    EXPECT_EQ(steps.translate("il gatto mangia").line, " THE CAT *mangia ");
}

TEST(ForeignCharacters, KeptInTheTextAndGivenBackInUtf8) {
    const std::string utf8 = "Łódź 上 😀 \xC2\x81 a";
    std::string cp;
    EXPECT_EQ(text::decodeUtf8Keeping(utf8, cp), 4u);  // the C1 control has a code
    EXPECT_EQ(cp.find('?'), std::string::npos);
    EXPECT_EQ(text::toUtf8(cp), utf8);
    EXPECT_EQ(text::utf8Length(cp), utf8.size());
    // Case changes leave them as they are.
    EXPECT_EQ(text::toUtf8(text::toUpper(text::toLower(cp))), "ŁÓDź 上 😀 \xC2\x81 A");
    // Undefined bytes that make no sequence stay what they were.
    EXPECT_EQ(text::toUtf8("\x81\x8D"), "\xC2\x81\xC2\x8D");
    // Without keeping, they become "?" as before.
    EXPECT_EQ(text::fromUtf8("Łx"), "?x");
}
