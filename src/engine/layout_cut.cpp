#include "engine/layout_cut.h"

#include <array>
#include <cstdint>

#include "engine/byte_search.h"
#include "text/cp1252.h"

namespace quenlor::engine {
namespace {

// The kind of each byte, looked up once.
enum Kind : uint8_t { kOther, kLetter, kDigit, kForeign };

const std::array<uint8_t, 256> kKinds = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (c >= '0' && c <= '9')
            t[b] = kDigit;
        else if (text::kForeignDigits.find(c) != std::string_view::npos)
            t[b] = kForeign;
        else if (text::lowerChar(c) != c || text::upperChar(c) != c || b == 0xDF || b == 0xAA ||
                 b == 0xBA || b == 0x83)
            t[b] = kLetter;
    }
    return t;
}();

uint8_t kindOf(char c) {
    return kKinds[static_cast<unsigned char>(c)];
}
bool isAlnum(char c) {
    return kindOf(c) != kOther;
}
bool isApostrophe(char c) {
    return c == '\'' || c == '\x92';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// The "." at `at` ends "www" (in any letter case).
bool afterWww(std::string_view s, size_t at) {
    return at >= 3 && lowerAscii(s[at - 1]) == 'w' && lowerAscii(s[at - 2]) == 'w' &&
           lowerAscii(s[at - 3]) == 'w';
}

// "www.", "://", "a@b" or "name.it/..." in a token stripped of the
// punctuation around it.
bool isAddress(std::string_view s) {
    if (s.find("://") != std::string_view::npos) return true;
    for (size_t k = 1; k + 1 < s.size(); ++k)
        if (s[k] == '@' && isAlnum(s[k - 1]) && isAlnum(s[k + 1])) return true;
    if (s.size() > 4 && lowerAscii(s[0]) == 'w' && lowerAscii(s[1]) == 'w' &&
        lowerAscii(s[2]) == 'w' && s[3] == '.')
        return true;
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

// A line may hold an address: it has "@", "/" or "www.".
bool mayHoldAddress(std::string_view line) {
    for (size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '@' || c == '/') return true;
        if (c == '.' && afterWww(line, at)) return true;
    }
    return false;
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

// The character at `at`: its kind (kLetter, kDigit or kOther) and its bytes
// (text::kForeignLength for one kept from a UTF-8 text).
uint8_t unitAt(std::string_view line, size_t at, size_t& length) {
    length = 1;
    const uint8_t k = kindOf(line[at]);
    if (k != kForeign) return k;
    char32_t cp = 0;
    length = text::foreignAt(line.substr(at), &cp);
    if (!length) {
        length = 1;
        return kOther;  // an undefined byte of a Windows-1252 text
    }
    return foreignLetter(cp) ? kLetter : kOther;
}

// Calls f(begin, end) for each word of the line, an elision's apostrophe
// with the word before it; `free(k)` is false for the bytes of addresses.
template <class Free, class F>
void forWordsOutside(std::string_view line, Free free, F f) {
    size_t length = 0;
    for (size_t at = 0; at < line.size();) {
        uint8_t u = unitAt(line, at, length);
        if (u == kOther || !free(at)) {
            at += length;
            continue;
        }
        const size_t begin = at;
        bool letter = false, lastLetter = false;
        while (at < line.size() && free(at) && (u = unitAt(line, at, length)) != kOther) {
            letter = letter || u == kLetter;
            lastLetter = u == kLetter;
            at += length;
        }
        size_t end = at;
        if (lastLetter && at + 1 < line.size() && isApostrophe(line[at]) && free(at + 1) &&
            unitAt(line, at + 1, length) == kLetter)
            end = ++at;
        if (letter) f(begin, end);
    }
}

template <class F>
void forWords(std::string_view line, F f) {
    if (!mayHoldAddress(line)) {
        forWordsOutside(
            line, [](size_t) { return true; }, f);
        return;
    }
    std::vector<bool> covered(line.size(), false);
    markAddresses(line, covered);
    forWordsOutside(
        line, [&](size_t k) { return !covered[k]; }, f);
}

}  // namespace

bool isWordLetter(char c) {
    const uint8_t k = kindOf(c);
    return k == kLetter || k == kForeign;
}

std::vector<LayoutPiece> cutLayout(std::string_view line) {
    std::vector<LayoutPiece> pieces;
    cutLayout(line, pieces);
    return pieces;
}

void cutLayout(std::string_view line, std::vector<LayoutPiece>& pieces) {
    pieces.clear();
    size_t copied = 0, runBegin = 0, runEnd = 0;
    bool inRun = false;
    auto closeRun = [&] {
        if (runBegin > copied) pieces.push_back({line.substr(copied, runBegin - copied), false});
        pieces.push_back({line.substr(runBegin, runEnd - runBegin), true});
        copied = runEnd;
    };
    forWords(line, [&](size_t begin, size_t end) {
        // The run goes on while the next word follows with nothing or one
        // blank between.
        if (inRun && (begin == runEnd || (begin == runEnd + 1 && line[runEnd] == ' '))) {
            runEnd = end;
            return;
        }
        if (inRun) closeRun();
        inRun = true;
        runBegin = begin;
        runEnd = end;
    });
    if (inRun) closeRun();
    if (copied < line.size()) pieces.push_back({line.substr(copied), false});
}

const std::array<std::array<uint8_t, 256>, 3> kWordSteps = [] {
    std::array<std::array<uint8_t, 256>, 3> t{};
    for (uint8_t state = 0; state < 3; ++state)
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const uint8_t k = kKinds[b];
            uint8_t e = 0;
            if (k == kForeign || c == '@' || c == '/' || c == '.')
                e = kWordStop;
            else if (k == kLetter)
                e = kInLetteredRun | (state == kInLetteredRun ? 0 : kWordBegun);
            else if (k == kDigit)
                e = state == kOutsideWords ? uint8_t{kInRun} : state;
            else
                e = kOutsideWords;
            if (text::lowerChar(c) != c) e |= kWordCapital;
            t[state][b] = e;
        }
    return t;
}();

