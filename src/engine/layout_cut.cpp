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
    for (size_t at = 0; at < line.size();) {
        if (!isAlnum(line[at]) || !free(at)) {
            ++at;
            continue;
        }
        size_t end = at;
        bool letter = false;
        while (end < line.size() && isAlnum(line[end]) && free(end))
            letter |= !isDigit(line[end++]);
        if (end + 1 < line.size() && isApostrophe(line[end]) && isWordLetter(line[end - 1]) &&
            isWordLetter(line[end + 1]) && free(end + 1))
            ++end;
        if (letter) words.push_back({at, end});
        at = end;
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

}  // namespace quenlor::engine
