#include "analysis/fragment_cuts.h"

#include "analysis/repeated_replace.h"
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

bool applySubstitution(std::string& text, const Substitution& pair) {
    const std::string_view from = pair.from;
    if (from.empty() || text.find(from) == std::string::npos) return true;
    if (pair.to.find(from) != std::string::npos) {
        text = text::replaceAll(text, from, pair.to);
        return true;
    }
    return replaceRepeatedly(text, from, pair.to) == Repetition::Done;
}

const Substitution* applySubstitutions(std::string& text, const std::vector<Substitution>& pairs) {
    text::Progress silent;
    return applySubstitutions(text, pairs, silent);
}

const Substitution* applySubstitutions(std::string& text, const std::vector<Substitution>& pairs,
                                       text::Progress& progress) {
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (progress.at(int64_t(k), int64_t(pairs.size()))) return nullptr;
        if (!applySubstitution(text, pairs[k])) return &pairs[k];
    }
    return nullptr;
}

std::string endlessSubstitution(const Substitution& pair, std::string_view outcome) {
    return "Attenzione!!... la sostituzione >" + text::excerpt(pair.from + "=" + pair.to) +
           "< di ImpostaSost.txt non finisce (ripetuta, allunga il testo senza fine o richiede "
           "troppo lavoro): " +
           std::string(outcome);
}

std::vector<std::string> linesOfText(std::string_view text) {
    std::string written;
    written.reserve(text.size() + 2);
    written.append(text).append("\r\n");
    return text::splitLines(written);
}

}  // namespace quenlor::analysis
