#include "pronunciation/bulk_edit.h"

#include <functional>

#include "analysis/fragment_cuts.h"
#include "text/cp1252.h"
#include "text/lines.h"

namespace quenlor::pronunciation {

size_t LemmaIndex::bucket(std::string_view lemma) const {
    return std::hash<std::string_view>{}(lemma)&mask_;
}

void LemmaIndex::build(vocab::View table) {
    const int32_t count = table.count();
    size_t size = 1024;
    while (size < static_cast<size_t>(count) * 2) size *= 2;
    mask_ = size - 1;
    heads_.assign(size, 0);
    tails_.assign(size, 0);
    next_.assign(static_cast<size_t>(count) + 1, 0);
    for (int32_t i = 1; i <= count; ++i) {
        Lemma l = lemmaOf(table[i]);
        if (l.hasEquals) add(i, l.text);
    }
}

void LemmaIndex::add(int32_t slot, std::string_view lemma) {
    if (static_cast<size_t>(slot) >= next_.size()) next_.resize(static_cast<size_t>(slot) + 1, 0);
    next_[slot] = 0;
    size_t b = bucket(lemma);
    if (tails_[b] == 0)
        heads_[b] = slot;
    else
        next_[tails_[b]] = slot;
    tails_[b] = slot;
}

std::string compactText(std::string_view text, int& kept) {
    kept = 0;
    std::string out;
    out.reserve(text.size());
    for (const auto& line : analysis::linesOfText(text)) {
        std::string_view t = text::trimBlanks(line);
        if (t.empty()) continue;
        out.append(t).append("\r\n");
        ++kept;
    }
    return out;
}

void splitAlternating(std::string_view text, std::string& first, std::string& second,
                      std::string& unpaired) {
    first.clear();
    unpaired.clear();
    const auto lines = text::splitLines(text);
    for (size_t k = 0; k < lines.size(); ++k)
        (k % 2 == 0 ? first : second).append(lines[k]).append("\r\n");
    if (lines.size() % 2 == 1) unpaired = lines.back();
}

}  // namespace quenlor::pronunciation
