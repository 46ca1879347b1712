// The similarity scan over many lines of one table: what it keeps from line
// to line (the lemmas' lengths, letters and blanks, blocks of them, the
// answers of recent keys) never changes an answer, before or after the
// entries or the limit change. QUENLOR_LONG_RANDOM=1 runs it for longer.
#include "engine/similarity_scan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/edit_distance.h"
#include "vocab/store.h"

namespace R = quenlor::engine::Random;

namespace {

// The answer as the search defines it: the first entry of the 101 from the
// last probe on whose lemma lies at an edit distance from 1 to the limit.
int32_t literal(R::Table t, const std::string& key, int32_t mid, double limit) {
    if (mid < 1) return 0;
    for (int32_t i = mid; i <= std::min(mid + 100, t.count()); ++i) {
        const int d = R::DistanzaEdit(key, R::similarityLemma(t[i]));
        if (d >= 1 && d <= limit) return i;
    }
    return 0;
}

// Pieces that make lemmas and keys close to each other: blanks (also a
// lemma's own), the characters that share a class with the blank ("\xE0",
// "`", "\xA0"), notations and translations.
const std::vector<std::string> kPieces = {"a", "b",  "ab", "ba", "casa", "cosa", " ",
                                          " ", "la", "l'", "di", "\xE0", "`",    "\xA0",
                                          "e", "ca", "sa", "aa", "(sm)", "x y",  "s"};

struct Generator {
    std::mt19937 rng;
    explicit Generator(unsigned seed) : rng(seed) {}
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
    std::string text(size_t maxPieces) {
        std::string s;
        for (size_t n = 1 + pick(maxPieces); n > 0; --n) s += kPieces[pick(kPieces.size())];
        return s;
    }
    std::vector<std::string> table(size_t n) {
        std::vector<std::string> t;
        for (size_t i = 0; i < n; ++i) {
            std::string e = text(5);
            if (pick(4) != 0) e.append("=").append(text(2));
            t.push_back(e);
        }
        return t;
    }
};

int rounds() {
    const char* v = std::getenv("QUENLOR_LONG_RANDOM");
    return v && *v ? 3000 : 60;
}

}  // namespace

TEST(EngineSimilarityScan, LinesOfOneTableGiveTheLiteralAnswers) {
    Generator gen(11);
    for (int round = 0; round < rounds(); ++round) {
        quenlor::vocab::Store store(gen.table(20 + gen.pick(400)));
        const int32_t count = store.count() - int32_t(gen.pick(3));
        double limit = std::vector<double>{1, 2, 2, 3, 2.5, 0, 6}[gen.pick(7)];
        R::SimilarityScan scan;
        // Keys recur from line to line, as the words of a text do.
        std::vector<std::string> keys;
        for (int k = 0; k < 30; ++k) keys.push_back(gen.text(6));
        for (int line = 0; line < 12; ++line) {
            if (line == 6) {
                // Entries change in place, keeping their length and letters:
                // the store's generation tells the scan that nothing it
                // remembers may stand.
                store.transformAll([](std::string_view e, std::string& out) {
                    if (e.size() < 2) return;
                    out = e;
                    std::swap(out[0], out[1]);
                });
            }
            if (line == 9) limit = limit == 1 ? 2 : 1;  // and the limit changes
            const R::Table t = store.view().first(count);
            scan.reset(t, limit);
            std::vector<R::SimilarityScan::Query> queries;
            std::vector<std::string> texts;
            for (int q = 0; q < 40; ++q) texts.push_back(keys[gen.pick(keys.size())]);
            for (int q = 0; q < 40; ++q)
                queries.push_back({texts[size_t(q)], int32_t(gen.pick(size_t(count) + 3))});
            std::vector<int32_t> out(queries.size());
            scan.findAll(queries, out);
            for (size_t q = 0; q < queries.size(); ++q) {
                const std::string key(queries[q].key);
                const int32_t want = literal(t, key, queries[q].mid, limit);
                ASSERT_EQ(out[q], want) << "round " << round << " line " << line << " key [" << key
                                        << "] mid " << queries[q].mid << " limit " << limit;
                ASSERT_EQ(scan.find(key, queries[q].mid), want) << key;
            }
        }
    }
}
