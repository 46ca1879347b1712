#include "analysis/fragment_cuts.h"

#include "text/excerpt.h"
#include "text/lines.h"
#include "text/replace.h"

namespace quenlor::analysis {
namespace {

void replaceEvery(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty() || text.find(from) == std::string::npos) return;
    text = text::replaceAll(text, from, to);
}

}  // namespace

void cutText(std::string& text, const CutOptions& options) {
    if (options.comma) replaceEvery(text, ",", "\r\n");
    if (options.semicolon) replaceEvery(text, ";", "\r\n");
    if (options.period) replaceEvery(text, ".", "\r\n");
    if (options.colon) replaceEvery(text, ":", " ");
    replaceEvery(text, options.mark, "\r\n");
}

bool readSubstitutions(const std::string& path, std::vector<Substitution>& pairs,
                       std::string& error) {
    pairs.clear();
    error.clear();
    text::LineReader reader;
    if (!reader.open(path)) {
        error = reader.error();
        return false;
    }
    std::string line;
    for (int number = 1; reader.next(line); ++number) {
        if (line.empty()) return true;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            error = "riga " + std::to_string(number) + " senza \"=\" nel file " + path + ": >" +
                    text::excerpt(line) + "<";
            return false;
        }
        pairs.push_back({line.substr(0, eq), line.substr(eq + 1)});
    }
    error = reader.error();
    return error.empty();
}

void applySubstitution(std::string& text, const Substitution& pair) {
    const std::string_view from = pair.from;
    if (from.empty()) return;
    size_t found = text.find(from);
    if (found == std::string::npos) return;
    if (pair.to.find(from) != std::string::npos) {
        text = text::replaceAll(text, from, pair.to);
        return;
    }
    // Each round searches from just after the last find, so it moves on by
    // at least one character; the bound only matters for a text that the
    // replacements keep lengthening.
    size_t rounds = 0;
    const size_t maxRounds = 2 * text.size() + 16;
    while (found != std::string::npos && rounds++ < maxRounds) {
        text = text::replaceAll(text, from, pair.to);
        found = text.find(from, found + 1);
    }
}

void applySubstitutions(std::string& text, const std::vector<Substitution>& pairs) {
    for (const auto& pair : pairs) applySubstitution(text, pair);
}

std::vector<std::string> linesOfText(std::string_view text) {
    std::string written;
    written.reserve(text.size() + 2);
    written.append(text).append("\r\n");
    return text::splitLines(written);
}

}  // namespace quenlor::analysis
