#include "engine/text_groups.h"

#include <cstring>

#include "text/cp1252.h"
#include "text/lines.h"

namespace quenlor::engine {

GroupRead readGroup(text::LineReader& reader, std::vector<std::string>& rows, int lines) {
    rows.clear();
    for (int k = 0; k < lines && !reader.atEnd(); ++k) {
        rows.emplace_back();
        if (!reader.next(rows.back(), kMaxTextLine)) {
            rows.pop_back();
            break;
        }
        const std::string& row = rows.back();
        if (std::memchr(row.data(), '\0', row.size())) return GroupRead::NotText;
        // Measured as in the file: a character kept from a UTF-8 text takes
        // more bytes here (text::appendForeign).
        if (row.size() > kMaxTextLine && text::encodedLength(row, reader.encoding()) > kMaxTextLine)
            return GroupRead::TooLong;
    }
    if (!reader.error().empty()) return GroupRead::Failed;
    return rows.empty() ? GroupRead::End : GroupRead::Ok;
}

std::string refusal(GroupRead why, const std::string& path) {
    return text::fromUtf8(why == GroupRead::NotText
                              ? "il file non è un file di testo: "
                              : "il file non è un file di testo: una riga supera " +
                                    std::to_string(kMaxTextLine) + " caratteri: ") +
           path;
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

std::string untouched(const std::string& path, bool existed) {
    return "il file " + path +
           text::fromUtf8(existed ? " è rimasto com'era" : " non è stato creato");
}

std::string translationPath(const std::string& input) {
    const size_t slash = input.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t nameLength = input.size() - nameStart;
    return input.substr(0, nameStart + (nameLength >= 3 ? nameLength - 3 : 0)) + "ASC";
}

}  // namespace quenlor::engine
