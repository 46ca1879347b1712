#include "pronunciation/fragment_search.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenlor::pronunciation {
namespace {

constexpr size_t npos = std::string_view::npos;

// Where the translation of `entry` starts (after its first "=", at 0 when it
// has none) when it holds `needle`, else npos.
size_t holdsPlain(std::string_view entry, std::string_view needle) {
    const size_t eq = entry.find('=');
    const size_t start = eq == npos ? 0 : eq + 1;
    return entry.substr(start).find(needle) != npos ? start : npos;
}

#if defined(__SSE2__)
// The search for entries of up to 16 x Blocks characters. A search call per
// entry costs more than its work on such short texts: the "=" and the places
// where the needle's first two characters stand are marked together, 16
// bytes at a time, in masks of one bit a character, and only a likely match
// takes a branch. `room` bytes may be read from the entry's start (at least
// 16: the entry and those after it in the arena): each 16 bytes read lie
// inside them (a block that would pass their end is read so that it ends
// there), and bits past the end of the text are cleared.
template <int Blocks>
size_t holdsShort(const char* p, size_t len, size_t room, std::string_view needle) {
    const __m128i equals = _mm_set1_epi8('='), first = _mm_set1_epi8(needle[0]);
    const __m128i second = _mm_set1_epi8(needle.size() > 1 ? needle[1] : 0);
    uint64_t atEq = 0, atFirst = 0, atSecond = 0;
    for (int k = 0; k < Blocks; ++k) {
        const size_t at = 16 * static_cast<size_t>(k);
        const size_t from = at + 16 <= room ? at : room - 16;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
        const size_t shift = at - from;
        auto mask = [&](__m128i c) {
            const auto bits = static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, c)));
            return (bits >> shift) << at;
        };
        atEq |= mask(equals);
        atFirst |= mask(first);
        atSecond |= mask(second);
    }
    const uint64_t valid = len >= 64 ? ~uint64_t{0} : (uint64_t{1} << len) - 1;
    atEq &= valid;
    uint64_t candidates = atFirst & valid;
    if (needle.size() > 1) candidates &= atSecond >> 1;
    // Without "=" the whole entry is the translation.
    const size_t start = atEq ? static_cast<size_t>(__builtin_ctzll(atEq)) + 1 : 0;
    if (atEq) candidates &= ~((uint64_t{2} << (start - 1)) - 1);
    for (; candidates; candidates &= candidates - 1) {
        const auto at = static_cast<size_t>(__builtin_ctzll(candidates));
        if (at + needle.size() <= len && std::memcmp(p + at, needle.data(), needle.size()) == 0)
            return start;
    }
    return npos;
}
#endif

// Where the translation of `entry` (the text after its first "=", the whole
// entry when it has none) starts, when it holds `needle` (not empty); else
// npos.
size_t translationHolds(std::string_view entry, [[maybe_unused]] uint64_t room,
                        std::string_view needle) {
#if defined(__SSE2__)
    const size_t len = entry.size();
    if (room >= 16) {
        if (len <= 32) return holdsShort<2>(entry.data(), len, room, needle);
        if (len <= 64) return holdsShort<4>(entry.data(), len, room, needle);
    }
#endif
    return holdsPlain(entry, needle);
}

}  // namespace

int32_t findInTranslations(vocab::View table, std::string_view needle, std::string& out) {
    int32_t found = 0;
    for (int32_t i = 1; i <= table.count(); ++i) {
        const std::string_view entry = table[i];
        const size_t start = needle.empty()
                                 ? holdsPlain(entry, needle)
                                 : translationHolds(entry, table.readableBytes(i), needle);
        if (start == npos) continue;
        out.append(entry.substr(start)).append("\r\n");
        ++found;
    }
    return found;
}

}  // namespace quenlor::pronunciation
