#include "vocab/word_search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenlor::vocab {
namespace {

#if defined(__SSE2__)
// Where the arena holds 64 bytes from an entry of at most 64 on: whether it
// holds both "(" and ")", read in four blocks of sixteen whatever its length
// (the bytes past it, another entry's, masked off), so that no branch
// depends on the length.
inline bool holdsParentheses64(const char* p, size_t n) {
    const __m128i open = _mm_set1_epi8('('), close = _mm_set1_epi8(')');
    uint64_t opens = 0, closes = 0;
    for (size_t at = 0; at < 64; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        opens |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, open)))) << at;
        closes |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, close)))) << at;
    }
    const uint64_t own = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
    return (opens & own) && (closes & own);
}
#endif

bool holdsParentheses(std::string_view e) {
    return e.find('(') != std::string_view::npos && e.find(')') != std::string_view::npos;
}

}  // namespace

std::string grammarEntries(View slots) {
    std::string out;
#if defined(__SSE2__)
    // An entry of up to 64 bytes with 64 readable ones is copied whole, CR LF
    // after it, each time, and the end of the text moves past it only when it
    // qualifies: which entries do is unpredictable, and a copy of 64 bytes
    // costs less than a wrong guess. The text keeps 66 bytes to spare.
    constexpr size_t kBlock = 64, kSpare = kBlock + 2;
    size_t end = 0;
    for (int32_t i = 1; i <= slots.count(); ++i) {
        const std::string_view e = slots[i];
        if (out.size() < end + kSpare) out.resize(std::max(2 * out.size(), end + 4096));
        if (e.size() <= kBlock && slots.readableBytes(i) >= kBlock) {
            char* at = out.data() + end;
            std::memcpy(at, e.data(), kBlock);
            at[e.size()] = '\r';
            at[e.size() + 1] = '\n';
            end += holdsParentheses64(e.data(), e.size()) ? e.size() + 2 : 0;
        } else if (holdsParentheses(e)) {
            out.resize(end);
            out.append(e).append("\r\n");
            end = out.size();
        }
    }
    out.resize(end);
#else
    for (int32_t i = 1; i <= slots.count(); ++i)
        if (holdsParentheses(slots[i])) out.append(slots[i]).append("\r\n");
#endif
    return out;
}

namespace {

// Whether the entry with its first "=" at `eq` (npos: none) is spelt
// alike: a lemma, and a translation that begins with it.
inline bool alikeAt(std::string_view entry, size_t eq) {
    if (eq == std::string_view::npos || eq == 0 || entry.size() < 2 * eq + 1 ||
        entry[eq + 1] != entry[0])
        return false;
    return entry.compare(eq + 1, eq, entry.substr(0, eq)) == 0;
}

// The same for entry i of a table (`e`), with the place of its first "="
// in `eq`. Most entries differ at the first letter already, and a table's
// lengths are unpredictable: where the arena holds 32 bytes from the entry
// on, an "=" among the first 31 is found in one step and the letter after
// it compared with the first before anything else, in one branch that
// seldom goes the other way.
bool alikeSlot(View slots, int32_t i, std::string_view e, size_t& eq) {
#if defined(__SSE2__)
    if (slots.readableBytes(i) >= 32) {
        const __m128i equals = _mm_set1_epi8('=');
        auto mask = [&](size_t at) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e.data() + at));
            return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, equals)));
        };
        const uint32_t bits = (mask(0) | mask(16) << 16) & 0x7FFFFFFFu;
        if (bits) {
            eq = static_cast<size_t>(std::countr_zero(bits));
            // An "=" past the entry is the next entry's: this one has none.
            // The byte after the "=" is among the 32 (past an "=" that ends
            // the entry, it is the next entry's, and the lengths decide).
            if (eq >= e.size() || e.data()[eq + 1] != e[0]) return false;
        } else {
            eq = e.size() <= 31 ? std::string_view::npos : e.find('=', 31);
        }
        return alikeAt(e, eq);
    }
#endif
    eq = e.find('=');
    return alikeAt(e, eq);
}

}  // namespace

