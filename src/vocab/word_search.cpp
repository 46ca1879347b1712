#include "vocab/word_search.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenlor::vocab {
std::string grammarEntries(View slots) {
    std::string out;
    for (int32_t i = 1; i <= slots.count(); ++i) {
        const std::string_view e = slots[i];
        if (e.find('(') != std::string_view::npos && e.find(')') != std::string_view::npos)
            out.append(e).append("\r\n");
    }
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
    // The first pass also notes where every entry's translation starts
    // (kUnknown: too far to note), so that the second one reads an entry's
    // bytes only when its translation has the length of one that is sought.
    constexpr uint16_t kUnknown = 0xFFFF;
    std::vector<uint16_t> starts(static_cast<size_t>(count) + 1);
    std::vector<int32_t> own;
    for (int32_t i = 1; i <= count; ++i) {
        const std::string_view e = slots[i];
        const size_t start = e.size() - synonymKey(e).size();
        starts[i] = start < kUnknown ? static_cast<uint16_t>(start) : kUnknown;
        if (entryOfWord(e, word, inverted)) own.push_back(i);
    }

    // One pass over the table for all the word's entries at once: each entry
    // whose translation is one of theirs goes to the list of every own entry
    // that has that translation. Translations are grouped so that an entry
    // is looked up once, however many own entries share its translation.
    struct Group {
        std::string_view key;
        std::vector<size_t> owners;  // indexes into `own`
    };
    std::vector<Group> groups;
    std::unordered_map<std::string_view, size_t> byKey;
    std::vector<size_t> wanted;  // translation lengths of the groups
    for (size_t j = 0; j < own.size(); ++j) {
        std::string_view key = synonymKey(slots[own[j]]);
        auto [it, fresh] = byKey.emplace(key, groups.size());
        if (fresh) {
            groups.push_back({key, {}});
            wanted.push_back(key.size());
        }
        groups[it->second].owners.push_back(j);
    }
    // Few distinct translations: compared one by one; many: hashed.
    constexpr size_t kLinear = 16;
    auto groupOf = [&](std::string_view key) -> const Group* {
        if (groups.size() <= kLinear) {
            for (const auto& g : groups)
                if (g.key == key) return &g;
            return nullptr;
        }
        auto it = byKey.find(key);
        return it == byKey.end() ? nullptr : &groups[it->second];
    };
    std::vector<std::vector<int32_t>> found(own.size());
    if (!groups.empty()) {
        for (int32_t i = 1; i <= count; ++i) {
            const std::string_view e = slots[i];
            if (e.empty()) continue;  // a deleted entry is no synonym
            std::string_view key;
            if (starts[i] == kUnknown) {
                key = synonymKey(e);
            } else {
                key = e.substr(starts[i]);
                if (groups.size() <= kLinear &&
                    std::find(wanted.begin(), wanted.end(), key.size()) == wanted.end())
                    continue;
            }
            const Group* g = groupOf(key);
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
