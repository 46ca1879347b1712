#include "engine/random.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontends/options.h"
#include "shell/quenlor.h"
#include "text/cp1252.h"
#include "vocab/entry.h"

namespace quenlor::engine::Random {
namespace {

// Largest distance the scan can accept, as a whole number: d is accepted when
// 1 <= d <= limit. Saturated distances (32767) make anything from 32767 on
// accept every lemma that differs from the key.
int64_t wholeLimit(double limit) {
    if (!(limit >= 1)) return 0;  // also NaN
    if (limit >= 32767) return 32767;
    return static_cast<int64_t>(std::floor(limit));
}

// Myers' bit-parallel edit distance, pattern of 1 to 64 characters.
int myers(std::string_view pattern, std::string_view textSide) {
    thread_local std::array<uint64_t, 256> peq{};
    const size_t m = pattern.size();
    for (size_t i = 0; i < m; ++i) peq[static_cast<unsigned char>(pattern[i])] |= uint64_t(1) << i;
    uint64_t pv = m == 64 ? ~uint64_t(0) : (uint64_t(1) << m) - 1;
    uint64_t mv = 0;
    const uint64_t top = uint64_t(1) << (m - 1);
    int score = static_cast<int>(m);
    for (char ch : textSide) {
        const uint64_t eq = peq[static_cast<unsigned char>(ch)];
        const uint64_t xv = eq | mv;
        const uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
        uint64_t ph = mv | ~(xh | pv);
        uint64_t mh = pv & xh;
        if (ph & top)
            ++score;
        else if (mh & top)
            --score;
        ph = (ph << 1) | 1;
        mh <<= 1;
        pv = mh | ~(xv | ph);
        mv = ph & xv;
    }
    for (size_t i = 0; i < m; ++i) peq[static_cast<unsigned char>(pattern[i])] = 0;
    return score;
}

// Two rows of the distance matrix (the exact distance, any lengths).
int rowsDistance(std::string_view a, std::string_view b) {
    std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

// The distance when it is at most `t`, otherwise t + 1: only the cells
// within t of the diagonal can hold a value up to t, and the search stops
// once a whole row of the band exceeds t.
int bandDistance(std::string_view a, std::string_view b, int t) {
    const size_t n = a.size(), m = b.size();
    if ((n > m ? n - m : m - n) > size_t(t)) return t + 1;
    const int over = t + 1;
    const size_t w = static_cast<size_t>(t);
    std::vector<int> prev(m + 2, over), cur(m + 2, over);
    for (size_t j = 0; j <= std::min(m, w); ++j) prev[j] = static_cast<int>(j);
    for (size_t i = 1; i <= n; ++i) {
        const size_t lo = i > w ? i - w : 1, hi = std::min(m, i + w);
        cur[lo - 1] = lo == 1 && i <= w ? static_cast<int>(i) : over;
        int rowMin = cur[lo - 1];
        for (size_t j = lo; j <= hi; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int v = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
            cur[j] = v > over ? over : v;
            rowMin = std::min(rowMin, cur[j]);
        }
        cur[hi + 1] = over;  // the next row reads one cell further right
        if (rowMin > t) return over;
        std::swap(prev, cur);
    }
    return std::min(prev[m], over);
}

// The exact distance when `limit` < 0; otherwise the distance if it is at
// most `limit`, and some larger number when it is not.
int distance(std::string_view a, std::string_view b, int limit) {
    if (a.empty()) return static_cast<int>(std::min<size_t>(b.size(), INT_MAX));
    if (b.empty()) return static_cast<int>(std::min<size_t>(a.size(), INT_MAX));
    if (a.size() > b.size()) std::swap(a, b);
    if (a.size() <= 64) return myers(a, b);
    if (limit >= 0 && size_t(limit) < b.size()) return bandDistance(a, b, limit);
    return rowsDistance(a, b);
}

}  // namespace

int16_t MinimoTre(int16_t x, int16_t y, int16_t z) {
    int16_t m = x;
    if (y < m) m = y;
    if (z < m) m = z;
    return m;
}

int boundedDistance(std::string_view a, std::string_view b, int limit) {
    return distance(a, b, limit);
}

int16_t DistanzaEdit(std::string_view a, std::string_view b) {
    if (a.empty()) return static_cast<int16_t>(std::min<size_t>(b.size(), 32767));
    if (b.empty()) return static_cast<int16_t>(std::min<size_t>(a.size(), 32767));
    if (std::min(a.size(), b.size()) <= 64 || std::max(a.size(), b.size()) > 32767)
        return static_cast<int16_t>(std::min(distance(a, b, -1), 32767));
    // Long strings: the rows of the matrix on 16 bits (no cell can pass the
    // longer length, so nothing overflows).
    std::vector<int16_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int16_t>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int16_t>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int16_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            cur[j] =
                MinimoTre(static_cast<int16_t>(prev[j] + 1), static_cast<int16_t>(cur[j - 1] + 1),
                          static_cast<int16_t>(prev[j - 1] + cost));
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

std::string comparableForm(std::string_view entry) {
    std::string out;
    out.reserve(entry.size());
    size_t pos = 0;
    for (;;) {
        size_t open = entry.find('(', pos);
        size_t close = open == std::string_view::npos ? open : entry.find(')', open + 1);
        if (close == std::string_view::npos) {
            out.append(entry.substr(pos));
            return out;
        }
        out.append(entry.substr(pos, open - pos));
        pos = close + 1;
    }
}

namespace {

// Bytes of `w` equal to "=" or "(" get their high bit set. The lowest set
// bit is exact (a borrow only flags bytes above a matching one).
inline uint64_t lemmaEnds(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    const uint64_t x = w ^ (ones * '='), y = w ^ (ones * '(');
    return ((x - ones) & ~x & highs) | ((y - ones) & ~y & highs);
}

inline uint64_t word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The length of the lemma: up to the first "=" or "(". Eight bytes at a
// time, with the first sixteen in two words whatever comes after them, since
// most lemmas end there; a string of 8 to 15 characters is read as two words
// that overlap.
inline size_t lemmaLength(std::string_view e) {
    const char* p = e.data();
    const size_t n = e.size();
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (n >= 8) {
            const uint64_t z0 = lemmaEnds(word(p));
            const size_t second = n >= 16 ? 8 : n - 8;
            const uint64_t z1 = lemmaEnds(word(p + second));
            if (z0) return size_t(std::countr_zero(z0) >> 3);
            if (z1) return second + size_t(std::countr_zero(z1) >> 3);
            if (n < 16) return n;
            for (i = 16; i + 8 <= n; i += 8)
                if (const uint64_t z = lemmaEnds(word(p + i)))
                    return i + size_t(std::countr_zero(z) >> 3);
        }
    }
    while (i < n && p[i] != '=' && p[i] != '(') ++i;
    return i;
}

}  // namespace

std::string_view similarityLemma(std::string_view entry) {
    return entry.substr(0, lemmaLength(entry));
}

namespace {

// The vocabulary ordering of single characters, as a table.
const std::array<uint8_t, 256> kRanks = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = text::orderRank(static_cast<unsigned char>(c));
    return t;
}();

int orderOf(unsigned char a, unsigned char b) {
    return kRanks[a] < kRanks[b] ? -1 : 1;
}

// Length of the common beginning of a and b.
size_t mismatch(const char* a, size_t na, const char* b, size_t nb) {
    const size_t n = std::min(na, nb);
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) return i + static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

}  // namespace

EntryComparer::Walk EntryComparer::walk(std::string_view e, std::string_view pattern) const {
    size_t i = 0, t = 0;
    for (;;) {
        const size_t k =
            mismatch(e.data() + i, e.size() - i, pattern.data() + t, pattern.size() - t);
        i += k;
        t += k;
        if (!strip_ || t == pattern.size() || i == e.size() || e[i] != '(') return {t, i};
        // The pattern holds no parenthesis here: a notation of the entry
        // stands where they differ, and is skipped when it is closed.
        const size_t close = e.find(')', i + 1);
        if (close == std::string_view::npos) return {t, i};
        i = close + 1;
    }
}

int EntryComparer::next(std::string_view e, size_t pos) const {
    while (pos < e.size()) {
        if (strip_ && e[pos] == '(') {
            const size_t close = e.find(')', pos + 1);
            if (close != std::string_view::npos) {
                pos = close + 1;
                continue;
            }
        }
        return static_cast<unsigned char>(e[pos]);
    }
    return -1;
}

int EntryComparer::compare(int32_t i, std::string_view target) const {
    if (!inTable(i)) return -1;
    std::string_view e = table_[i];
    const Walk w = walk(e, target);
    if (w.matched == target.size()) return 0;
    const int c = next(e, w.pos);
    if (c < 0) return -1;
    return orderOf(static_cast<unsigned char>(c), static_cast<unsigned char>(target[w.matched]));
}

EntryComparer::NodeOrder EntryComparer::compareNode(int32_t i, std::string_view prefix) const {
    if (!inTable(i)) return {Order::Less, Order::Less};
    std::string_view e = table_[i];
    const Walk w = walk(e, prefix);
    const int c = next(e, w.pos);
    if (w.matched < prefix.size()) {
        Order o = c < 0 || orderOf(static_cast<unsigned char>(c),
                                   static_cast<unsigned char>(prefix[w.matched])) < 0
                      ? Order::Less
                      : Order::Greater;
        return {o, o};
    }
    if (c < 0) return {Order::Less, Order::Less};
    NodeOrder r;
    r.self = c == '='                                          ? Order::Match
             : orderOf(static_cast<unsigned char>(c), '=') < 0 ? Order::Less
                                                               : Order::Greater;
    r.below = c == ' '                                          ? Order::Open
              : orderOf(static_cast<unsigned char>(c), ' ') < 0 ? Order::Less
                                                                : Order::Greater;
    return r;
}

Bisection bisect(Table table, int32_t count, std::string_view key, bool prefix) {
    count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(table.size()) - 1);
    thread_local std::string target;
    target.assign(key);
    if (!prefix) target += '=';
    const EntryComparer cmp(table, count, !hasParenthesis(key));
    auto matches = [&](int32_t i) { return cmp.compare(i, target) == 0; };
    int32_t low = 1, mid = 0, high = count;
    for (;;) {
        if (high == mid || high == 0) return {0, mid};
        if (high - low <= 1) {
            if (matches(low)) return {low, mid};
            if (matches(high)) return {high, mid};
        }
        mid = (low + high) / 2;
        const int r = cmp.compare(mid, target);
        if (r == 0) return {mid, mid};
        if (r > 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
}

namespace {

constexpr size_t kLemmaCache = 4096;  // a power of two

// Set bits of x. The machine's own instruction where it has one, even when
// the build targets processors that may lack it.
const bool kHasPopcnt = [] {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();  // this may run before the library's own start-up code
    return __builtin_cpu_supports("popcnt") != 0;
#else
    return false;
#endif
}();

inline int bitCount(uint64_t x) {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__)
    if (kHasPopcnt) {
        uint64_t r;
        asm("popcnt %1, %0" : "=r"(r) : "r"(x) : "cc");
        return static_cast<int>(r);
    }
#endif
    return std::popcount(x);
}

// One bit per character, by its code modulo 64.
const std::array<uint64_t, 256> kLetterBits = [] {
    std::array<uint64_t, 256> bits{};
    for (int c = 0; c < 256; ++c) bits[c] = uint64_t(1) << (c & 63);
    return bits;
}();

uint64_t letterMask(std::string_view s) {
    uint64_t m = 0;
    for (char c : s) m |= kLetterBits[static_cast<unsigned char>(c)];
    return m;
}

}  // namespace

SimilarityScan::SimilarityScan(Table table, int32_t count, double limit)
    : table_(table),
      count_(std::clamp<int32_t>(count, 0, static_cast<int32_t>(table.size()) - 1)),
      limit_(wholeLimit(limit)) {}

const SimilarityScan::Lemma& SimilarityScan::lemma(int32_t i) {
    if (cache_.empty()) cache_.resize(kLemmaCache);
    Lemma& l = cache_[static_cast<size_t>(i) & (kLemmaCache - 1)];
    if (l.index != i) {
        std::string_view b = similarityLemma(table_[i]);
        l.index = i;
        l.size = static_cast<uint32_t>(b.size());
        l.letters = letterMask(b);
    }
    return l;
}

int32_t SimilarityScan::find(std::string_view key, int32_t mid) {
    const int64_t t = limit_;
    if (t < 1 || mid < 1) return 0;
    const int64_t last = std::min<int64_t>(int64_t(mid) + 100, count_);
    const uint64_t keyLetters = letterMask(key);
    for (int64_t i = mid; i <= last; ++i) {
        if (i + 16 <= last) __builtin_prefetch(&table_[i + 16]);
        if (i + 6 <= last) __builtin_prefetch(table_[i + 6].data());
        if (t >= 32767) {
            // Every distance, saturated, is within the limit: any lemma that differs.
            if (similarityLemma(table_[i]) != key) return static_cast<int32_t>(i);
            continue;
        }
        const Lemma& l = lemma(static_cast<int32_t>(i));
        // Lower bounds of the distance: the length gap, and the letters
        // that one string has and the other lacks (each needs an edit).
        const int64_t gap = int64_t(l.size) - int64_t(key.size());
        if (gap > t || -gap > t) continue;
        if (bitCount(keyLetters & ~l.letters) > t || bitCount(l.letters & ~keyLetters) > t)
            continue;
        std::string_view b = similarityLemma(table_[i]);
        if (b == key) continue;  // distance 0 is never accepted
        if (distance(key, b, static_cast<int>(t)) <= t) return static_cast<int32_t>(i);
    }
    return 0;
}

void SimilarityScan::findAll(std::span<const Query> queries, std::span<int32_t> out) {
    std::fill(out.begin(), out.end(), 0);
    const int64_t t = limit_;
    if (t < 1 || queries.empty()) return;
    if (t >= 32767) {
        for (size_t k = 0; k < queries.size(); ++k) out[k] = find(queries[k].key, queries[k].mid);
        return;
    }
    // Keys whose windows overlap make a stretch of the table, swept in
    // ascending order: each entry is read once however many windows hold it,
    // and is compared with the keys whose window is open there and whose
    // length is within the limit of its lemma's. The stretches of a line lie
    // apart in the table and are swept side by side, a step each in turn, so
    // that the memory reads of one overlap those of the others. A key's
    // result is still the first entry of its own window that it accepts.
    struct Key {
        uint32_t size;
        uint32_t k;
        int64_t mid, last;  // the key's window
    };
    struct Stretch {
        int64_t i, end;       // the next entry, the last one
        uint32_t next, stop;  // the keys still to open: keys[next .. stop)
        uint32_t base, open;  // its active keys: active[base .. base + open), by length
        int64_t expiry;       // the first end of a window among them
        uint64_t sizes;       // their lengths, one bit each (63: 63 or more)
        bool answered;        // one of them has its answer
    };
    auto sizeBit = [](uint64_t size) { return uint64_t(1) << std::min<uint64_t>(size, 63); };
    // Storage kept from call to call. The letters of a key are read when a
    // lemma of about its length first comes.
    thread_local std::vector<uint64_t> keyLetters;
    thread_local std::vector<uint8_t> keyLettersRead;
    thread_local std::vector<Key> keys;
    thread_local std::vector<Stretch> stretches;
    thread_local std::vector<Key> active;
    keyLetters.resize(queries.size());
    keyLettersRead.assign(queries.size(), 0);
    keys.clear();
    stretches.clear();
    keys.reserve(queries.size());
    for (uint32_t k = 0; k < queries.size(); ++k) {
        const int64_t mid = queries[k].mid;
        if (mid < 1 || mid > count_) continue;
        keys.push_back(
            {static_cast<uint32_t>(std::min<size_t>(queries[k].key.size(), UINT32_MAX - 32768)), k,
             mid, std::min<int64_t>(mid + 100, count_)});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.mid < b.mid; });
    for (uint32_t n = 0; n < keys.size(); ++n) {
        if (stretches.empty() || keys[n].mid > stretches.back().end) {
            stretches.push_back({keys[n].mid, keys[n].last, n, n + 1, n, 0, INT64_MAX, 0, false});
            for (int64_t p = keys[n].mid; p <= std::min<int64_t>(keys[n].mid + 8, count_); p += 2)
                __builtin_prefetch(&table_[p]);
        } else {
            stretches.back().end = std::max(stretches.back().end, keys[n].last);
            stretches.back().stop = n + 1;
        }
    }
    active.resize(keys.size());
    auto bySize = [](const Key& a, uint32_t size) { return a.size < size; };

