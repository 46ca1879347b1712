#include "engine/layout_cut.h"

#include <cstring>

#include "text/cp1252.h"

namespace quenlor::engine {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isDigit(c) || isWordLetter(c);
}
bool isApostrophe(char c) {
    return c == '\'' || c == '\x92';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// "www.", "://", "a@b" or "name.it/..." in a token stripped of the
// punctuation around it.
bool isAddress(std::string_view s) {
    if (s.find("://") != std::string_view::npos) return true;
    for (size_t k = 1; k + 1 < s.size(); ++k)
        if (s[k] == '@' && isAlnum(s[k - 1]) && isAlnum(s[k + 1])) return true;
    if (s.size() > 4 && text::toLower(s.substr(0, 4)) == "www.") return true;
    const size_t slash = s.find('/');
    if (slash == std::string_view::npos) return false;
    bool dotted = false;
    for (size_t k = 0; k < slash; ++k) {
        const char c = s[k];
        if (c == '.') {
            if (k == 0 || k + 1 >= slash || !isAlnum(s[k - 1]) || !isAlnum(s[k + 1])) return false;
            dotted = true;
        } else if (!isAlnum(c) && c != '-') {
            return false;
        }
    }
    return dotted;
}

// Marks in `covered` the bytes of the line's addresses.
void markAddresses(std::string_view line, std::vector<bool>& covered) {
    static constexpr std::string_view kOpening = "([{<\"'\xAB\x93\x91";
    static constexpr std::string_view kClosing = ".,;:!?)]}>\"'\xBB\x94\x92";
    for (size_t at = 0; at < line.size();) {
        if (isBlank(line[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < line.size() && !isBlank(line[end])) ++end;
        size_t b = at, e = end;
        while (b < e && kOpening.find(line[b]) != std::string_view::npos) ++b;
        while (e > b && kClosing.find(line[e - 1]) != std::string_view::npos) --e;
        if (e > b && isAddress(line.substr(b, e - b)))
            for (size_t k = b; k < e; ++k) covered[k] = true;
        at = end;
    }
}

// A character kept from a UTF-8 text is a letter unless it stands in the
// blocks of punctuation, symbols, arrows, shapes, emoji and private use.
bool foreignLetter(char32_t cp) {
    return !((cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) ||
             (cp >= 0xE000 && cp <= 0xF8FF) || (cp >= 0xFE10 && cp <= 0xFE6F) ||
             (cp >= 0xFF00 && cp <= 0xFF0F) || (cp >= 0x1F000 && cp <= 0x1FAFF) || cp < 0xA0);
}

enum class Unit { Letter, Digit, Other };

// The character at `at`: its kind and its bytes (text::kForeignLength for
// one kept from a UTF-8 text).
Unit unitAt(std::string_view line, size_t at, size_t& length) {
    length = 1;
    const char c = line[at];
    if (isDigit(c)) return Unit::Digit;
    if (text::kForeignDigits.find(c) != std::string_view::npos) {
        char32_t cp = 0;
        length = text::foreignAt(line.substr(at), &cp);
        if (!length) {
            length = 1;
            return Unit::Other;  // an undefined byte of a Windows-1252 text
        }
        return foreignLetter(cp) ? Unit::Letter : Unit::Other;
    }
    return isWordLetter(c) ? Unit::Letter : Unit::Other;
}

// The words of a line as [begin, end) ranges, an elision's apostrophe with
// the word before it.
struct WordSpan {
    size_t begin, end;
};

std::vector<WordSpan> wordSpans(std::string_view line) {
    std::vector<bool> covered;
    // Addresses hold "@", "/" or "." next to letters; most lines have none.
    if (line.find_first_of("@/.") != std::string_view::npos) {
        covered.assign(line.size(), false);
        markAddresses(line, covered);
    }
    auto free = [&](size_t k) { return covered.empty() || !covered[k]; };
    std::vector<WordSpan> words;
    size_t length = 0;
    for (size_t at = 0; at < line.size();) {
        Unit u = unitAt(line, at, length);
        if (u == Unit::Other || !free(at)) {
            at += length;
            continue;
        }
        const size_t begin = at;
        bool letter = false, lastLetter = false;
        while (at < line.size() && free(at) && (u = unitAt(line, at, length)) != Unit::Other) {
            letter = letter || u == Unit::Letter;
            lastLetter = u == Unit::Letter;
            at += length;
        }
        size_t end = at;
        if (lastLetter && at + 1 < line.size() && isApostrophe(line[at]) && free(at + 1) &&
            unitAt(line, at + 1, length) == Unit::Letter)
            end = ++at;
        if (letter) words.push_back({begin, end});
    }
    return words;
}

}  // namespace

bool isWordLetter(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (text::lowerChar(c) != c || text::upperChar(c) != c) return true;
    switch (b) {
        case 0xDF:  // sharp s
        case 0xAA:  // feminine ordinal
        case 0xBA:  // masculine ordinal
        case 0x83:  // f with hook
        case 0x81:
        case 0x8D:
        case 0x8F:
        case 0x90:
        case 0x9D:
            return true;
        default:
            return false;
    }
}

std::vector<LayoutPiece> cutLayout(std::string_view line) {
    std::vector<LayoutPiece> pieces;
    const std::vector<WordSpan> words = wordSpans(line);
    size_t copied = 0;
    for (size_t i = 0; i < words.size();) {
        const size_t begin = words[i].begin;
        size_t end = words[i].end;
        // The run goes on while the next word follows with nothing or one
        // blank between.
        while (++i < words.size() &&
               (words[i].begin == end || (words[i].begin == end + 1 && line[end] == ' ')))
            end = words[i].end;
        if (begin > copied) pieces.push_back({line.substr(copied, begin - copied), false});
        pieces.push_back({line.substr(begin, end - begin), true});
        copied = end;
    }
    if (copied < line.size()) pieces.push_back({line.substr(copied), false});
    return pieces;
}

size_t countWords(std::string_view text) {
    return wordSpans(text).size();
}

bool holdsLetter(std::string_view text) {
    size_t length = 0;
    for (size_t at = 0; at < text.size(); at += length)
        if (unitAt(text, at, length) == Unit::Letter) return true;
    return false;
}

}  // namespace quenlor::engine
