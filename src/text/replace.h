#pragma once
#include <string>
#include <string_view>

namespace quenlor::text {

// Every occurrence of `from` in `text` as it stands, left to right, replaced
// by `to` (the replacements are not searched again). `from` must not be empty.
inline std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t f; (f = text.find(from, pos)) != std::string_view::npos; pos = f + from.size())
        out.append(text, pos, f - pos).append(to);
    out.append(text, pos, std::string_view::npos);
    return out;
}

}  // namespace quenlor::text
