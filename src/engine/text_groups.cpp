#include "engine/text_groups.h"

#include "text/lines.h"

namespace quenlor::engine {

bool readGroup(text::LineReader& reader, std::vector<std::string>& rows) {
    rows.clear();
    for (int k = 0; k < kGroupLines && !reader.atEnd(); ++k) {
        rows.emplace_back();
        if (!reader.next(rows.back())) {
            rows.pop_back();
            break;
        }
    }
    return !rows.empty() && reader.error().empty();
}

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
