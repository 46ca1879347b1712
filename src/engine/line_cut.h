#pragma once
// The first phase of a line's look-up: the padded line cut into word slots
// (parole) and the runs of words to look up (gruppi), longest first.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/search.h"

namespace quenlor::engine {

constexpr int kWordSlots = 1000;  // parole(1..1000): the leading blank and 999 words
constexpr int kRunSlots = 10000;  // gruppi(1..10000)
constexpr int kLongestRun = 20;

// A word of the line: [begin, end) in the padded line, its blank at `end`.
struct Slot {
    uint32_t begin = 0, end = 0;
    bool paren = false;
    bool empty() const { return begin == end; }
};

// A run of words: `n` slots from slot `j`; its key is the first `d` of them
// (the run without its trailing empty words), none when d is 0.
struct Run {
    int32_t j;
    int16_t n, d;
};

// The line cut into words and runs. Slots past the 1000th and runs past the
// 10000th are dropped, as the tables hold no more.
class Line {
public:
    // `slotStore` and `runStore` are storage kept from line to line.
    Line(const std::string& padded, int maxRun, std::vector<Slot>& slotStore,
         std::vector<Run>& runStore)
        : padded_(padded), maxRun_(maxRun), slots_(slotStore), runs_(runStore) {
        cutWords();
        regular_ = wc_ >= 3 && wc_ <= kWordSlots && runCount() <= size_t(kRunSlots);
        for (int i = 2; regular_ && i < wc_; ++i) regular_ = !slots_[i].empty();
    }

    int wordCount() const { return wc_; }  // the index of the first empty slot
    int maxRun() const { return maxRun_; }
    // Listed when first asked for.
    const std::vector<Run>& runs() const {
        if (!listed_) buildRuns();
        return runs_;
    }
    // Every slot but the first (the blank that begins the line) holds a
    // word, and all the runs fit the run table. The runs of such a line need
    // no list: the run of n slots from slot j has the key of n words, and the
    // keys of slot j are keyRange(j).
    bool regular() const { return regular_; }
    struct KeyRange {
        int first, last;  // words; none when last < first
    };
    KeyRange keyRange(int j) const {
        const int last = std::min(maxRun_, wc_ - j);
        return {j == 1 ? 2 : 1, last};
    }
    const Slot& slot(int i) const { return slots_[i]; }
    // The slot with its trailing blank (parole(i)); slot wc is empty.
    std::string_view word(int i) const {
        if (i >= wc_) return {};
        return std::string_view(padded_).substr(slots_[i].begin,
                                                slots_[i].end + 1 - slots_[i].begin);
    }
    // Words j .. j+d-1 joined by their blanks.
    std::string_view key(int j, int d) const {
        if (d == 0) return {};
        return std::string_view(padded_).substr(slots_[j].begin,
                                                slots_[j + d - 1].end - slots_[j].begin);
    }
    // The run as gruppi holds it: its slots, trailing blanks removed.
    std::string_view runText(const Run& r) const { return key(r.j, r.d); }
    // Depth (from 1) of the first word with a parenthesis from slot j, or 0.
    int parenDepth(int j, int upTo) const {
        for (int t = 1; t <= upTo && j + t - 1 < wc_; ++t)
            if (slots_[j + t - 1].paren) return t;
        return 0;
    }

private:
    void cutWords() {
        slots_.clear();
        slots_.emplace_back();  // slot 0 is not used
        const char* const p = padded_.data();
        const size_t n = padded_.size();
        size_t pos = 0;      // where the word being cut begins
        bool paren = false;  // a "(" or ")" in it so far
        int i = 1;           // its slot
        // The word ends at the blank `sp`; false when the slots are full.
        auto cut = [&](size_t sp) {
            slots_.push_back({static_cast<uint32_t>(pos), static_cast<uint32_t>(sp), paren});
            pos = sp + 1;
            paren = false;
            return ++i <= kWordSlots;
        };
        size_t at = 0;
#if defined(__SSE2__)
        // Blanks and parentheses found sixteen bytes at a time, the words
        // cut at the blanks' bits.
        const __m128i blank = _mm_set1_epi8(' '), open = _mm_set1_epi8('('),
                      close = _mm_set1_epi8(')');
        for (; at + 16 <= n; at += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
            auto blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, blank)));
            auto parens = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, open), _mm_cmpeq_epi8(x, close))));
            for (; blanks; blanks &= blanks - 1) {
                const unsigned b = static_cast<unsigned>(std::countr_zero(blanks));
                paren = paren || (parens & ((1u << b) - 1));
                parens &= ~((2u << b) - 1);
                if (!cut(at + b)) {
                    wc_ = kWordSlots + 1;  // every slot filled: the rest of the line is ignored
                    return;
                }
            }
            paren = paren || parens;
        }
#endif
        for (; at < n; ++at) {
            if (p[at] == '(' || p[at] == ')') paren = true;
            if (p[at] == ' ' && !cut(at)) {
                wc_ = kWordSlots + 1;
                return;
            }
        }
        wc_ = i;  // what follows the last blank is no slot
    }

    size_t runCount() const {
        size_t total = 0;
        for (int n = maxRun_; n >= 1; --n) total += std::max(0, n == 1 ? wc_ : wc_ - n);
        return total;
    }
    // All runs of n slots left to right, from maxRun slots down to one.
    void buildRuns() const {
        listed_ = true;
        runs_.resize(std::min<size_t>(runCount(), kRunSlots));
        size_t c = 0;
        for (int n = maxRun_; n >= 1 && c < runs_.size(); --n) {
            const int lastJ = n == 1 ? wc_ : wc_ - n;
            for (int j = 1; j <= lastJ && c < runs_.size(); ++j)
                runs_[c++] = {j, static_cast<int16_t>(n), static_cast<int16_t>(keyWords(j, n))};
        }
    }
    // The slots of the run without its trailing empty ones; 0 past the line.
    int keyWords(int j, int n) const {
        if (j + n - 1 >= wc_) return 0;
        for (int t = n; t >= 1; --t)
            if (!slots_[j + t - 1].empty()) return t;
        return 0;
    }

    const std::string& padded_;
    int maxRun_;
    int wc_ = 0;
    bool regular_ = false;
    mutable bool listed_ = false;
    std::vector<Slot>& slots_;
    std::vector<Run>& runs_;
};

}  // namespace quenlor::engine
