#pragma once
// The edit distance of the similarity fall-back: Levenshtein distance
// (insertions, deletions, substitutions cost 1), case sensitive, on
// Windows-1252 bytes.
#include <cstdint>
#include <string_view>

namespace quenlor::engine::Random {

// The exact distance, saturated at 32767 as the 16-bit matrix holds it.
int16_t DistanzaEdit(std::string_view a, std::string_view b);
int16_t MinimoTre(int16_t x, int16_t y, int16_t z);

// The distance if it is at most `limit` (>= 0), some larger number otherwise;
// cheap for long strings when the limit is small. A negative limit asks for
// the exact distance.
int boundedDistance(std::string_view a, std::string_view b, int limit);

}  // namespace quenlor::engine::Random