    // One entry of a stretch; false once the stretch is done.
    auto step = [&](Stretch& st) {
        Key* const first = active.data() + st.base;
        if (st.i > st.expiry || st.answered) {
            Key* kept = first;
            st.expiry = INT64_MAX;
            st.sizes = 0;
            for (Key* a = first; a != first + st.open; ++a) {
                if (a->last < st.i || out[a->k] != 0) continue;
                *kept++ = *a;
                st.expiry = std::min(st.expiry, a->last);
                st.sizes |= sizeBit(a->size);
            }
            st.open = static_cast<uint32_t>(kept - first);
            st.answered = false;
        }
        if (st.open == 0) {
            if (st.next == st.stop) return false;
            st.i = std::max(st.i, keys[st.next].mid);
        }
        const int64_t i = st.i++;
        // Open the windows that start here.
        for (; st.next < st.stop && keys[st.next].mid == i; ++st.next) {
            const Key& key = keys[st.next];
            Key* at = std::lower_bound(first, first + st.open, key.size, bySize);
            std::copy_backward(at, first + st.open, first + st.open + 1);
            *at = key;
            ++st.open;
            st.expiry = std::min(st.expiry, key.last);
            st.sizes |= sizeBit(key.size);
        }
        // The entries a few places ahead, and the text of the nearer ones.
        if (i + 8 <= st.end) __builtin_prefetch(&table_[i + 8]);
        if (i + 3 <= st.end) __builtin_prefetch(table_[i + 3].data());
        const std::string_view entry = table_[i];
        // The lemma is no longer than the entry: too short for every key, it
        // is passed over unread.
        if (int64_t(entry.size()) + t < int64_t(first->size)) return true;
        const std::string_view b = entry.substr(0, lemmaLength(entry));
        const uint32_t lo = b.size() > size_t(t)
                                ? static_cast<uint32_t>(std::min<size_t>(b.size() - t, UINT32_MAX))
                                : 0;
        const int64_t hi = int64_t(b.size()) + t;
        // No active key has a length within the limit of the lemma's.
        if (hi < 63 && (st.sizes & ((sizeBit(uint64_t(hi)) << 1) - 1) & ~(sizeBit(lo) - 1)) == 0)
            return true;
        uint64_t letters = 0;
        bool lettersRead = false;
        for (Key* it = std::lower_bound(first, first + st.open, lo, bySize);
             it != first + st.open && int64_t(it->size) <= hi; ++it) {
            if (out[it->k] != 0) continue;
            if (!lettersRead) {
                letters = letterMask(b);
                lettersRead = true;
            }
            if (!keyLettersRead[it->k]) {
                keyLetters[it->k] = letterMask(queries[it->k].key);
                keyLettersRead[it->k] = 1;
            }
            // The letters that one string has and the other lacks each need an edit.
            const uint64_t kl = keyLetters[it->k];
            if (bitCount(kl & ~letters) > t || bitCount(letters & ~kl) > t) continue;
            const std::string_view key = queries[it->k].key;
            if (b == key) continue;  // distance 0 is never accepted
            if (distance(key, b, static_cast<int>(t)) <= t) {
                out[it->k] = static_cast<int32_t>(i);
                st.answered = true;
            }
        }
        return true;
    };
    for (size_t live = stretches.size(); live > 0;) {
        for (size_t s = 0; s < live;) {
            Stretch& st = stretches[s];
            if (st.i <= st.end && step(st)) {
                ++s;
            } else {
                st = stretches[--live];  // done: the last live one takes its turn
            }
        }
    }
}

