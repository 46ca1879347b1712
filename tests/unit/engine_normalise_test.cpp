#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "engine/normalise.h"
#include "text/cp1252.h"
#include "vocab/store.h"

using namespace quenlor;
using engine::FormContext;

namespace {

// Test texts are written in UTF-8 and held as Windows-1252, as the program does.
std::string w(const char* utf8) {
    return text::fromUtf8(utf8);
}

struct Case {
    std::string in, out;
};

}  // namespace

TEST(FormatText, SentencesAccentsAndLineBreaks) {
    const Case cases[] = {
        {"Era bello. Poi", "Era bello\r\n Poi"},
        {"uno\r\ndue.", "uno due\r\n"},
        {"solo\nLF e solo\rCR", "solo\nLF e solo\rCR"},  // only CR LF is a line break
        {"perche' no", w("perchè no")},
        {"la' su' e gia' qui'", w("là sù e già quì")},
        {"E' vero, PERCHE'", "E' vero, PERCHE'"},  // capitals keep their apostrophe
        {"it's the boy'll", "it's the boy'll"},
        {"citta' it's", "citta' it's"},  // "'s" anywhere marks an English text
        {"va' we'll", "va' we'll"},
        {"", ""},
        // Past the sixteen bytes sought at once, and at their edges.
        {std::string(15, 'x') + "e' " + std::string(16, 'y') + "." + std::string(17, 'z') +
             "\r\nw'",
         std::string(15, 'x') + w("è ") + std::string(16, 'y') + "\r\n" + std::string(17, 'z') +
             " w'"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::formatText(c.in), c.out) << c.in;
}

TEST(FormatText, LongTextWarningOnlyWithoutFullStops) {
    EXPECT_TRUE(engine::longTextWarning(std::string(2001, 'a')));
    EXPECT_FALSE(engine::longTextWarning(std::string(2000, 'a')));
    EXPECT_FALSE(engine::longTextWarning(std::string(3000, 'a') + "."));
    EXPECT_FALSE(engine::longTextWarning(""));
}

TEST(FilterText, ReplacementsDependOnTheEditingContext) {
    struct FilterCase {
        std::string in;
        bool editing;
        std::string out;
    };
    const FilterCase cases[] = {
        {"uno,due-tre (x)", false, "uno due tre ( x )"},
        {"a/b_c>d<e+f", false, "a b c d e f"},
        {w("l’uomo"), false, "l'uomo"},
        {"fine.", false, "fine."},
        {"fine.", true, "fine "},
        {"x;y:z", false, "x;y:z"},
        {"x;y:z", true, "x y z"},
        {"a*b", false, "a b"},
        {"a*b", true, "a*b"},
        {w("perché «sì»"), false, w("perché «sì»")},  // everything else is kept
        {"", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::filterText(c.in, c.editing), c.out) << c.in;
    // Every byte, in texts long enough to be copied sixteen bytes at a time,
    // is filtered as it is alone.
    for (const bool editing : {false, true})
        for (int b = 0; b < 256; ++b) {
            const std::string alone = engine::filterText(std::string(1, char(b)), editing);
            std::string expected;
            for (int k = 0; k < 37; ++k) expected += k == 20 ? alone : "a";
            std::string in(37, 'a');
            in[20] = char(b);
            EXPECT_EQ(engine::filterText(in, editing), expected) << b << " editing " << editing;
            std::string runs;
            for (int k = 0; k < 40; ++k) runs += alone;
            EXPECT_EQ(engine::filterText(std::string(40, char(b)), editing), runs) << b;
        }
}

TEST(FormString, CanonicalLineOutsideEditing) {
    const Case cases[] = {
        {"Ciao,   Mondo!", "ciao , mondo !"},
        {"L'Uomo", "l' uomo"},
        {w("L’Uomo"), "l' uomo"},
        {"  casa  =  house ", "casa=house"},
        {"a = b = c", "a=b = c"},  // only the first "=" is joined
        {"casa ( sm ) bella", "casa ( sm ) bella"},
        {w("Perché?"), w("perchè ?")},
        {w("«Sì» “no”"), w("« sì » “ no ”")},
        {"\"x\"[y]\\z", "\" x \" [ y ] \\ z"},
        {"a-b;c:d/e_f>g<h+i", "a - b ; c : d / e _ f > g < h + i"},
        {"Uno. Due", "uno . due"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::formString(c.in, FormContext{}), c.out) << c.in;
}

// Outside editing, sixteen plain bytes are copied at once: the canonical
// line is still the spacing pass, then the space pass, lowered and trimmed,
// wherever blanks, punctuation and the bytes above 0x7F fall.
TEST(FormString, OnePassIsTheSpacingThenTheSpacePass) {
    const std::string bytes =
        w("aaaeiouxAEZ019     .,;'’«»“”()*#[]_\\?!:-é") + "\xE0\xE8\xC8\xFF\x80";
    std::mt19937 rng(16);
    for (int round = 0; round < 3000; ++round) {
        // Plain texts most of the time, so that the chunks copied at once
        // meet the ones that are not.
        const size_t alphabet = round % 3 ? bytes.find('.') : bytes.size();
        std::string t(rng() % 80, ' ');
        for (char& c : t) c = bytes[rng() % alphabet];
        const std::string passes =
            text::toLower(engine::collapseSpaces(engine::spacePunctuation(t), false));
        ASSERT_EQ(engine::formString(t, {}), text::trimBlanks(passes)) << t;
    }
}

TEST(FormString, EditingContextKeepsNotationsOnTheLemma) {
    EXPECT_EQ(engine::collapseSpaces("casa ( sm ) bella", true), "casa( sm )bella");
    EXPECT_EQ(engine::collapseSpaces("x  (  a  )  y", true), "x( a )y");
    EXPECT_EQ(engine::collapseSpaces("  (a)  ", true), "(a)");
    EXPECT_EQ(engine::collapseSpaces("  (a)  ", false), " (a) ");

    const FormContext normal{true, false}, inverted{true, true};
    const Case normalCases[] = {
        {"casa ( sm ) bella", "casa(sm)bella"},
        {"Casa (SM) rossa = House", "casa(sm)=house"},
        {"casa(SM)=house", "casa(sm)=house"},
        {"house = casa (SM)", "house=casa(sm)"},  // a notation right of "=" stays there
        {"casa (verbo)", "casa(v)"},
        {"", ""},
    };
    for (const auto& c : normalCases) EXPECT_EQ(engine::formString(c.in, normal), c.out) << c.in;
    EXPECT_EQ(engine::formString("house = Casa (SM) rossa", inverted), "house=casa(sm)rossa");
}

TEST(Normalise, AnyBytesAnyLength) {
    // Every pass ends and keeps its promises on arbitrary bytes.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255), len(0, 60);
    const char* biased = " ().=,'-";
    for (int round = 0; round < 20000; ++round) {
        std::string s;
        for (int n = len(rng); n > 0; --n)
            s += (rng() % 3 == 0) ? biased[rng() % 8] : static_cast<char>(byte(rng));
        const bool editing = rng() % 2;
        std::string f = engine::formString(s, FormContext{editing, bool(rng() % 2)});
        EXPECT_EQ(f, text::toLower(f));
        EXPECT_EQ(text::trimBlanks(f), f);
        EXPECT_EQ(f.find("  "), std::string::npos) << s;
        engine::formatText(s);
        engine::filterText(s, editing);
    }
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    std::string huge;
    while (huge.size() < 100000) huge += all;
    EXPECT_FALSE(engine::formString(huge, FormContext{true, false}).empty());
    EXPECT_FALSE(engine::formatText(huge).empty());
    EXPECT_FALSE(engine::filterText(huge, false).empty());
    EXPECT_EQ(engine::formString(std::string(100000, ' '), FormContext{}), "");
}

// The form test of "formatta frasi" reads an entry where it stands in the
// table's arena, the bytes after it included: on random tables of entries
// up to past 64 bytes, of the characters its rules look at, the answer is
// the one for the entry on its own, and an entry it calls formed is one
// that formString leaves as it is.
TEST(FormedEntry, InAnArenaAsOnItsOwn) {
    std::mt19937 rng(17);
    const std::string alphabet = std::string("aaaabsm  ==()*A.,1") + "\xE8\xE9";
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> entries;
        for (int k = 1 + static_cast<int>(rng() % 6); k > 0; --k) {
            std::string e;
            for (size_t n = rng() % 70; n > 0; --n) e += alphabet[rng() % alphabet.size()];
            // A formed entry now and then: a lemma, a notation, a translation.
            if (rng() % 3 == 0)
                e = "ab" + std::string(rng() % 2 ? "(sm)" : "") + "=b" + e.substr(0, rng() % 40);
            entries.push_back(std::move(e));
        }
        const vocab::Store store{std::span<const std::string>(entries)};
        const vocab::View view = store.view();
        for (int32_t i = 1; i <= view.count(); ++i)
            for (bool inverted : {false, true}) {
                const std::string_view e = view[i];
                const bool formed = engine::formedEntry(e, inverted, view.readableBytes(i));
                ASSERT_EQ(formed, engine::formedEntry(std::string(e), inverted)) << e;
                if (formed) {
                    ASSERT_EQ(engine::formString(e, FormContext{true, inverted}), e) << e;
                }
            }
    }
}
