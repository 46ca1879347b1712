#include "text/excerpt.h"

namespace quenlor::text {

std::string excerpt(std::string_view line) {
    const bool cut = line.size() > kExcerptLength;
    std::string shown(cut ? line.substr(0, kExcerptLength) : line);
    for (char& ch : shown) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b < 32 && b != '\t') || b == 127) ch = '?';
    }
    if (cut) shown += '\x85';
    return shown;
}

}  // namespace quenlor::text
