#pragma once
// Substring search for the short texts of the look-up (a lemma in a line, a
// word in a line): the same answer as std::string_view::find, the places
// told by the first two bytes that are not blanks and the last one, sixteen
// at a time (a lemma begins with a blank, which a line has everywhere).
#include <cstddef>
#include <string_view>

namespace quenlor::engine {

// in.find(what, from).
size_t findBytes(std::string_view in, std::string_view what, size_t from = 0);

}  // namespace quenlor::engine
