#pragma once
// Substring search for the short texts of the look-up (a lemma in a line, a
// word in a line): the same answer as std::string_view::find, the places
// told by the first two bytes that are not blanks and the last one, sixteen
// at a time (a lemma begins with a blank, which a line has everywhere).
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenlor::engine {

// in.find(what, from).
size_t findBytes(std::string_view in, std::string_view what, size_t from = 0);

#if defined(__SSE2__)
// The byte tests of the passes that read sixteen bytes at a time: all ones
// in the lanes of `x` from `lo` to `hi` (as unsigned bytes), or equal to `c`.
inline __m128i bytesWithin(__m128i x, unsigned char lo, unsigned char hi) {
    const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(lo)));
    return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(static_cast<char>(hi - lo))), d);
}
inline __m128i bytesEqual(__m128i x, char c) {
    return _mm_cmpeq_epi8(x, _mm_set1_epi8(c));
}
#endif

}  // namespace quenlor::engine
