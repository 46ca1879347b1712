#include "engine/similarity_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/edit_distance.h"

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

// One bit per class of characters: the code modulo 64, except that the
// blank has a bit of its own (the others of its class share the next one),
// so that the blanks can be counted apart.
constexpr uint64_t kBlankBit = uint64_t(1) << (' ' & 63);
const std::array<uint64_t, 256> kLetterBits = [] {
    std::array<uint64_t, 256> bits{};
    for (int c = 0; c < 256; ++c) bits[c] = uint64_t(1) << (c & 63);
    for (int c = 0; c < 256; ++c)
        if (c != ' ' && bits[c] == kBlankBit) bits[c] = kBlankBit << 1;
    return bits;
}();

uint64_t letterMask(std::string_view s) {
    uint64_t m = 0;
    for (char c : s) m |= kLetterBits[static_cast<unsigned char>(c)];
    return m;
}

// The letters of `s` and its number of blanks.
struct Letters {
    uint64_t mask = 0;
    uint32_t blanks = 0;
};
Letters lettersOf(std::string_view s) {
    Letters l;
    for (char c : s) {
        l.mask |= kLetterBits[static_cast<unsigned char>(c)];
        l.blanks += c == ' ';
    }
    return l;
}

// Lower bounds of the edits between a key and a lemma, from what one has
// that the other lacks: every character of one string beyond the count of
// its kind in the other must be deleted or changed, and each edit mends at
// most one. The classes of letters missing on the other side count once
// each, the blanks by number. keyOver: what the key has beyond the lemma
// (`lemmaBlanksKnown` false: the lemma has at least `lemmaBlanks`);
// lemmaOver: what the lemma has beyond the key.
inline int64_t keyOver(uint64_t keyLetters, uint32_t keyBlanks, uint64_t lemmaLetters,
                       uint32_t lemmaBlanks, bool lemmaBlanksKnown) {
    return bitCount(keyLetters & ~lemmaLetters & ~kBlankBit) +
           (lemmaBlanksKnown && keyBlanks > lemmaBlanks ? int64_t(keyBlanks) - int64_t(lemmaBlanks)
                                                        : 0);
}
inline int64_t lemmaOver(uint64_t keyLetters, uint32_t keyBlanks, uint64_t lemmaLetters,
                         uint32_t lemmaBlanks) {
    return bitCount(lemmaLetters & ~keyLetters & ~kBlankBit) +
           (lemmaBlanks > keyBlanks ? int64_t(lemmaBlanks) - int64_t(keyBlanks) : 0);
}

// True when the edit distance of key and lemma lies from 1 to t. The
// beginning and the end they share do not change the distance: what is left
// of each, when no longer than t, is within it.
inline bool withinLimit(std::string_view key, std::string_view lemma, int64_t t) {
    const size_t n = std::min(key.size(), lemma.size());
    size_t head = 0;
    while (head < n && key[head] == lemma[head]) ++head;
    if (head == key.size() && head == lemma.size()) return false;  // distance 0 is never accepted
    size_t tail = 0;
    while (tail < n - head && key[key.size() - 1 - tail] == lemma[lemma.size() - 1 - tail]) ++tail;
    key = key.substr(head, key.size() - head - tail);
    lemma = lemma.substr(head, lemma.size() - head - tail);
    if (int64_t(std::max(key.size(), lemma.size())) <= t) return true;
    return boundedDistance(key, lemma, static_cast<int>(t)) <= t;
}

}  // namespace

void SimilarityScan::reset(Table table, double limit) {
    const int32_t count = table.count();
    if (table.generation() != table_.generation() || count != count_) invalidate();
    // The same entries as for the last line: what was learnt holds.
    warm_ = !invalidated_;
    invalidated_ = false;
    table_ = table;
    count_ = count;
    longestMid_ = -1;
    const int64_t whole = wholeLimit(limit);
    if (whole != limit_) forgetAnswers();
    limit_ = whole;
}

void SimilarityScan::forgetAnswers() {
    if (++generation_ == 0) {  // every answer would look valid again
        answers_.clear();
        generation_ = 1;
    }
}

void SimilarityScan::invalidate() {
    warm_ = false;
    invalidated_ = true;
    forgetAnswers();
    longestMid_ = -1;
    if (++epoch_ == 0) {  // every record would look valid again
        lemmas_.clear();
        blocks_.clear();
        epoch_ = 1;
    }
}

const SimilarityScan::Lemma& SimilarityScan::lemma(int32_t i) {
    if (lemmas_.size() <= size_t(count_)) lemmas_.resize(size_t(count_) + 1);
    Lemma& l = lemmas_[size_t(i)];
    if (l.epoch != epoch_) {
        const std::string_view b = similarityLemma(table_[i]);
        const Letters letters = lettersOf(b);
        l.epoch = epoch_;
        l.size = static_cast<uint32_t>(std::min<size_t>(b.size(), UINT32_MAX - 32768));
        l.blanks = static_cast<uint16_t>(std::min<uint32_t>(letters.blanks, kBlanksUnknown));
        l.letters = letters.mask;
    }
    return l;
}

