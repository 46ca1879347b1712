#pragma once
// The similarity fall-back of the search: when a key is missing, the first
// entry of the 101 from the last probe on whose lemma lies within the limit
// (the number in Text2) of the key, by edit distance; 0 is never accepted.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/view.h"

namespace quenlor::engine::Random {

using Table = vocab::View;

// The lemma the similarity scan compares: the text left of the first "="
// (the whole entry without one), cut before its first "(". The cut is at the
// lemma's own "(": a "(" that stands only in the translation does not count.
std::string_view similarityLemma(std::string_view entry);

// The first entry of the 101 from `mid` on whose lemma lies at an edit
// distance from 1 to `limit` from the key; 0 when none.
int32_t similarEntry(Table table, std::string_view key, int32_t mid, double limit);

// The similarity scan over one table, keeping what it learns of the entries
// it has read (the lemma's length, letters and blanks, and the same for
// blocks of entries) for the next scans, and its working storage. What it
// learnt holds while the entries do not change: reset() to a table of another
// generation or count, or invalidate(), forgets it.
class SimilarityScan {
public:
    SimilarityScan() = default;
    SimilarityScan(Table table, double limit) { reset(table, limit); }
    void reset(Table table, double limit);
    // The entries of the table may have changed.
    void invalidate();

    int32_t find(std::string_view key, int32_t mid);
    struct Query {
        std::string_view key;
        int32_t mid;
    };
    // find() for every query at once: out[k] = find(queries[k].key, queries[k].mid).
    void findAll(std::span<const Query> queries, std::span<int32_t> out);

private:
    // What the scan knows of entry i's lemma, valid in the epoch it was read in.
    struct Lemma {
        uint16_t epoch = 0;
        uint16_t blanks = 0;  // kBlanksUnknown: that many or more
        uint32_t size = 0;
        uint64_t letters = 0;  // one bit per class of characters (see letterMask)
    };
    static constexpr uint16_t kBlanksUnknown = UINT16_MAX;
    const Lemma& lemma(int32_t i);
    bool known(int64_t i) const {
        return size_t(i) < lemmas_.size() && lemmas_[size_t(i)].epoch == epoch_;
    }
    // What the lemmas of a block of kBlock entries have in common: their
    // shortest and longest length and number of blanks, and the letters of
    // any of them and of all of them. A key that is too far from all of it
    // cannot accept an entry of the block.
    static constexpr int64_t kBlock = 16;
    struct Block {
        uint16_t epoch = 0;
        uint16_t minBlanks = 0, maxBlanks = 0;
        uint32_t minSize = 0, maxSize = 0;
        uint64_t anyLetters = 0, allLetters = 0;
    };
    const Block& block(int64_t b) {
        if (size_t(b) < blocks_.size() && blocks_[size_t(b)].epoch == epoch_)
            return blocks_[size_t(b)];
        return readBlock(b);
    }
    const Block& readBlock(int64_t b);
    // The answer for one key from the lemmas the blocks of its window hold.
    // The answers of the keys that come to a scan are remembered for the
    // next lines: a text repeats its words, and the runs that begin with them.
    int32_t scanWindow(std::string_view key, int64_t mid);
    struct Answer {
        uint64_t hash = 0;
        uint32_t generation = 0;  // valid while it is generation_
        int32_t entry = 0;
        int64_t mid = 0;
        std::string key;
    };
    static constexpr size_t kAnswers = size_t(1) << 14;
    // The answers remembered no longer hold (other entries or another limit).
    void forgetAnswers();

    // A key of findAll with its window, and a stretch of overlapping windows.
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

    Table table_;
    int32_t count_ = 0;
    int64_t limit_ = 0;
    std::vector<Lemma> lemmas_;  // by entry
    std::vector<Block> blocks_;  // by entry / kBlock
    uint16_t epoch_ = 1;
    std::vector<Answer> answers_;            // by hash of key and window
    int64_t longestMid_ = -1, longest_ = 0;  // the last window scanned, its longest lemma
    uint32_t generation_ = 1;
    bool warm_ = false;         // reset again without a change: lemmas_ is worth filling
    bool invalidated_ = false;  // since the last reset
    std::vector<uint64_t> keyLetters_;
    std::vector<uint32_t> keyBlanks_;
    std::vector<uint8_t> keyLettersRead_;
    std::vector<Key> keys_;
    std::vector<Stretch> stretches_;
    std::vector<Key> active_;
};

}  // namespace quenlor::engine::Random
