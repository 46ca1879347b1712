#include "engine/text_groups.h"

namespace quenlor::engine {

std::string joinGroup(const std::vector<std::string>& lines) {
    std::string group;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) group += ' ';
        group += lines[i];
    }
    return group;
}

std::vector<std::string> groupLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t p; (p = text.find("\r\n", start)) != std::string_view::npos; start = p + 2)
        lines.emplace_back(text.substr(start, p - start));
    if (start < text.size() || lines.empty()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace quenlor::engine
