#include "engine/byte_search.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenlor::engine {

size_t findBytes(std::string_view in, std::string_view what, size_t from) {
    constexpr size_t none = std::string_view::npos;
    const size_t n = in.size(), m = what.size();
    if (from > n || m > n - from) return none;
    const size_t k = what.find_first_not_of(' ');
    if (k == none || k + 1 == m) return in.find(what, from);
    // A match starting at s has what[k] at a = s + k, what[k + 1] after it
    // and its last byte at a + tail: the places a run from from + k to
    // n - m + k.
    const char* p = in.data();
    const size_t tail = m - 1 - k;
    const char c0 = what[k], c1 = what[k + 1], cl = what[m - 1];
    const size_t last = n - m + k;
    auto matchAt = [&](size_t a) { return std::memcmp(p + a - k, what.data(), m) == 0; };
    size_t a = from + k;
#if defined(__SSE2__)
    const __m128i v0 = _mm_set1_epi8(c0), v1 = _mm_set1_epi8(c1), vl = _mm_set1_epi8(cl);
    auto load = [&](size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    };
    // Sixteen places at a time while they are all places (their last bytes
    // are then in the text).
    for (; a + 16 <= last + 1; a += 16) {
        const __m128i both =
            _mm_and_si128(_mm_cmpeq_epi8(load(a), v0), _mm_cmpeq_epi8(load(a + 1), v1));
        auto bits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(both, _mm_cmpeq_epi8(load(a + tail), vl))));
        for (; bits; bits &= bits - 1) {
            const size_t at = a + static_cast<size_t>(std::countr_zero(bits));
            if (matchAt(at)) return at - k;
        }
    }
    // The last places (fewer than sixteen) in one more step, which ends at
    // the last place and overlaps places already seen or before `from`:
    // those are masked off.
    if (a <= last && last + 1 >= 16) {
        const size_t b = last + 1 - 16;
        const __m128i both =
            _mm_and_si128(_mm_cmpeq_epi8(load(b), v0), _mm_cmpeq_epi8(load(b + 1), v1));
        auto bits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(both, _mm_cmpeq_epi8(load(b + tail), vl))));
        bits &= ~0u << (a - b);
        for (; bits; bits &= bits - 1) {
            const size_t at = b + static_cast<size_t>(std::countr_zero(bits));
            if (matchAt(at)) return at - k;
        }
        return none;
    }
#endif
    for (; a <= last; ++a)
        if (p[a] == c0 && p[a + 1] == c1 && p[a + tail] == cl && matchAt(a)) return a - k;
    return none;
}

}  // namespace quenlor::engine