LookupRecord lookupGlobals(const shell::Quenlor& w) {
    return {w.ParolaRic, w.LemmaCorr, w.TradCorr, w.MarcaSom, w.NonTrovato, w.IndVoc};
}

void storeLookupGlobals(shell::Quenlor& w, LookupRecord&& r) {
    w.ParolaRic = std::move(r.ParolaRic);
    w.LemmaCorr = std::move(r.LemmaCorr);
    w.TradCorr = std::move(r.TradCorr);
    w.MarcaSom = std::move(r.MarcaSom);
    w.NonTrovato = r.NonTrovato;
    w.IndVoc = r.IndVoc;
}

int32_t similarEntry(Table table, int32_t count, std::string_view key, int32_t mid, double limit) {
    return SimilarityScan(table, count, limit).find(key, mid);
}

int32_t ScegliNotato(Table table, int32_t count, std::string_view key, int32_t index,
                     bool inverted) {
    count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(table.size()) - 1);
    if (index < 0 || index > count) return index;
    std::string_view found = table[index];
    const size_t k = key.size();
    if (found.size() < k) return index;  // its cut could never be as long as the key
    const int32_t lo = std::max(0, index - 10), hi = std::min(count, index + 10);
    for (int32_t i = lo; i <= hi; ++i) {
        std::string_view e = table[i];
        // The entry is cut before its first "(" (normal direction) or its
        // first "=" (inverted; the whole entry without one), and taken when
        // the cut is as long as the key and equal to the same cut of the
        // entry found; only entries with both "(" and ")" count. The cheap
        // tests on the character at the cut come first.
        if (e.size() < k) continue;
        const char mark = inverted ? '=' : '(';
        if (e.size() > k ? e[k] != mark : !inverted) continue;
        if (std::memchr(e.data(), mark, k)) continue;
        if (e.compare(0, k, found, 0, k) != 0) continue;
        if (e.find('(') == std::string_view::npos || e.find(')') == std::string_view::npos)
            continue;
        return i;
    }
    return index;
}

