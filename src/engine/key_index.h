#pragma once
// What the entries of one table let the key of a run come to, learnt once
// for the table and kept from line to line. Almost no run of several words
// begins any entry, and the bisection of such a run can only fail: the index
// tells them from the first words on, so that their bisections are skipped.
// The searches that are run are remembered, since a text repeats its words.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search.h"

namespace quenlor::engine {

// The hash of a text for the index: eight bytes at a time, well spread
// over all 64 bits, never 0.
inline uint64_t keyHash(std::string_view text) {
    constexpr uint64_t kMul = 0x9e3779b97f4a7c15ULL;
    uint64_t h = 0x243f6a8885a308d3ULL ^ (text.size() * kMul);
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        h = std::rotl((h ^ w) * kMul, 29);
    }
    if (i < text.size()) {
        // The last bytes one by one: a copy of a length not known costs a call.
        uint64_t w = 0;
        for (size_t k = i; k < text.size(); ++k)
            w |= uint64_t(static_cast<unsigned char>(text[k])) << (8 * (k - i));
        h = std::rotl((h ^ w) * kMul, 29);
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h | 1;
}

// The lemma and translation of a found key's search, as the index keeps
// them (next to the key's bytes, so that reading a key brings them along).
struct KeptResult {
    uint32_t at = 0, lemma = 0, translation = 0;
    // The bytes of the keys come first: a result is never at 0.
    bool kept() const { return at != 0; }
};

class KeyIndex {
public:
    // What some entry allows a text: to be a key it may match (the entry's
    // form, notations removed or as stored, begins with the text and "="),
    // and to begin such a key (the form begins with the text and " ").
    // A text with neither can match no entry, and nor can any longer key
    // that begins with it and a blank.
    static constexpr uint8_t kKey = 1, kPrefix = 2;

    // What is remembered of a key: its flags; once its bisection has been
    // run, the entry found and the last probe; for an entry found, the
    // search's result in the direction `resultInverted`.
    struct Memo {
        uint8_t flags = 0;
        bool bisected = false;
        bool resultInverted = false;
        int32_t found = 0, lastMid = 0;
        KeptResult result;
    };

    // The entries may have changed: what was learnt goes.
    void invalidate();
    // Called before each line: true when the index is there for `table`.
    // It is built for a table that comes for a second line unchanged (the
    // same generation and count; a program that sets its table for every
    // line pays nothing). What is kept (KeptResult) holds until the next call.
    bool prepare(Random::Table table);

    // Builds the index now for `table`, as prepare() does for its second
    // line. Copies of an index share what was built (it is never changed
    // after), so that translators copied for other threads need no build of
    // their own; each copy keeps its own memos.
    void build(Random::Table table);

    // The flags of the text whose keyHash is `hash`.
    uint8_t flags(uint64_t hash) const;
    // The memo of `key` (whose keyHash is `hash`), made when new. Valid until
    // the next call.
    Memo& memo(std::string_view key, uint64_t hash);
    // Asks the memory for the memo of the key of `hash`, or for a kept
    // result, ahead of their use.
    void prefetch(uint64_t hash) const {
        __builtin_prefetch(
            &memos_[static_cast<size_t>(hash >> (64 - std::countr_zero(memos_.size())))]);
    }
    void prefetch(const KeptResult& kept) const { __builtin_prefetch(bytes_.data() + kept.at); }
    // The same for the flags of the text of `hash`.
    void prefetchFlags(uint64_t hash) const {
        __builtin_prefetch(&seen_[((hash >> 2) & (seenSize_ * 64 - 1)) / 64]);
        __builtin_prefetch(
            &texts_[static_cast<size_t>(hash >> (64 - std::countr_zero(textsSize_)))]);
    }
    // Keeps `r` (a search's lemma and translation) as the memo's result;
    // a very long one is not kept (its search is finished each time).
    void keep(Memo& m, const Random::SearchResult& r, bool inverted);
    // The lemma and the translation of a kept result.
    std::string_view lemmaOf(const KeptResult& kept) const {
        return std::string_view(bytes_).substr(kept.at, kept.lemma);
    }
    std::string_view translationOf(const KeptResult& kept) const {
        return std::string_view(bytes_).substr(kept.at + kept.lemma, kept.translation);
    }

private:
    // The index is for `table` from now on; forgotten when its entries differ.
    void follow(Random::Table table);
    void build();

    Random::Table table_;
    int32_t count_ = -1;
    bool changed_ = true;  // since the last prepare
    // The texts some entry allows, placed by the high bits of their hashes
    // and told by the low half, whose two low bits hold the flags (two
    // texts told alike share their flags: at worst a key is bisected that
    // need not be). Open addressing, 0 empty. And one bit for each text, by
    // its hash: most longer keys are told to be none from this small table,
    // which stays in the cache. Shared by the copies of the index; read
    // through the pointers below.
    struct Texts {
        std::vector<uint32_t> texts;
        std::vector<uint64_t> seen;
    };
    std::shared_ptr<const Texts> built_;
    const uint32_t* texts_ = nullptr;
    size_t textsSize_ = 0;
    const uint64_t* seen_ = nullptr;
    size_t seenSize_ = 0;
    // The keys met in the lines, with their bytes and kept results in
    // `bytes_`. Small slots, many to a cache line: a text's rarer words come
    // back after many lines.
    struct Slot {
        uint32_t tag = 0;  // the low half of the key's hash; 0: empty
        uint32_t at = 0, size = 0;
        // The first eight bytes of the key: most words are told from them
        // alone, without reading `bytes_`.
        uint64_t head = 0;
        Memo memo;
    };
    void growMemos();
    std::vector<Slot> memos_;
    size_t memoCount_ = 0;
    std::string bytes_;
    std::string stripped_;  // working storage of the build
};

}  // namespace quenlor::engine
