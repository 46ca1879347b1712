#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/output.h"
#include "text/cp1252.h"

using namespace quenlor;

namespace {

std::string w(const char* utf8) {
    return text::fromUtf8(utf8);
}

}  // namespace

TEST(ElabFinale, CaseAndPunctuation) {
    struct Case {
        std::string line, orig, out;
    };
    const Case cases[] = {
        {" HOUSE , bella ! WHITE ", "casa, Bella! bianca", "House, Bella! White"},
        {" la casa di roma ", "La casa di Roma", "La casa di Roma"},
        {" nato e HOUSE ", "NATO e casa", "Nato e house"},  // first word: proper case
        {" HOUSE nato ", "casa NATO", "House nato"},        // ends in a capital: lowered
        {" HOUSE ? WHITE . GOOD ", "a? b. c", "House? White. Good"},
        {" HOUSE : WHITE ; GOOD ", "x", "House: white; good"},
        {" JOHN (N) HOUSE ", "x", "John (n) house"},  // the notation word itself
        {" HOUSE PARIS(N) ", "x", "House Paris(n)"},
        {w(" CITTÀ CAFÉ "), "x", w("Città café")},
        {w(" HOUSE MÃ "), "x", w("House MÃ")},  // other accented capitals stay
        {w(" HOUSE ¹ GOOD ² | WHITE "), "x", w("House ¹ good ² | white")},
        {" , HOUSE ", "x", ", house"},                  // slot 2 is the comma
        {" HOUSE bella", "casa bella", "House bella"},  // no final space: last word kept last
        {"", "", ""},
        {" ", "x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::elabFinale(c.line, c.orig), c.out) << c.line;
}

TEST(FormOut, NotationCutFromTheLemma) {
    struct Case {
        std::string vocTesto, key, outVoc, nota;
    };
    const Case cases[] = {
        {" casa(sm) ", "casa", " casa ", "(sm) "},
        {" casa(sm) ", "casa(sm)", " casa(sm) ", "(sm) "},  // the key keeps it in the line
        {" a(x) b(y) ", "a b", " a b ", "(y) "},
        {" casa ", "casa", " casa ", ""},
        {" a)b ", "a", " a)b ", ""},
        {" a)b(c ", "a", " a)b(c ", "(c "},
        {" a)b(c) ", "a", " a)b ", "(c) "},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        std::string voc = c.vocTesto, nota = "old";
        engine::formOut(voc, nota, c.key);
        EXPECT_EQ(voc, c.outVoc) << c.vocTesto;
        EXPECT_EQ(nota, c.nota) << c.vocTesto;
    }
}

TEST(FormNot, CanonicalNotation) {
    struct Case {
        std::string in;
        bool inverted;
        std::string out;
    };
    const Case cases[] = {
        {"casa(SM)=house", false, "casa(sm)=house"},
        {"casa(sm) rossa=house", false, "casa(sm)=house"},
        {"casa(sm) rossa=house", true, "casa(sm) rossa=house"},
        {"house=casa(sm)", true, "house=casa(sm)"},
        // A notation right of "=" is normalised where it stands.
        {"house=casa(sm)", false, "house=casa(sm)"},
        {"house=casa(SM) rossa", false, "house=casa(sm) rossa"},
        {"house=casa(xyz)", false, "house=casa"},
        {"casa( sing. masc. )", false, "casa(n)"},
        {"correre(verbo)=to run", false, "correre(v)=to run"},
        {"bene(avv)=well", false, "bene(av)=well"},
        {"io(pron)=I", false, "io(pr)=I"},
        {"il(art)=the", false, "il(a)=the"},
        {"x(*)=y", false, "x(*)=y"},
        {"casa(xyz)=house", false, "casa=house"},
        {"casa(sm)", false, "casa(sm)"},
        {"a(sm)b(sf)=c", false, "a(sm)=c"},
        // Not a notation: left as it is.
        {"casa(sm", false, "casa(sm"},
        {"casa)sm(", false, "casa)sm("},
        {"casa(sm=house)", false, "casa(sm=house)"},
        {"casa=house", false, "casa=house"},
        {"", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::formNot(c.in, c.inverted), c.out) << c.in;
}

TEST(Output, AnyBytesAnyLength) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> byte(0, 255), len(0, 50);
    const char* biased = " ()=.!?";
    for (int round = 0; round < 20000; ++round) {
        std::string a, b;
        for (int n = len(rng); n > 0; --n)
            a += (rng() % 3 == 0) ? biased[rng() % 7] : static_cast<char>(byte(rng));
        for (int n = len(rng); n > 0; --n)
            b += (rng() % 3 == 0) ? biased[rng() % 7] : static_cast<char>(byte(rng));
        std::string out = engine::elabFinale(a, b);
        EXPECT_EQ(text::trimBlanks(out), out);
        std::string voc = a, nota;
        engine::formOut(voc, nota, b);
        EXPECT_LE(voc.size(), a.size());
        // formNot only rewrites the notation: the text before it is kept.
        std::string n = engine::formNot(a, rng() % 2);
        size_t open = a.find('(');
        EXPECT_EQ(n.substr(0, std::min(open, n.size())), a.substr(0, std::min(open, a.size())));
    }
    std::string huge;
    while (huge.size() < 100000) huge += static_cast<char>(byte(rng)), huge += ' ';
    engine::elabFinale(huge, huge);
    std::string voc = std::string(50000, '(') + std::string(50000, ')'), nota;
    engine::formOut(voc, nota, "x");
    EXPECT_EQ(engine::formNot(huge, false).size() <= huge.size() + 4, true);
}
