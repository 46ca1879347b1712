#include "engine/key_index.h"

#include <algorithm>
#include <cstring>

#include "engine/line_cut.h"

namespace quenlor::engine {
namespace {

constexpr size_t kFirstMemos = size_t(1) << 12;
// Past this many keys the memos are forgotten, before a line: a text with so
// many different keys repeats few of them. A line adds at most one key per
// run.
constexpr size_t kMostMemos = size_t(1) << 16;
// Nor are the bytes let grow past this; and a result longer than kLongest
// is not kept (its search reads the table each time).
constexpr size_t kMostBytes = size_t(64) << 20;
constexpr size_t kLongest = 4096;

}  // namespace

void KeyIndex::invalidate() {
    changed_ = true;
    if (!built_) return;
    built_.reset();
    texts_ = nullptr;
    seen_ = nullptr;
    textsSize_ = seenSize_ = 0;
    std::vector<Slot>().swap(memos_);
    std::string().swap(bytes_);
    memoCount_ = 0;
}

void KeyIndex::follow(Random::Table table) {
    // The generation and the count tell the same entries.
    if (table.generation() != table_.generation() || table.count() != count_) invalidate();
    table_ = table;
    count_ = table.count();
}

bool KeyIndex::prepare(Random::Table table) {
    follow(table);
    if (changed_) {
        changed_ = false;
        return false;
    }
    if (!built_) build();
    if (memoCount_ > kMostMemos || bytes_.size() > kMostBytes) {
        memos_.assign(kFirstMemos, Slot{});
        memoCount_ = 0;
        bytes_.clear();
    }
    return true;
}

namespace {

// A key matches the entry when the form begins with the key and "=": every
// text of the form before one of its "=" is such a key, and every text
// before a blank that comes before its last "=" may begin one. No key has
// more than kLongestRun words. `put` is given each text's end and its flag.
template <class Put>
void eachText(std::string_view form, Put put) {
    const size_t lastEq = form.rfind('=');
    if (lastEq == std::string_view::npos) return;
    int blanks = 0;
    for (size_t b = 0; b <= lastEq; ++b) {
        const char c = form[b];
        if (c == '=') {
            put(b, KeyIndex::kKey);
        } else if (c == ' ') {
            if (blanks++ >= kLongestRun - 1) return;
            put(b, KeyIndex::kPrefix);
        }
    }
}

// The texts of an entry: its form as stored and, with a notation, with its
// notations removed (as a key without a parenthesis is compared). `put` is
// given the form and each text's end and flag.
template <class Put>
void eachEntryText(std::string_view e, std::string& stripped, Put put) {
    eachText(e, [&](size_t end, uint8_t flag) { put(e, end, flag); });
    if (std::memchr(e.data(), '(', e.size())) {
        Random::comparableForm(e, stripped);
        const std::string_view s = stripped;
        if (s.size() != e.size()) eachText(s, [&](size_t end, uint8_t flag) { put(s, end, flag); });
    }
}

// `v` in the order of t >> shift (a radix sort, eleven bits a pass).
void sortByPlace(std::vector<uint64_t>& v, int shift) {
    std::vector<uint64_t> out(v.size());
    for (int done = shift; done < 64; done += 11) {
        const int width = std::min(11, 64 - done);
        const uint64_t mask = (uint64_t(1) << width) - 1;
        std::vector<size_t> at((size_t(1) << width) + 1, 0);
        for (uint64_t t : v) ++at[((t >> done) & mask) + 1];
        for (size_t d = 1; d < at.size(); ++d) at[d] += at[d - 1];
        for (uint64_t t : v) out[at[(t >> done) & mask]++] = t;
        v.swap(out);
    }
}

}  // namespace

void KeyIndex::build() {
    // Every text the entries allow, as its hash with the flag in the two low
    // bits; then the table filled in the order of their places: each slot
    // written follows the last one, rather than anywhere in a table larger
    // than the caches. On a large table the list is the largest part of the
    // build, and growing it would hold it twice: its room is told from every
    // 32nd entry, with a margin (a table whose sample misleads only grows it).
    constexpr int32_t kSample = 32;
    size_t sampled = 0;
    for (int32_t i = 1; i <= count_; i += kSample)
        eachEntryText(table_[i], stripped_, [&](std::string_view, size_t, uint8_t) { ++sampled; });
    std::vector<uint64_t> texts;
    texts.reserve(sampled * kSample + sampled * kSample / 16 + 1024);
    for (int32_t i = 1; i <= count_; ++i)
        eachEntryText(table_[i], stripped_, [&](std::string_view form, size_t end, uint8_t flag) {
            texts.push_back((keyHash(form.substr(0, end)) & ~uint64_t(3)) | flag);
        });
    const size_t size = std::max<size_t>(1024, std::bit_ceil(texts.size() * 2));
    const int shift = 64 - std::countr_zero(size);
    sortByPlace(texts, shift);
    auto built = std::make_shared<Texts>();
    std::vector<uint32_t>& table = built->texts;
    std::vector<uint64_t>& seen = built->seen;
    table.assign(size, 0);
    seen.assign(table.size() / 8, 0);
    const size_t mask = table.size() - 1;
    const size_t bits = seen.size() * 64 - 1;
    for (uint64_t text : texts) {
        const auto tag = static_cast<uint32_t>(text);
        size_t i = static_cast<size_t>(text >> shift);
        while (table[i] && (table[i] & ~3u) != (tag & ~3u)) i = (i + 1) & mask;
        table[i] |= tag;
        seen[((text >> 2) & bits) / 64] |= uint64_t(1) << ((text >> 2) % 64);
    }
    texts_ = table.data();
    textsSize_ = table.size();
    seen_ = seen.data();
    seenSize_ = seen.size();
    built_ = std::move(built);
    memos_.assign(kFirstMemos, Slot{});
    memoCount_ = 0;
    bytes_.clear();
}

void KeyIndex::build(Random::Table table) {
    follow(table);
    changed_ = false;
    if (!built_) build();
}

uint8_t KeyIndex::flags(uint64_t hash) const {
    const size_t bit = (hash >> 2) & (seenSize_ * 64 - 1);
    if (!(seen_[bit / 64] >> (bit % 64) & 1)) return 0;
    const size_t mask = textsSize_ - 1;
    const int shift = 64 - std::countr_zero(textsSize_);
    const uint32_t tag = static_cast<uint32_t>(hash) & ~3u;
    for (size_t i = static_cast<size_t>(hash >> shift);; i = (i + 1) & mask) {
        const uint32_t t = texts_[i];
        if (t == 0) return 0;
        if ((t & ~3u) == tag) return static_cast<uint8_t>(t & 3);
    }
}

void KeyIndex::growMemos() {
    std::vector<Slot> old(memos_.size() * 2);
    old.swap(memos_);
    const size_t mask = memos_.size() - 1;
    const int shift = 64 - std::countr_zero(memos_.size());
    for (const Slot& s : old) {
        if (s.tag == 0) continue;
        const uint64_t hash = keyHash(std::string_view(bytes_).substr(s.at, s.size));
        size_t j = static_cast<size_t>(hash >> shift);
        while (memos_[j].tag) j = (j + 1) & mask;
        memos_[j] = s;
    }
}

KeyIndex::Memo& KeyIndex::memo(std::string_view key, uint64_t hash) {
    if ((memoCount_ + 1) * 4 > memos_.size() * 3) growMemos();
    const size_t mask = memos_.size() - 1;
    const int shift = 64 - std::countr_zero(memos_.size());
    const auto tag = static_cast<uint32_t>(hash);  // odd: never 0
    uint64_t head = 0;
    for (size_t k = 0; k < key.size() && k < 8; ++k)
        head |= uint64_t(static_cast<unsigned char>(key[k])) << (8 * k);
    for (size_t i = static_cast<size_t>(hash >> shift);; i = (i + 1) & mask) {
        Slot& s = memos_[i];
        if (s.tag == tag && s.size == key.size() && s.head == head &&
            (key.size() <= 8 ||
             std::memcmp(bytes_.data() + s.at + 8, key.data() + 8, key.size() - 8) == 0))
            return s.memo;
        if (s.tag == 0) {
            s.tag = tag;
            s.head = head;
            s.at = static_cast<uint32_t>(bytes_.size());
            s.size = static_cast<uint32_t>(key.size());
            s.memo = Memo{};
            s.memo.flags = flags(hash);
            bytes_.append(key);
            ++memoCount_;
            return s.memo;
        }
    }
}

void KeyIndex::keep(Memo& m, const Random::SearchResult& r, bool inverted) {
    m.resultInverted = inverted;
    if (r.lemma.size() + r.translation.size() > kLongest) {
        m.result = {};
        return;
    }
    m.result = {static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(r.lemma.size()),
                static_cast<uint32_t>(r.translation.size())};
    bytes_ += r.lemma;
    bytes_ += r.translation;
}

}  // namespace quenlor::engine
