// The vocabulary search of the module Random: bisection with notations
// ignored, the notated neighbour, the similarity scan and the edit distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "text/cp1252.h"
#include "vocab/store.h"

namespace R = quenlor::engine::Random;

namespace {

// Entries from slot 1, as in the window's table.
quenlor::vocab::Store table(std::initializer_list<const char*> entries) {
    const std::vector<std::string> t(entries.begin(), entries.end());
    return quenlor::vocab::Store(t);
}

R::SearchResult search(R::Table t, const std::string& key, R::SearchOptions o = {}) {
    return R::RicercaVoc(t, key, o);
}

}  // namespace

TEST(EngineSearch, DistanzaEdit) {
    struct Case {
        std::string a, b;
        int d;
    };
    const std::string longA(70, 'a'), longB = std::string(69, 'a') + "b";
    const std::vector<Case> cases = {
        {"casa", "cassa", 1},     {"casa", "Casa", 1},
        {"", "abc", 3},           {"abc", "", 3},
        {"kitten", "sitting", 3}, {"", "", 0},
        {"casa", "casa", 0},      {"ab", "ba", 2},  // no transposition
        {"citt\xE0", "citta", 1}, {longA, longB, 1},
        {longA, "a", 69},         {std::string(64, 'x'), std::string(65, 'x'), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::DistanzaEdit(c.a, c.b), c.d) << c.a << " / " << c.b;
        EXPECT_EQ(R::DistanzaEdit(c.b, c.a), c.d) << c.b << " / " << c.a;
    }
    // Beyond 32767 the 16-bit distance saturates instead of overflowing.
    EXPECT_EQ(R::DistanzaEdit(std::string(40000, 'a'), "b"), 32767);
    EXPECT_EQ(R::MinimoTre(3, 1, 2), 1);
    EXPECT_EQ(R::MinimoTre(-1, 1, -1), -1);
}

TEST(EngineSearch, ExactFindsTheLemmaFollowedByEquals) {
    const auto t = table({"casa=house", "casale=farmhouse", "cosa=thing"});
    struct Case {
        std::string key;
        bool prefix;
        bool found;
        std::string lemma, translation;
    };
    const std::vector<Case> cases = {
        {"casa", false, true, "casa", "house"},
        {"casale", false, true, "casale", "farmhouse"},
        {"cas", false, false, "", ""},
        {"Casa", false, false, "", ""},  // case-sensitive: the canonical form is lower case
        {"cas", true, true, "casale", "farmhouse"},  // prefix: whichever the bisection meets first
        {"casa", true, true, "casale", "farmhouse"},
        {"cos", true, true, "cosa", "thing"},
        {"", true, true, "casale", "farmhouse"},
    };
    for (const auto& c : cases) {
        R::SearchOptions o;
        o.prefix = c.prefix;
        auto r = search(t, c.key, o);
        EXPECT_EQ(r.found, c.found) << c.key;
        EXPECT_EQ(r.lemma, c.lemma) << c.key;
        EXPECT_EQ(r.translation, c.translation) << c.key;
        EXPECT_FALSE(r.similar);
    }
}

TEST(EngineSearch, NotationsAreIgnoredUnlessTheKeyHasOne) {
    const auto t =
        table({"bello(ag)=beautiful", "casa(sm)=house", "casa bianca=white house", "gatto=cat  "});
    auto r = search(t, "casa");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.index, 2);
    EXPECT_EQ(r.lemma, "casa(sm)");
    r = search(t, "casa(sm)");  // compares the entries as stored
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.lemma, "casa(sm)");
    EXPECT_FALSE(search(t, "casa(sf)").found);
    EXPECT_EQ(search(t, "gatto").translation, "cat");  // trailing blanks removed

    // A ")" with no "(" before it is kept; "(" .. ")" pairs go, one after another.
    EXPECT_EQ(R::comparableForm("a)b(c)d(e)f=x(y"), "a)bdf=x(y");
    EXPECT_EQ(R::comparableForm("casa(sm)=house"), "casa=house");
    EXPECT_EQ(R::comparableForm("(("), "((");
}

TEST(EngineSearch, ScegliNotatoPrefersTheAnnotatedNeighbour) {
    // Both spellings of the lemma: the search lands on one of them, the
    // annotated one within ten places is chosen; IndVoc stays where the
    // bisection found it.
    const auto t = table({"casa(sf)=home", "casa=house", "casale=farmhouse"});
    auto r = search(t, "casa");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.lemma, "casa(sf)");
    EXPECT_EQ(r.translation, "home");
    EXPECT_EQ(r.index, 2);

    // Inverted direction: the whole lemma side must be equal, the notation
    // standing in the translation.
    const auto inv = table({"a=1", "house=casa", "house=casa(sf)"});
    R::SearchOptions o;
    o.inverted = true;
    r = search(inv, "house", o);
    EXPECT_EQ(r.translation, "casa(sf)");
    r = search(inv, "house");  // normal direction: the cut stops at "(", never the key's length
    EXPECT_EQ(r.translation, "casa");

    // More than ten places away the neighbour is not seen.
    std::vector<std::string> far{"casa(sm)=house"};
    for (int i = 0; i < 25; ++i) far.push_back("casa=x" + std::string(1, char('a' + i)));
    r = search(quenlor::vocab::Store(far), "casa");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.index, 13);
    EXPECT_EQ(r.lemma, "casa");
}