bool spelledAlike(std::string_view entry) {
    return alikeAt(entry, entry.find('='));
}

std::string alikeEntries(View slots) {
    std::string out;
    for (int32_t i = 1; i <= slots.count(); ++i) {
        const std::string_view e = slots[i];
        size_t p;
        if (!alikeSlot(slots, i, e, p)) continue;
        out.append(e.substr(0, p)).append("    ").append(e.substr(p + 1)).append("\r\n");
    }
    return out;
}

bool entryOfWord(std::string_view entry, std::string_view word, bool inverted) {
    // Cheap test first: the entry must begin with the word and go on.
    if (entry.size() <= word.size() || (!word.empty() && entry[0] != word[0]) ||
        entry.compare(0, word.size(), word) != 0)
        return false;
    size_t p = inverted ? std::string_view::npos : entry.find('(');
    if (p == std::string_view::npos) p = entry.find('=');
    return p == word.size();
}

std::vector<int32_t> synonymSearch(View slots, std::string_view word, bool inverted) {
    const int32_t count = slots.count();
    std::vector<int32_t> own;
    // Most entries differ from the word at their first byte.
    for (int32_t i = 1; i <= count; ++i) {
        const std::string_view e = slots[i];
        if (!word.empty() && (e.empty() || e[0] != word[0])) continue;
        if (entryOfWord(e, word, inverted)) own.push_back(i);
    }

    // One pass over the table for all the word's entries at once: each entry
    // whose translation is one of theirs goes to the list of every own entry
    // that has that translation. Translations are grouped so that an entry
    // is looked up once, however many own entries share its translation.
    struct Group {
        std::string_view key;
        bool keyHasEquals;
        std::vector<size_t> owners;  // indexes into `own`
    };
    std::vector<Group> groups;
    std::unordered_map<std::string_view, size_t> byKey;
    for (size_t j = 0; j < own.size(); ++j) {
        std::string_view key = synonymKey(slots[own[j]]);
        auto [it, fresh] = byKey.emplace(key, groups.size());
        if (fresh) groups.push_back({key, key.find('=') != std::string_view::npos, {}});
        groups[it->second].owners.push_back(j);
    }
    // Whether synonymKey(e) is g.key, reading few of e's bytes: the key is
    // the entry's end, after an "=" that is its first (or, without any "=",
    // the whole entry). The byte where that "=" would stand, then the key's
    // first and last bytes, reject almost every entry; the search for an
    // earlier "=" comes last.
    auto hasKey = [](std::string_view e, const Group& g) {
        const size_t n = g.key.size();
        if (e.size() == n) return !g.keyHasEquals && e == g.key;
        if (e.size() < n + 1) return false;
        const size_t eq = e.size() - n - 1;
        if (e[eq] != '=' || (n > 0 && (e[eq + 1] != g.key[0] || e.back() != g.key.back())))
            return false;
        return e.substr(eq + 1) == g.key && e.substr(0, eq).find('=') == std::string_view::npos;
    };
    // Few distinct translations: compared one by one; many: hashed.
    constexpr size_t kLinear = 16;
    auto groupOf = [&](std::string_view e) -> const Group* {
        if (groups.size() <= kLinear) {
            for (const auto& g : groups)
                if (hasKey(e, g)) return &g;
            return nullptr;
        }
        auto it = byKey.find(synonymKey(e));
        return it == byKey.end() ? nullptr : &groups[it->second];
    };
    std::vector<std::vector<int32_t>> found(own.size());
    if (!groups.empty()) {
        for (int32_t i = 1; i <= count; ++i) {
            const std::string_view e = slots[i];
            if (e.empty()) continue;  // a deleted entry is no synonym
            const Group* g = groupOf(e);
            if (!g) continue;
            for (size_t j : g->owners)
                if (e != slots[own[j]]) found[j].push_back(i);
        }
    }

    std::vector<int32_t> result = own;
    for (const auto& list : found) result.insert(result.end(), list.begin(), list.end());
    return result;
}

}  // namespace quenlor::vocab
