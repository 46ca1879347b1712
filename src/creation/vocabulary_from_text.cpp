#include "creation/vocabulary_from_text.h"

namespace quenlor::creation {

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