SearchResult finishSearch(Table table, int32_t count, std::string_view key, Bisection where,
                          const SearchOptions& options, SimilarityScan* scan) {
    SearchResult r;
    int32_t index = where.found;
    if (index == 0) {
        if (options.similarity && where.lastMid > 1)
            index = where.similar >= 0 ? where.similar
                    : scan
                        ? scan->find(key, where.lastMid)
                        : similarEntry(table, count, key, where.lastMid, options.similarityLimit);
        if (index == 0) return r;
        r.similar = true;
    }
    r.found = true;
    r.index = index;
    const int32_t chosen =
        hasParenthesis(key) ? index : ScegliNotato(table, count, key, index, options.inverted);
    // An entry without "=" is all lemma, with an empty translation.
    auto sides = vocab::splitEntry(table[chosen]);
    r.lemma.assign(sides.lemma);
    r.translation.assign(text::trimRightBlanks(sides.translation));
    return r;
}

SearchResult RicercaVoc(Table table, int32_t count, std::string_view key,
                        const SearchOptions& options) {
    if (table.empty()) return {};
    return finishSearch(table, count, key, bisect(table, count, key, options.prefix), options);
}

void applyResult(LookupRecord& record, const SearchResult& result) {
    if (!result.found) {
        record.NonTrovato = 1;
        record.LemmaCorr.clear();
        record.TradCorr.clear();
        return;
    }
    record.IndVoc = result.index;
    if (result.similar) {
        record.NonTrovato = 0;
        record.MarcaSom = kMarcaSom;
    }
    record.LemmaCorr = result.lemma;
    record.TradCorr = result.translation;
}

}  // namespace quenlor::engine::Random

namespace quenlor::engine::Random {

SearchOptions windowOptions(const shell::Quenlor& window) {
    const auto& ui = window.controls();
    SearchOptions o;
    o.prefix = ui["RicerPar"].checked();
    o.similarity = ui["applSom"].checked();
    o.similarityLimit = frontends::numericValue(ui["Text2"].text());
    o.inverted = ui["verstrad"].checked();
    return o;
}

}  // namespace quenlor::engine::Random

namespace quenlor::shell {

void Quenlor::RicercaVoc() {
    engine::Random::LookupRecord r = engine::Random::lookupGlobals(*this);
    engine::Random::applyResult(r,
                                engine::Random::RicercaVoc(Vocaboli, TotVoc, ParolaRic,
                                                           engine::Random::windowOptions(*this)));
    engine::Random::storeLookupGlobals(*this, std::move(r));
}

}  // namespace quenlor::shell
