#include "engine/line_pieces.h"

#include <algorithm>
#include <array>

#include "engine/line_cut.h"

namespace quenlor::engine {

namespace {

// A line of n words fills slots 1 (its leading blank) to n + 1, so
// wc = n + 2; there are wc - N runs of N slots for N from maxRun down to 2,
// and wc runs of one slot.
size_t runsOf(size_t n, int maxRun) {
    const size_t wc = n + 2;
    size_t total = wc;
    for (int len = 2; len <= maxRun; ++len) total += wc > size_t(len) ? wc - len : 0;
    return total;
}

}  // namespace

size_t pieceWords(int maxRun) {
    static const auto most = [] {
        std::array<size_t, kLongestRun + 1> m{};
        for (int r = 1; r <= kLongestRun; ++r) {
            size_t n = kWordSlots - 2;
            while (n > 1 && runsOf(n, r) > size_t(kRunSlots)) --n;
            m[r] = n;
        }
        return m;
    }();
    return most[std::clamp(maxRun, 1, kLongestRun)];
}

bool isPunctuationWord(std::string_view w) {
    return w.size() == 1 && std::string_view(".,;:!?").find(w[0]) != std::string_view::npos;
}

bool endsSentence(std::string_view piece) {
    const size_t sp = piece.rfind(' ');
    const std::string_view last = sp == std::string_view::npos ? piece : piece.substr(sp + 1);
    return last == "." || last == "!" || last == "?";
}

std::vector<std::string_view> linePieces(std::string_view line, int maxRun) {
    const size_t most = pieceWords(maxRun);
    // A line of fewer bytes than `most` has fewer blanks: it fits, with no
    // need to count its words (most lines).
    if (line.size() < most) return {line};
    std::vector<std::string_view> pieces;
    for (;;) {
        // The blank after each of the first `most` words, while there is one.
        size_t at = 0, words = 0, cut = 0, lastStop = std::string_view::npos;
        for (; words < most; ++words) {
            const size_t sp = line.find(' ', at);
            if (sp == std::string_view::npos) break;
            if (words >= most / 2 && isPunctuationWord(line.substr(at, sp - at))) lastStop = sp;
            cut = sp;
            at = sp + 1;
        }
        if (words < most) {  // the rest fits
            pieces.push_back(line);
            return pieces;
        }
        if (lastStop != std::string_view::npos) cut = lastStop;
        pieces.push_back(line.substr(0, cut));
        line.remove_prefix(cut + 1);
    }
}

size_t originalEnd(std::string_view piece, std::string_view lowerOriginal, size_t from) {
    for (size_t at = 0; at <= piece.size();) {
        const size_t sp = std::min(piece.find(' ', at), piece.size());
        const std::string_view word = piece.substr(at, sp - at);
        if (!word.empty() && from <= lowerOriginal.size()) {
            // Sought near the last word only: a word that the normalisation
            // changed is passed over without a scan of the whole line.
            const size_t found = lowerOriginal.substr(from, 256 + word.size()).find(word);
            if (found != std::string_view::npos) from += found + word.size();
        }
        at = sp + 1;
    }
    return from;
}

}  // namespace quenlor::engine
