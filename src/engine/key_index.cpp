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

}  // namespace

void KeyIndex::invalidate() {
    changed_ = true;
    if (!built_) return;
    built_ = false;
    std::vector<uint64_t>().swap(texts_);
    std::vector<uint64_t>().swap(seen_);
    std::vector<Slot>().swap(memos_);
    std::string().swap(bytes_);
    textCount_ = memoCount_ = 0;
}

bool KeyIndex::prepare(Random::Table table, int32_t count) {
    count =
        table.empty() ? 0 : std::clamp<int32_t>(count, 0, static_cast<int32_t>(table.size()) - 1);
    if (table.data() != table_.data() || table.size() != table_.size() || count != count_)
        invalidate();
    table_ = table;
    count_ = count;
    if (changed_) {
        changed_ = false;
        return false;
    }
    if (!built_) build();
    if (memoCount_ > kMostMemos) {
        memos_.assign(kFirstMemos, Slot{});
        memoCount_ = 0;
        bytes_.clear();
    }
    return true;
}

void KeyIndex::build() {
    texts_.assign(std::max<size_t>(1024, std::bit_ceil(size_t(count_) * 4)), 0);
    textCount_ = 0;
    for (int32_t i = 1; i <= count_; ++i) {
        const std::string_view e = table_[static_cast<size_t>(i)];
        addForm(e);
        // A key without a parenthesis is compared with the entry's notations
        // removed.
        if (std::memchr(e.data(), '(', e.size())) {
            Random::comparableForm(e, stripped_);
            if (stripped_.size() != e.size()) addForm(stripped_);
        }
    }
    seen_.assign(texts_.size() / 8, 0);
    const size_t bits = seen_.size() * 64 - 1;
    for (uint64_t t : texts_)
        if (t) seen_[((t >> 2) & bits) / 64] |= uint64_t(1) << ((t >> 2) % 64);
    memos_.assign(kFirstMemos, Slot{});
    memoCount_ = 0;
    bytes_.clear();
    built_ = true;
}

// A key matches the entry when the form begins with the key and "=": every
// text of the form before one of its "=" is such a key, and every text
// before a blank that comes before its last "=" may begin one. No key has
// more than kLongestRun words.
void KeyIndex::addForm(std::string_view form) {
    const size_t lastEq = form.rfind('=');
    if (lastEq == std::string_view::npos) return;
    int blanks = 0;
    for (size_t b = 0; b <= lastEq; ++b) {
        const char c = form[b];
        if (c == '=') {
            addText(keyHash(form.substr(0, b)), kKey);
        } else if (c == ' ') {
            if (blanks++ >= kLongestRun - 1) return;
            addText(keyHash(form.substr(0, b)), kPrefix);
        }
    }
}

void KeyIndex::addText(uint64_t hash, uint8_t flags) {
    if ((textCount_ + 1) * 2 > texts_.size()) {
        // Twice the room; the place of a text comes from its high bits,
        // which the slots keep.
        std::vector<uint64_t> old(texts_.size() * 2, 0);
        old.swap(texts_);
        textCount_ = 0;
        for (uint64_t t : old)
            if (t) addText(t & ~uint64_t(3), static_cast<uint8_t>(t & 3));
    }
    const size_t mask = texts_.size() - 1;
    const int shift = 64 - std::countr_zero(texts_.size());
    const uint64_t tag = hash & ~uint64_t(3);
    for (size_t i = static_cast<size_t>(hash >> shift);; i = (i + 1) & mask) {
        uint64_t& t = texts_[i];
        if (t == 0) {
            t = tag | flags;
            ++textCount_;
            return;
        }
        if ((t & ~uint64_t(3)) == tag) {
            t |= flags;
            return;
        }
    }
}

uint8_t KeyIndex::flags(uint64_t hash) const {
    const size_t bit = (hash >> 2) & (seen_.size() * 64 - 1);
    if (!(seen_[bit / 64] >> (bit % 64) & 1)) return 0;
    const size_t mask = texts_.size() - 1;
    const int shift = 64 - std::countr_zero(texts_.size());
    const uint64_t tag = hash & ~uint64_t(3);
    for (size_t i = static_cast<size_t>(hash >> shift);; i = (i + 1) & mask) {
        const uint64_t t = texts_[i];
        if (t == 0) return 0;
        if ((t & ~uint64_t(3)) == tag) return static_cast<uint8_t>(t & 3);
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
    for (size_t i = static_cast<size_t>(hash >> shift);; i = (i + 1) & mask) {
        Slot& s = memos_[i];
        if (s.tag == tag && s.size == key.size() &&
            std::memcmp(bytes_.data() + s.at, key.data(), key.size()) == 0)
            return s.memo;
        if (s.tag == 0) {
            s.tag = tag;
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
    m.result = {static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(r.lemma.size()),
                static_cast<uint32_t>(r.translation.size())};
    bytes_ += r.lemma;
    bytes_ += r.translation;
}

}  // namespace quenlor::engine