TEST(EngineSearch, EntryWithoutEqualsIsAllLemma) {
    const auto t = table({"ciao", "pane=bread"});
    EXPECT_FALSE(search(t, "ciao").found);  // the key needs the "=" after it
    R::SearchOptions o;
    o.prefix = true;
    auto r = search(t, "cia", o);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.lemma, "ciao");
    EXPECT_EQ(r.translation, "");
    // Inverted ScegliNotato on an entry without "=": the whole entry is the lemma side.
    const auto inv = table({"casa", "casa(x)", "casa=house"});
    o = {};
    o.inverted = true;
    r = search(inv, "casa", o);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.lemma, "casa");
}

TEST(EngineSearch, SimilarityScanFromTheLastProbe) {
    R::SearchOptions o;
    o.similarity = true;
    o.similarityLimit = 1;
    // ‘cassa’ is missing; the bisection's last probe is before ‘casa’, which
    // lies inside the scanned window.
    const auto t = table({"albero=tree", "bello=nice", "casa=house", "zoo=zoo"});
    auto r = search(t, "cassa", o);
    EXPECT_TRUE(r.found);
    EXPECT_TRUE(r.similar);
    EXPECT_EQ(r.index, 3);
    EXPECT_EQ(r.translation, "house");

    // Only entries from the last probe (4 here) on: ‘casa’ and ‘cassb’ sort
    // before it and are not seen.
    const auto before =
        table({"aa=1", "casa=house", "cassb=x", "cassc=y", "d=1", "e=1", "f=1", "g=1"});
    r = search(before, "cassz", o);
    EXPECT_TRUE(r.similar);
    EXPECT_EQ(r.lemma, "cassc");
    // The first acceptable one in the window wins, not the closest.
    o.similarityLimit = 2;
    r = search(table({"a=1", "b=1", "c=1", "cassaxx=1", "cassb=2", "z=1"}), "cassa", o);
    EXPECT_EQ(r.lemma, "cassaxx");
    o.similarityLimit = 0;
    EXPECT_FALSE(search(t, "cassa", o).found);
    o.similarityLimit = 2.5;  // fractions count: distance 2 passes, 1.9 does not
    EXPECT_TRUE(search(t, "cssaa", o).similar);
    o.similarityLimit = 1.9;
    EXPECT_FALSE(search(t, "cssaa", o).found);

    // A notation is not a difference; nor one in the translation side.
    o.similarityLimit = 1;
    EXPECT_TRUE(search(table({"a=1", "b=1", "casa(sm)=house", "z=1"}), "cassa", o).similar);
    EXPECT_EQ(R::similarityLemma("house=casa(sf)"), "house");
    EXPECT_EQ(R::similarityLemma("casa(sm)=house"), "casa");
    EXPECT_EQ(R::similarityLemma("senza"), "senza");
    // Every length up to 40 with "=" or "(" at every place, or nowhere
    // (the lemma is read eight bytes at a time).
    for (size_t n = 0; n <= 40; ++n)
        for (size_t at = 0; at <= n; ++at)
            for (char end : {'=', '('}) {
                std::string e(n, 'a');
                if (at < n) e[at] = end;
                if (at + 1 < n) e[n - 1] = end == '=' ? '(' : '=';
                EXPECT_EQ(R::similarityLemma(e).size(), at) << e;
            }

    // One entry: the bisection stops at index 1 and there is no scan.
    EXPECT_FALSE(search(table({"casa=house"}), "cassa", o).found);
    // Distance 0 is never accepted: an equal lemma that the bisection missed
    // (out of order) is not a similar one.
    EXPECT_FALSE(
        search(table({"a=1", "b=1", "c=1", "d=1", "e=1", "casa=house", "f=1"}), "casa", o).found);
}

TEST(EngineSearch, EmptyAndOddTablesFindNothingAndStayInside) {
    const quenlor::vocab::Store t;
    EXPECT_FALSE(search(t, "casa").found);
    EXPECT_FALSE(
        search(t.view().first(5), "casa").found);  // a count beyond the table is kept in it
    EXPECT_FALSE(search(R::Table{}, "casa").found);
    // Deleted (empty) entries among the others.
    const auto holes = table({"", "", "casa=house", "", "zoo=zoo"});
    EXPECT_TRUE(search(holes, "casa").found);
    // Unsorted tables: the bisection may miss an entry that is there.
    const auto unsorted = table({"zoo=zoo", "casa=house", "albero=tree"});
    EXPECT_FALSE(search(unsorted, "zoo").found);
    EXPECT_TRUE(search(unsorted, "casa").found);
}

TEST(EngineSearch, ApplyResultFollowsTheGlobalsRules) {
    R::LookupRecord rec;
    rec.NonTrovato = 1;
    R::SearchResult found;
    found.found = true;
    found.index = 7;
    found.lemma = "casa";
    found.translation = "house";
    R::applyResult(rec, found);
    EXPECT_EQ(rec.NonTrovato, 1);  // a plain success leaves it to the caller
    EXPECT_EQ(rec.IndVoc, 7);
    EXPECT_EQ(rec.MarcaSom, "");
    found.similar = true;
    R::applyResult(rec, found);
    EXPECT_EQ(rec.NonTrovato, 0);
    EXPECT_EQ(rec.MarcaSom, "\xB9 ");
    R::applyResult(rec, R::SearchResult{});
    EXPECT_EQ(rec.NonTrovato, 1);
    EXPECT_EQ(rec.LemmaCorr, "");
    EXPECT_EQ(rec.TradCorr, "");
    EXPECT_EQ(rec.IndVoc, 7);  // kept when nothing is found
}
