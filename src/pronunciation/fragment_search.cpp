#include "pronunciation/fragment_search.h"

#include <cstring>

namespace quenlor::pronunciation {

int32_t findInTranslations(const std::vector<std::string>& table, int32_t count,
                           std::string_view needle, std::string& out) {
    int32_t found = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const std::string& entry = table[i];
        const char* data = entry.data();
        const size_t size = entry.size();
        const void* eq = std::memchr(data, '=', size);
        const size_t from = eq ? static_cast<size_t>(static_cast<const char*>(eq) - data) + 1 : 0;
        std::string_view translation(data + from, size - from);
        if (translation.find(needle) == std::string_view::npos) continue;
        out.append(translation).append("\r\n");
        ++found;
    }
    return found;
}

}  // namespace quenlor::pronunciation
