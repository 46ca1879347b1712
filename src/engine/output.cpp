#include "engine/output.h"

#include <vector>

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
    const bool keyHasNotation = Random::hasParenthesis(parolaRic);
    const size_t rounds = vocTesto.size();
    for (size_t r = 0; r < rounds; ++r) {
        size_t open = vocTesto.find('(');
        if (open == std::string::npos || vocTesto.find(')') == std::string::npos) break;
        notaVoc = vocTesto.substr(open);
        if (keyHasNotation) break;  // nothing changes in the later rounds
        // A ")" that stands only before the "(" closes nothing: stop there.
        size_t close = vocTesto.find(')', open);
        if (close == std::string::npos) break;
        vocTesto.erase(open, close - open + 1);
    }
}

std::string elabFinale(std::string_view line, std::string_view fraseOrig, bool sentenceStart) {
    const std::string lowerOrig = text::toLower(fraseOrig);
    // Words without their spaces; the line begins with a space, so the first
    // slot is empty and the first word is the second. What follows the last
    // space (normally nothing) is the last word.
    std::vector<std::string> words;
    size_t pos = 0;
    for (size_t sp; (sp = line.find(' ', pos)) != std::string_view::npos; pos = sp + 1)
        words.emplace_back(line.substr(pos, sp - pos));
    words.emplace_back(line.substr(pos));
    for (auto& w : words) {
        // An untranslated word gets back the letter case it had in the input.
        if (w.empty()) continue;
        size_t at = lowerOrig.find(w);
        if (at != std::string::npos) w.assign(fraseOrig, at, w.size());
    }

    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string& w = words[i];
        if (w.empty() || isPunctuationWord(w)) {
            out += w;
            continue;
        }
        if ((i == 1 && sentenceStart) || text::toLower(w).find("(n)") != std::string::npos ||
            (i > 0 && endsSentence(words[i - 1])))
            w = text::properCase(w, false);
        else if (lowersAtEnd(static_cast<unsigned char>(w.back())))
            text::lowerInPlace(w);
        if (!out.empty()) out += ' ';
        out += w;
    }
    return std::string(text::trimBlanks(out));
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
