#include "engine/output.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/byte_search.h"
#include "engine/line_pieces.h"
#include "engine/search.h"
#include "text/cp1252.h"

namespace quenlor::engine {
namespace {

// Upper-case letters that a word may end in and still be lowered:
// À Á È É Ì Í Ò Ó Ù Ú, or any code below 91.
bool lowersAtEnd(unsigned char last) {
    static constexpr std::string_view kAccented = "\xC0\xC1\xC8\xC9\xCC\xCD\xD2\xD3\xD9\xDA";
    return last < 91 || kAccented.find(static_cast<char>(last)) != std::string_view::npos;
}

}  // namespace

void formOut(std::string& vocTesto, std::string& notaVoc, std::string_view parolaRic) {
    notaVoc.clear();
    // Most lemmas hold no notation.
    if (std::find(vocTesto.begin(), vocTesto.end(), '(') == vocTesto.end()) return;
    const bool keyHasNotation = Random::hasParenthesis(parolaRic);
    const size_t rounds = vocTesto.size();
    for (size_t r = 0; r < rounds; ++r) {
        size_t open = vocTesto.find('(');
        if (open == std::string::npos || vocTesto.find(')') == std::string::npos) break;
        notaVoc.assign(vocTesto, open);  // no copy of its own in between
        if (keyHasNotation) break;       // nothing changes in the later rounds
        // A ")" that stands only before the "(" closes nothing: stop there.
        size_t close = vocTesto.find(')', open);
        if (close == std::string::npos) break;
        vocTesto.erase(open, close - open + 1);
    }
}

bool hasProperNoun(std::string_view a, std::string_view b) {
    // Only "N" lowers to "n" ((c | 0x20) == 'n' holds for those two alone),
    // and nothing else to "(" or ")". The texts are short: plain loops.
    auto within = [](std::string_view s) {
        for (size_t i = 0; i + 2 < s.size(); ++i)
            if (s[i] == '(' && (s[i + 1] | 0x20) == 'n' && s[i + 2] == ')') return true;
        return false;
    };
    if (within(a) || within(b)) return true;
    // A mark across the join.
    auto at = [&](size_t i) { return i < a.size() ? a[i] : b[i - a.size()]; };
    for (size_t i = a.size() >= 2 ? a.size() - 2 : 0; i < a.size(); ++i)
        if (i + 2 < a.size() + b.size() && at(i) == '(' && (at(i + 1) | 0x20) == 'n' &&
            at(i + 2) == ')')
            return true;
    return false;
}

namespace {

// The letter case of single bytes, as tables, and what a word's bytes tell
// elabFinale: kCapital when lowering changes the byte, kParen for "(".
enum : uint8_t { kCapital = 1, kParen = 2 };
struct CaseTables {
    char lower[256], upper[256];
    uint8_t bits[256];
    CaseTables() {
        for (int c = 0; c < 256; ++c) {
            lower[c] = text::lowerChar(static_cast<char>(c));
            upper[c] = text::upperChar(static_cast<char>(c));
            bits[c] = (lower[c] != static_cast<char>(c) ? kCapital : 0) | (c == '(' ? kParen : 0);
        }
    }
};
const CaseTables kCase;

char lowered(char c) {
    return kCase.lower[static_cast<unsigned char>(c)];
}

bool endsSentenceWord(std::string_view w) {
    return w == "." || w == "!" || w == "?";
}

}  // namespace

std::string elabFinale(std::string_view line, std::string_view fraseOrig, bool sentenceStart) {
    // Working storage kept from line to line; the lowered input is made
    // when a word first needs it.
    thread_local std::string lowerOrig, shaped;
    bool lowerMade = false;
    // The words with single blanks between them are no longer than the line.
    shaped.resize(line.size());
    char* const begin = shaped.data();
    char* out = begin;
    // Words without their spaces; the line begins with a space, so the first
    // slot is empty and the first word is the second. What follows the last
    // space (normally nothing) is the last word. Each word is shaped as it
    // comes: whether it ends a sentence decides the case of the next. The
    // scan for its end also tells whether it holds a capital or a "(".
    bool lastEnds = false;
    size_t i = 0, pos = 0;
    for (bool more = true; more; ++i) {
        size_t sp = pos;
        uint8_t seen = 0;
        for (; sp < line.size() && line[sp] != ' '; ++sp)  // words are short
            seen |= kCase.bits[static_cast<unsigned char>(line[sp])];
        more = sp < line.size();
        std::string_view w = line.substr(pos, sp - pos);
        pos = sp + 1;
        // An untranslated word gets back the letter case it had in the input
        // (a word that lowering changes is not in the lowered input).
        if (!w.empty() && !(seen & kCapital)) {
            if (!lowerMade) {
                lowerOrig.assign(fraseOrig);
                text::lowerInPlace(lowerOrig);
                lowerMade = true;
            }
            const size_t at = findBytes(lowerOrig, w);
            // It differs in letter case alone: its "(" stand where they were.
            if (at != std::string::npos) w = fraseOrig.substr(at, w.size());
        }
        if (w.empty()) {
            lastEnds = false;
            continue;
        }
        if (w.size() == 1 && isPunctuationWord(w)) {
            *out++ = w[0];
            lastEnds = endsSentenceWord(w);
            continue;
        }
        const bool proper = (i == 1 && sentenceStart) || ((seen & kParen) && hasProperNoun(w)) ||
                            (i > 0 && lastEnds);
        const bool lower = !proper && lowersAtEnd(static_cast<unsigned char>(w.back()));
        if (out != begin) *out++ = ' ';
        char* const start = out;
        if (proper) {
            // As text::properCase(w, false): the first letter raised, the rest lowered.
            *out++ = kCase.upper[static_cast<unsigned char>(w[0])];
            for (size_t k = 1; k < w.size(); ++k) *out++ = lowered(w[k]);
        } else if (lower) {
            for (char c : w) *out++ = lowered(c);
        } else {
            std::memcpy(out, w.data(), w.size());
            out += w.size();
        }
        lastEnds = endsSentenceWord(std::string_view(start, static_cast<size_t>(out - start)));
    }
    return std::string(text::trimBlanks(std::string_view(begin, static_cast<size_t>(out - begin))));
}

std::string formNot(std::string_view entry, bool inverted) {
    const size_t open = entry.find('(');
    if (open == std::string_view::npos) return std::string(entry);
    const size_t close = entry.find(')', open + 1);
    if (close == std::string_view::npos) return std::string(entry);
    const size_t eq = entry.find('=');
    if (eq != std::string_view::npos && open < eq && eq < close) return std::string(entry);

    static constexpr const char* kCodes[] = {"sm", "sf", "av", "v", "ag", "pm", "pf",
                                             "cg", "pr", "pp", "*", "n",  "a"};
    const std::string inside = text::toLower(entry.substr(open + 1, close - open - 1));
    std::string notation;
    for (const char* code : kCodes)
        if (inside.find(code) != std::string::npos) {
            notation = std::string("(") + code + ")";
            break;
        }

    std::string out(entry.substr(0, open));
    out += notation;
    if (!inverted && eq != std::string_view::npos && close < eq) {
        // The notation closes the lemma side.
        out += '=';
        out += entry.substr(eq + 1);
    } else {
        out += entry.substr(close + 1);
    }
    return out;
}

}  // namespace quenlor::engine