const SimilarityScan::Block& SimilarityScan::readBlock(int64_t b) {
    if (blocks_.size() <= size_t(count_ / kBlock)) blocks_.resize(size_t(count_ / kBlock) + 1);
    Block& k = blocks_[size_t(b)];
    if (k.epoch != epoch_) {
        k = Block{};
        k.epoch = epoch_;
        k.minBlanks = kBlanksUnknown;
        k.minSize = UINT32_MAX;
        k.allLetters = ~uint64_t(0);
        for (int64_t i = b * kBlock; i < (b + 1) * kBlock && i <= count_; ++i) {
            const Lemma& l = lemma(static_cast<int32_t>(i));
            k.minBlanks = std::min(k.minBlanks, l.blanks);
            k.maxBlanks = std::max(k.maxBlanks, l.blanks);
            k.minSize = std::min(k.minSize, l.size);
            k.maxSize = std::max(k.maxSize, l.size);
            k.anyLetters |= l.letters;
            k.allLetters &= l.letters;
        }
    }
    return k;
}

int32_t SimilarityScan::find(std::string_view key, int32_t mid) {
    const int64_t t = limit_;
    if (t < 1 || mid < 1) return 0;
    const int64_t last = std::min<int64_t>(int64_t(mid) + 100, count_);
    const uint64_t keyLetters = letterMask(key);
    for (int64_t i = mid; i <= last; ++i) {
        if (i + 16 <= last) table_.prefetch(int32_t(i + 16));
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
        if (boundedDistance(key, b, static_cast<int>(t)) <= t) return static_cast<int32_t>(i);
    }
    return 0;
}

