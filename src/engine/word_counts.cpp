#include "engine/word_counts.h"

#include <algorithm>

#include "engine/layout_cut.h"
#include "engine/layout_translation.h"

namespace quenlor::engine {
namespace {

// The words of a line that stand alone as "¹".
long similarityMarks(std::string_view line) {
    long marks = 0;
    for (size_t at = 0; (at = line.find('\xB9', at)) != std::string_view::npos; ++at)
        marks += (at == 0 || line[at - 1] == ' ') && (at + 1 == line.size() || line[at + 1] == ' ');
    return marks;
}

}  // namespace

WordCounts& WordCounts::operator+=(const WordCounts& o) {
    words += o.words;
    translated += o.translated;
    similar += o.similar;
    stems += o.stems;
    untranslated += o.untranslated;
    return *this;
}

WordCounts countLine(std::string_view normalised, std::string_view working,
                     const std::function<void(std::string_view)>& untranslated) {
    const long marks = std::max(0L, similarityMarks(working) - similarityMarks(normalised));
    return countLine(normalised, working, Guesses{marks, 0}, untranslated);
}

WordCounts countLine(std::string_view normalised, std::string_view working, const Guesses& guesses,
                     const std::function<void(std::string_view)>& untranslated) {
    WordCounts c;
    c.words = static_cast<long>(countWords(normalised));
    long left = 0;
    // The tokens of the working line in one pass, each token's words
    // counted as countWords does and its capitals told by the same table;
    // a token with a byte the one-pass rule does not cover goes through the
    // whole rule.
    const char* const p = working.data();
    const size_t n = working.size();
    for (size_t at = 0; at < n;) {
        size_t end = at, words = 0;
        if (kWordSteps[kOutsideWords][static_cast<unsigned char>(p[at])] & kWordCapital) {
            // A translation (upper case): not untranslated, only its end is sought.
            while (end < n && p[end] != ' ') ++end;
            at = end + 1;
            continue;
        }
        uint8_t state = kOutsideWords, seen = 0;
        for (; end < n && p[end] != ' '; ++end) {
            const uint8_t e = kWordSteps[state][static_cast<unsigned char>(p[end])];
            seen |= e;
            words += (e & kWordBegun) != 0;
            state = e & kWordState;
        }
        const std::string_view t(p + at, end - at);
        at = end + 1;
        if (seen & kWordStop) {
            if (!untranslatedToken(t)) continue;
            words = countWords(t);
        } else if ((seen & kWordCapital) || words == 0 || t[0] == '(') {
            // As untranslatedToken: a capital, no letter (a letter makes a
            // word here), or a notation.
            continue;
        }
        left += static_cast<long>(words);
        if (untranslated) untranslated(t);
    }
    // Each figure within what the ones before leave, so that they add up.
    c.untranslated = std::min(left, c.words);
    c.similar = std::clamp(guesses.similarity, 0L, c.words - c.untranslated);
    c.stems = std::clamp(guesses.stems, 0L, c.words - c.untranslated - c.similar);
    c.translated = c.words - c.untranslated - c.similar - c.stems;
    return c;
}

std::string summaryLine(const WordCounts& c) {
    return "words " + std::to_string(c.words) + ", translated " + std::to_string(c.translated) +
           ", similarity guesses " + std::to_string(c.similar) + ", stem guesses " +
           std::to_string(c.stems) + ", untranslated " + std::to_string(c.untranslated);
}

}  // namespace quenlor::engine
