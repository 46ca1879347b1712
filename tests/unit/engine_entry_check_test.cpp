// The entries that the look-up can never find: lemmas that the canonical form
// of a line would change, and entries the bisection misses through the order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/entry_check.h"
#include "engine/random.h"
#include "vocab/store.h"

using quenlor::engine::findUnfindable;
using quenlor::engine::Unfindable;

namespace {

struct Case {
    const char* what;
    std::vector<std::string> entries;
    int32_t changed, firstChanged, outOfOrder, firstOutOfOrder;
};

}  // namespace

TEST(EntryCheck, FindsTheEntriesNoLineCanReach) {
    const std::vector<Case> cases = {
        {"in form",
         {"", "buon giorno=good morning", "casa(sm)=house", "citt\xE0=city"},
         0,
         0,
         0,
         0},
        {"no lemma to look up", {"=vuoto", "senza uguale"}, 0, 0, 0, 0},
        // "é" becomes "è", capitals become small, an apostrophe takes a
        // blank after it, punctuation is spaced off, blanks are single.
        {"changed lemmas",
         {"Casa=house", "buon  giorno=hello", "casa (sm)=house", "e-mail=email", "l' uomo=the man",
          "l'uomo=the man", "perch\xE9=why", "po'=a bit", "\xC0 la carte=menu"},
         7,
         1,
         0,
         0},
        // The lemma is what the search compares: notations are not part of it,
        // the translation never is.
        {"notations and translations", {"citt\xE0(sf)=City", "gatto=Cat, Felix"}, 0, 0, 0, 0},
        // "zeta" and "gamma" stand before "delta", "epsilon" and "eta": the
        // bisection finds "gamma" in the middle, and none of the others after "beta".
        {"entries out of place",
         {"alfa=a", "beta=b", "zeta=z", "gamma=g", "delta=d", "epsilon=e", "eta=h"},
         0,
         0,
         4,
         3},
        // A changed lemma is counted as such alone, and still moves the
        // bisection of the others ("zeta" is lost behind "Alfa").
        {"both", {"zeta=z", "Alfa=a", "beta=b"}, 1, 2, 1, 1},
        // In the order of the file, but not once the notation is removed:
        // "casa(sm)" sorts before "casa2", "casa" after it.
        {"order of the compared forms",
         {"abc=1", "casa(sm)=house", "casa2=y", "casa3=z", "dado=d"},
         0,
         0,
         1,
         2},
    };
    for (const Case& c : cases) {
        const quenlor::vocab::Store table(c.entries);
        const Unfindable u = findUnfindable(table);
        EXPECT_EQ(u.changed, c.changed) << c.what;
        EXPECT_EQ(u.firstChanged, c.firstChanged) << c.what;
        EXPECT_EQ(u.outOfOrder, c.outOfOrder) << c.what;
        EXPECT_EQ(u.firstOutOfOrder, c.firstOutOfOrder) << c.what;
        EXPECT_EQ(u.any(), c.changed + c.outOfOrder > 0) << c.what;
    }
}

// An entry counted out of order is one the search really misses, and every
// other entry in form is found: checked against the search itself on
// tables shuffled in many ways.
TEST(EntryCheck, OutOfOrderMeansTheSearchMissesIt) {
    std::vector<std::string> entries;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'e'; ++b) entries.push_back(std::string{a, b} + "=x");
    int32_t lost = 0;  // over all tables: the swaps must lose some
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        std::vector<std::string> shuffled = entries;
        // A few swaps: most entries stay in place, some are lost to the bisection.
        for (uint32_t k = 0, r = seed; k < seed % 5 + 1; ++k) {
            r = r * 1103515245u + 12345u;
            std::swap(shuffled[r % shuffled.size()], shuffled[(r >> 8) % shuffled.size()]);
        }
        const quenlor::vocab::Store table(shuffled);
        int32_t missed = 0;
        for (const std::string& e : shuffled)
            missed += !quenlor::engine::Random::RicercaVoc(table, e.substr(0, 2), {}).found;
        EXPECT_EQ(findUnfindable(table).outOfOrder, missed) << "seed " << seed;
        lost += missed;
    }
    EXPECT_GT(lost, 0);
}

TEST(EntryCheck, TheTextQuotesTheFirstOfEachKind) {
    const quenlor::vocab::Store table(std::vector<std::string>{"zeta=z", "Alfa=a", "beta=b"});
    const Unfindable u = findUnfindable(table);
    EXPECT_EQ(quenlor::engine::unfindableText(u, table, true),
              "vocaboli che la ricerca non trover\xE0 mai: 1 con un lemma che la ricerca "
              "cambierebbe (il primo alla riga 2: \"Alfa=a\"), 1 fuori ordine (il primo alla "
              "riga 1: \"zeta=z\")");
    EXPECT_EQ(quenlor::engine::unfindableText(u, table, false),
              "vocaboli che la ricerca non trover\xE0 mai: 1 con un lemma che la ricerca "
              "cambierebbe (\"Alfa=a\"), 1 fuori ordine (\"zeta=z\")");
    EXPECT_EQ(quenlor::engine::unfindableText({}, table, true), "");
    // The notice of the window: short, one or both kinds.
    EXPECT_EQ(
        quenlor::engine::unfindableNotice(u),
        "Mai trovati: 1 vocabolo con un lemma da formattare (riga 2), 1 fuori ordine (riga 1)");
    EXPECT_EQ(quenlor::engine::unfindableNotice({0, 0, 3, 12}),
              "Mai trovati: 3 vocaboli fuori ordine (riga 12)");
    EXPECT_EQ(quenlor::engine::unfindableNotice({118, 40, 0, 0}),
              "Mai trovati: 118 vocaboli con un lemma da formattare (riga 40)");
    EXPECT_EQ(quenlor::engine::unfindableNotice({}), "");
}