size_t countWordsWhole(std::string_view text) {
    size_t n = 0;
    forWords(text, [&](size_t, size_t) { ++n; });
    return n;
}

size_t countWords(std::string_view text) {
    // One pass while the text holds nothing that may begin an address and
    // no character kept from UTF-8: a word is then a run of letters and
    // digits with a letter (an elision's apostrophe only ends it), counted
    // at its first letter. The state of the run and the byte give the next
    // state from one table; the rare bytes that need more are a mark of
    // their own in it.
    const char* const p = text.data();
    const size_t n = text.size();
    size_t words = 0, at = 0;
    uint8_t state = kOutsideWords;
    auto step = [&](size_t i) {
        const uint8_t e = kWordSteps[state][static_cast<unsigned char>(p[i])];
        if (e & kWordStop) {
            if (p[i] != '.' || afterWww(text, i)) return false;
            state = kOutsideWords;  // a "." is any other byte here
            return true;
        }
        words += (e & kWordBegun) != 0;
        state = e & kWordState;
        return true;
    };
#if defined(__SSE2__)
    // Sixteen bytes of letters and plain other bytes at once (most of a
    // text): a word begins at each letter after a byte that is not one.
    // Digits, the bytes from 0x80 to 0xBF (some letters, some not) and the
    // marked ones go a byte at a time.
    for (; at + 16 <= n; at += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        // Letters: a-z, A-Z, and from 0xC0 up all but "×" and "÷".
        const __m128i letters = _mm_or_si128(
            _mm_or_si128(bytesWithin(x, 'a', 'z'), bytesWithin(x, 'A', 'Z')),
            _mm_andnot_si128(_mm_or_si128(bytesEqual(x, '\xD7'), bytesEqual(x, '\xF7')),
                             bytesWithin(x, 0xC0, 0xFF)));
        const __m128i slow = _mm_or_si128(
            _mm_or_si128(bytesWithin(x, '0', '9'), bytesWithin(x, 0x80, 0xBF)),
            _mm_or_si128(bytesEqual(x, '@'), _mm_or_si128(bytesEqual(x, '/'), bytesEqual(x, '.'))));
        if (_mm_movemask_epi8(slow)) {
            for (size_t i = at; i < at + 16; ++i)
                if (!step(i)) return countWordsWhole(text);
            continue;
        }
        const auto l = static_cast<unsigned>(_mm_movemask_epi8(letters));
        const unsigned before = (l << 1) | (state == kInLetteredRun);
        // The words begun, few: one step each (without the POPCNT
        // instruction std::popcount takes more).
        for (unsigned begun = l & ~before & 0xFFFFu; begun; begun &= begun - 1) ++words;
        state = (l & 0x8000u) ? kInLetteredRun : kOutsideWords;
    }
#endif
    for (; at < n; ++at)
        if (!step(at)) return countWordsWhole(text);
    return words;
}

bool holdsLetter(std::string_view text) {
    size_t length = 0;
    for (size_t at = 0; at < text.size(); at += length)
        if (unitAt(text, at, length) == kLetter) return true;
    return false;
}

}  // namespace quenlor::engine
