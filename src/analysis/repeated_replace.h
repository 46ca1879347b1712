#pragma once
// The repetition of one substitution pair of "ImpostaSost.txt": every
// occurrence of the old text replaced, and again while the old text is found
// after the place where it was last found. Texts are Windows-1252 bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace quenlor::analysis {

enum class Repetition { Done, TooLong, TooMuchWork };

// The bounds of one repetition, as multiples of the text's length after the
// first round (or before it, when that is longer): the text may grow to
// kRepeatGrowth times it; the work after the first round (bytes looked at
// and replaced) may reach kRepeatWork times it, plus kRepeatWorkFloor.
inline constexpr size_t kRepeatGrowth = 16;
inline constexpr size_t kRepeatWork = 16;
inline constexpr size_t kRepeatWorkFloor = size_t{1} << 16;

// `from` must not be empty nor occur in `to`. Gives what this loop gives:
//     found = text.find(from);
//     while (found != npos) {
//         text = replaceAll(text, from, to);
//         found = text.find(from, found + 1);
//     }
// but each round after the first looks only at the places the round before
// replaced, since every occurrence that a round leaves overlaps one of its
// replacements. A repetition that would pass its bounds is stopped and the
// text left as it was (TooLong, TooMuchWork).
Repetition replaceRepeatedly(std::string& text, std::string_view from, std::string_view to);

}  // namespace quenlor::analysis
