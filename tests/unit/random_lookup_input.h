#pragma once
// Random vocabularies and lines for the look-up, made to collide: words that
// are prefixes of each other, accents, capitals, punctuation, notations,
// lemmas of many words, duplicates, deleted entries, tables out of order,
// and now and then any bytes at all.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "text/cp1252.h"

namespace quenlor_test {

namespace text = quenlor::text;

// Pieces of words that collide often: prefixes of each other, accents,
// capitals, punctuation and parentheses.
inline const std::vector<std::string> kWords = {"a",
                                                "b",
                                                "ab",
                                                "ba",
                                                "casa",
                                                "cas",
                                                "cosa",
                                                "case",
                                                "\xE8",
                                                "\xE0",
                                                "ca",
                                                "la",
                                                "A",
                                                "Casa",
                                                ",",
                                                "?",
                                                "1",
                                                "x",
                                                "bb",
                                                "\xE8"
                                                "a"};
inline const std::vector<std::string> kNotes = {"(sm)", "(v)", "(n)",   "(*)",  "(x",
                                                "x)",   ")y(", "(sf) ", " (ag)"};

class Generator {
public:
    explicit Generator(uint32_t seed) : rng(seed) {}
    std::mt19937 rng;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return pick(100) < percent; }
    std::string word() {
        if (!chance(3)) return kWords[pick(int(kWords.size()))];
        // Now and then any bytes at all: control characters, "=", parentheses.
        std::string w;
        for (int i = 0, n = 1 + pick(4); i < n; ++i) w += static_cast<char>(pick(256));
        return w;
    }

    std::string phrase(int maxWords) {
        std::string s;
        for (int i = 0, n = 1 + pick(maxWords); i < n; ++i) {
            if (i) s += ' ';
            s += word();
        }
        return s;
    }

    std::vector<std::string> vocabulary() {
        std::vector<std::string> v;
        const int n = pick(5) == 0 ? pick(4) : pick(36);
        for (int i = 0; i < n; ++i) {
            if (chance(4)) {
                v.push_back("");  // a deleted entry
                continue;
            }
            if (!v.empty() && chance(8)) {
                v.push_back(v[pick(int(v.size()))]);  // a duplicate
                continue;
            }
            // Now and then a lemma of many words, longer than 16 characters.
            std::string e = phrase(chance(10) ? 8 : 3);
            if (chance(30)) e += kNotes[pick(int(kNotes.size()))];
            if (chance(88)) {
                e += "=";
                if (!chance(8))
                    e += text::toUpper(phrase(2)).substr(0, chance(50) ? 100 : 1) + phrase(2);
                if (chance(10)) e += kNotes[pick(int(kNotes.size()))];
                if (chance(5)) e += "  ";
            }
            v.push_back(e);
        }
        switch (pick(4)) {
            case 0:
                std::shuffle(v.begin(), v.end(), rng);
                break;  // unsorted
            case 1:     // sorted, a few entries out of place
                std::sort(v.begin(), v.end(), text::entryLess);
                for (int k = 0; k < 2 && v.size() > 1; ++k)
                    std::swap(v[pick(int(v.size()))], v[pick(int(v.size()))]);
                break;
            default:
                std::sort(v.begin(), v.end(), text::entryLess);
                break;
        }
        return v;
    }

    // At most `maxWords` words in all (a lemma may bring several).
    std::string line(const std::vector<std::string>& voc, int maxWords) {
        std::string s = chance(5) ? " " : "";
        const int n = pick(maxWords + 1);
        for (int i = 0, words = 0; words < n; ++i) {
            std::string w;
            if (!voc.empty() && chance(45)) {
                const std::string& e = voc[pick(int(voc.size()))];
                w = e.substr(0, e.find('='));  // a lemma, notation and all
                if (chance(60)) w = w.substr(0, w.find('('));
            } else {
                w = word();
            }
            if (w.empty()) w.assign(1, 'a');  // (not = "a": a false -Wrestrict of GCC 12)
            const int inW = 1 + static_cast<int>(std::count(w.begin(), w.end(), ' '));
            if (words + inW > n) w = word();
            words += words + inW > n ? 1 : inW;
            if (!w.empty() && chance(15)) w[0] = text::upperChar(w[0]);
            if (i) s += chance(5) ? "  " : " ";
            s += w;
        }
        if (chance(5)) s += " ";
        return s;
    }
};

}  // namespace quenlor_test