int32_t SimilarityScan::scanWindow(std::string_view key, int64_t mid) {
    const int64_t t = limit_;
    if (mid < 1 || mid > count_) return 0;
    const int64_t last = std::min<int64_t>(mid + 100, count_);
    const int64_t size = static_cast<int64_t>(std::min<size_t>(key.size(), UINT32_MAX - 32768));
    // The keys of a line that begin with the same words often share their
    // window, and come shortest first: one longer than the limit allows for
    // every lemma of the window is answered at once.
    if (mid == longestMid_ && size > longest_ + t) return 0;
    // The blocks of the window that may hold an answer, one bit each.
    const int64_t first = mid / kBlock;
    static_assert(100 / kBlock + 2 <= 32);
    uint32_t open = 0;
    Letters k;
    bool read = false;
    int64_t longest = 0;
    for (int64_t b = first; b <= last / kBlock; ++b) {
        const Block& bl = block(b);
        longest = std::max<int64_t>(longest, bl.maxSize);
        if (int64_t(bl.maxSize) + t < size || int64_t(bl.minSize) > size + t) continue;
        if (!read) {
            k = lettersOf(key);
            read = true;
        }
        // Every lemma of the block lacks what none of them has, and has
        // what all of them have.
        if (keyOver(k.mask, k.blanks, bl.anyLetters, bl.maxBlanks, bl.maxBlanks != kBlanksUnknown) >
                t ||
            lemmaOver(k.mask, k.blanks, bl.allLetters, bl.minBlanks) > t)
            continue;
        open |= uint32_t(1) << (b - first);
    }
    longestMid_ = mid;
    longest_ = longest;
    if (open == 0) return 0;
    // The answer of a key seen on a recent line.
    if (answers_.empty()) answers_.resize(kAnswers);
    const uint64_t hash =
        std::hash<std::string_view>{}(key) ^ (uint64_t(mid) * 0x9E3779B97F4A7C15u);
    Answer& answer = answers_[(hash ^ (hash >> 29)) & (kAnswers - 1)];
    if (answer.generation == generation_ && answer.hash == hash && answer.mid == mid &&
        answer.key == key)
        return answer.entry;
    answer.generation = generation_;
    answer.hash = hash;
    answer.mid = mid;
    answer.key.assign(key);
    answer.entry = 0;
    for (; open != 0; open &= open - 1) {
        const int64_t b = first + std::countr_zero(open);
        const int64_t from = std::max(mid, b * kBlock),
                      to = std::min(last, b * kBlock + kBlock - 1);
        for (int64_t i = from; i <= to; ++i) {
            const Lemma& l = lemmas_[size_t(i)];
            // The length gap and what one string has that the other lacks,
            // all reckoned before a single test.
            const int64_t gap = int64_t(l.size) - size;
            const bool near = uint64_t(gap + t) <= uint64_t(2 * t);
            const int64_t over = keyOver(k.mask, k.blanks, l.letters, l.blanks,
                                         l.blanks != kBlanksUnknown),
                          under = lemmaOver(k.mask, k.blanks, l.letters, l.blanks);
            if (!(near & (over <= t) & (under <= t))) continue;
            if (withinLimit(key, std::string_view(table_[i]).substr(0, l.size), t)) {
                answer.entry = static_cast<int32_t>(i);
                return answer.entry;
            }
        }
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
    // A scan that has served earlier lines of the same table knows the
    // lemmas of the blocks it has read: each key scans its own window.
    if (warm_) {
        for (size_t k = 0; k < queries.size(); ++k)
            out[k] = scanWindow(queries[k].key, queries[k].mid);
        return;
    }
    // Keys whose windows overlap make a stretch of the table, swept in
    // ascending order: each entry is read once however many windows hold it,
    // and is compared with the keys whose window is open there and whose
    // length is within the limit of its lemma's. The stretches of a line lie
    // apart in the table and are swept side by side, a step each in turn, so
    // that the memory reads of one overlap those of the others. A key's
    // result is still the first entry of its own window that it accepts.
    auto sizeBit = [](uint64_t size) { return uint64_t(1) << std::min<uint64_t>(size, 63); };
    // The storage is kept from call to call. The letters of a key are read
    // when a lemma of about its length first comes.
    std::vector<uint64_t>& keyLetters = keyLetters_;
    std::vector<uint8_t>& keyLettersRead = keyLettersRead_;
    std::vector<Key>& keys = keys_;
    std::vector<Stretch>& stretches = stretches_;
    std::vector<Key>& active = active_;
    std::vector<uint32_t>& keyBlanks = keyBlanks_;
    keyLetters.resize(queries.size());
    keyBlanks.resize(queries.size());
    keyLettersRead.assign(queries.size(), 0);
    auto readKey = [&](uint32_t k) {
        if (keyLettersRead[k]) return;
        const Letters l = lettersOf(queries[k].key);
        keyLetters[k] = l.mask;
        keyBlanks[k] = l.blanks;
        keyLettersRead[k] = 1;
    };
    keys.clear();
    stretches.clear();
    keys.reserve(queries.size());
    for (uint32_t k = 0; k < queries.size(); ++k) {
        const int64_t mid = queries[k].mid;
        if (mid < 1 || mid > count_) continue;
        const uint32_t size =
            static_cast<uint32_t>(std::min<size_t>(queries[k].key.size(), UINT32_MAX - 32768));
        keys.push_back({size, k, mid, std::min<int64_t>(mid + 100, count_)});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.mid < b.mid; });
    for (uint32_t n = 0; n < keys.size(); ++n) {
        if (stretches.empty() || keys[n].mid > stretches.back().end) {
            stretches.push_back({keys[n].mid, keys[n].last, n, n + 1, n, 0, INT64_MAX, 0, false});
            for (int64_t p = keys[n].mid; p <= std::min<int64_t>(keys[n].mid + 8, count_); p += 2)
                table_.prefetch(int32_t(p));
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
        // The entries a few places ahead that the scan has not read yet, and
        // the text of the nearer ones.
        if (i + 8 <= st.end && !known(i + 8)) table_.prefetch(int32_t(i + 8));
        if (i + 3 <= st.end && !known(i + 3)) __builtin_prefetch(table_[i + 3].data());
        // A scan that has served earlier lines of the same table keeps what
        // it learnt of each entry; a fresh one reads the entry (the lemma
        // is no longer than it: too short for every key, it is passed over).
        Lemma fresh;
        if (!warm_) {
            const std::string_view entry = table_[i];
            if (int64_t(entry.size()) + t < int64_t(first->size)) return true;
            fresh.size = static_cast<uint32_t>(lemmaLength(entry));
        }
        const Lemma& l = warm_ ? lemma(static_cast<int32_t>(i)) : fresh;
        const size_t size = l.size;
        // Too short for every key.
        if (int64_t(size) + t < int64_t(first->size)) return true;
        const uint32_t lo = size > size_t(t) ? static_cast<uint32_t>(size - t) : 0;
        const int64_t hi = int64_t(size) + t;
        // No active key has a length within the limit of the lemma's.
        if (hi < 63 && (st.sizes & ((sizeBit(uint64_t(hi)) << 1) - 1) & ~(sizeBit(lo) - 1)) == 0)
            return true;
        uint64_t letters = l.letters;
        uint32_t blanks = l.blanks;
        bool blanksKnown = l.blanks != kBlanksUnknown;
        if (!warm_) {
            const Letters read = lettersOf(std::string_view(table_[i]).substr(0, size));
            letters = read.mask;
            blanks = read.blanks;
            blanksKnown = true;
        }
        for (Key* it = std::lower_bound(first, first + st.open, lo, bySize);
             it != first + st.open && int64_t(it->size) <= hi; ++it) {
            if (out[it->k] != 0) continue;
            readKey(it->k);
            // What one string has and the other lacks needs edits.
            const uint64_t kl = keyLetters[it->k];
            const uint32_t kb = keyBlanks[it->k];
            if (keyOver(kl, kb, letters, blanks, blanksKnown) > t ||
                lemmaOver(kl, kb, letters, blanks) > t)
                continue;
            const std::string_view key = queries[it->k].key;
            const std::string_view b = std::string_view(table_[i]).substr(0, size);
            if (b == key) continue;  // distance 0 is never accepted
            if (boundedDistance(key, b, static_cast<int>(t)) <= t) {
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

int32_t similarEntry(Table table, std::string_view key, int32_t mid, double limit) {
    return SimilarityScan(table, limit).find(key, mid);
}

}  // namespace quenlor::engine::Random
