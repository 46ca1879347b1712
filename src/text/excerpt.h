#pragma once
// A line as a message quotes it: a line from a file may be as long as the
// file allows and may hold control characters, which a message box would
// show raw or not at all.
#include <cstddef>
#include <string>
#include <string_view>

namespace quenlor::text {

// The most characters of a line that a message shows.
constexpr size_t kExcerptLength = 200;

// `line` cut after kExcerptLength characters with "…" (Windows-1252 0x85),
// every control character but the tab (codes below 32, DEL) shown as "?".
std::string excerpt(std::string_view line);

}  // namespace quenlor::text
