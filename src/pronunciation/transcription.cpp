#include "pronunciation/transcription.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "text/cp1252.h"
#include "text/lines.h"
#include "text/replace.h"

namespace quenlor::pronunciation {
namespace {

bool hasCase(char c) {
    return text::upperChar(c) != c;
}

// Replaces, in the literal order of the fragment rule, the first occurrence
// of `key` until there is none. When the key holds a letter with case, only
// text that no replacement wrote can supply that letter, so every
// replacement uses up original text and the loop ends. Such a key can still
// span the uncased edge of a replacement and the text beside it.
//
// The text is kept as two parts around a gap that sits where the last
// replacement began: `left` before it, the rest after it, stored reversed in
// `rev` so that a replacement is put in front of the rest cheaply. No
// occurrence starts earlier than key length - 1 characters before the gap;
// so each round looks across the gap, then at the rest, and every character
// is passed over a bounded number of times.
std::string applyRepeated(const std::string& text, std::string_view key, const std::string& repl) {
    const size_t k = key.size();
    const std::string revKey(key.rbegin(), key.rend());
    const std::string revRepl(repl.rbegin(), repl.rend());
    std::string left;
    left.reserve(text.size());
    std::string rev(text.rbegin(), text.rend());
    std::string window;
    for (;;) {
        if (k > 1 && !left.empty() && !rev.empty()) {
            const size_t lo = left.size() >= k - 1 ? left.size() - (k - 1) : 0;
            window.assign(left, lo, std::string::npos);
            window.append(rev.rbegin(),
                          rev.rbegin() + static_cast<long>(std::min(k - 1, rev.size())));
            const size_t f = window.find(key);
            if (f != std::string::npos && lo + f < left.size()) {
                const size_t start = lo + f;
                rev.resize(rev.size() - (start + k - left.size()));
                left.resize(start);
                rev += revRepl;
                continue;
            }
        }
        const size_t rf = rev.rfind(revKey);
        if (rf == std::string::npos) break;
        const size_t f = rev.size() - rf - k;  // where it starts in the rest
        left.append(rev.rbegin(), rev.rbegin() + static_cast<long>(f));
        rev.resize(rf);
        rev += revRepl;
    }
    left.append(rev.rbegin(), rev.rend());
    return left;
}

}  // namespace

std::string transcribe(std::string text, const std::vector<std::string>& fragmentLines,
                       bool inverted) {
    text::lowerInPlace(text);
    std::string line;
    for (const std::string& raw : fragmentLines) {
        line = text::toLower(raw);
        const size_t p = line.find('=');
        if (p == std::string::npos) continue;
        const std::string_view left = std::string_view(line).substr(0, p);
        const std::string_view right = std::string_view(line).substr(p + 1);
        const std::string_view key = inverted ? left : right;
        if (key.empty()) continue;
        const std::string repl = text::toUpper(inverted ? right : left);
        if (text.find(key) == std::string::npos) continue;
        text = std::any_of(key.begin(), key.end(), hasCase) ? applyRepeated(text, key, repl)
                                                            : text::replaceAll(text, key, repl);
    }
    return text::toLower(text::trimRightBlanks(text));
}

char storedLetter(char typed) {
    switch (typed) {
        case '^':
            return '\xEF';  // ï
        case '\xE7':
            return '\xF6';  // ç -> ö
        case '\xB0':
            return '\xE4';  // ° -> ä
        case '\xA7':
            return '\xFC';  // § -> ü
        case '[':
            return '\xEA';  // ê
        case '@':
            return '\xF4';  // ô
        case '#':
            return '\xE6';  // æ
        default:
            return typed;
    }
}

std::string formatFragment(std::string_view typed) {
    std::string s(typed);
    for (char& ch : s) ch = storedLetter(ch);
    text::lowerInPlace(s);
    return std::string(text::trimLeftBlanks(s));
}

}  // namespace quenlor::pronunciation
