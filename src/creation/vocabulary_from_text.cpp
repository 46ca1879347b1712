#include "creation/vocabulary_from_text.h"

namespace quenlor::creation {

RecordRead readRecord(text::LineReader& reader, bool stacked, std::string& record) {
    auto isText = [](std::string_view line) { return line.find('\0') == std::string_view::npos; };
    if (!reader.next(record)) return RecordRead::End;
    if (!isText(record)) return RecordRead::NotText;
    if (!stacked) return RecordRead::Record;
    std::string translation;
    if (!reader.next(translation))
        return reader.error().empty() ? RecordRead::Unpaired : RecordRead::End;
    if (!isText(translation)) return RecordRead::NotText;
    record.append("=").append(translation);
    return RecordRead::Record;
}

const analysis::Substitution* formatRecord(
    std::string& record, const analysis::CutOptions& cuts,
    const std::vector<analysis::Substitution>& substitutions) {
    analysis::cutText(record, cuts);
    return analysis::applySubstitutions(record, substitutions);
}

size_t entryLines(std::string_view formatted, std::vector<std::string>& out) {
    size_t n = 0;
    for (auto& line : analysis::linesOfText(formatted)) {
        if (line.find('=') == std::string::npos) continue;
        out.push_back(std::move(line));
        ++n;
    }
    return n;
}

}  // namespace quenlor::creation
