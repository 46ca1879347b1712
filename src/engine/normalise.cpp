#include "engine/normalise.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/output.h"
#include "text/cp1252.h"
#include "text/replace.h"

namespace quenlor::engine {
namespace {

// Windows-1252 codes of the characters the passes name.
constexpr char kRightQuote = '\x92';   // ’
constexpr char kLeftDouble = '\x93';   // “
constexpr char kRightDouble = '\x94';  // ”
constexpr char kGuillOpen = '\xAB';    // «
constexpr char kGuillClose = '\xBB';   // »
constexpr char kEAcute = '\xE9';       // é
constexpr char kEGrave = '\xE8';       // è

}  // namespace

bool longTextWarning(std::string_view text) {
    return text.find('.') == std::string_view::npos && text.size() > kLongTextLimit;
}

std::string formatText(std::string_view text) {
    std::string s = text::replaceAll(text, "\r\n", " ");
    s = text::replaceAll(s, ".", "\r\n");
    // An English text keeps its apostrophes.
    if (s.find("'s") == std::string::npos && s.find("'ll") == std::string::npos) {
        constexpr std::pair<const char*, const char*> kAccents[] = {
            {"a'", "\xE0"}, {"e'", "\xE8"}, {"i'", "\xEC"}, {"o'", "\xF2"}, {"u'", "\xF9"}};
        for (auto [from, to] : kAccents) s = text::replaceAll(s, from, to);
    }
    return s;
}

std::string filterText(std::string_view text, bool editing) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        switch (ch) {
            case ',':
            case '-':
            case '/':
            case '_':
            case '>':
            case '<':
            case '+':
                out += ' ';
                break;
            case kRightQuote:
                out += '\'';
                break;
            case '(':
                out += "( ";
                break;
            case ')':
                out += " )";
                break;
            case '.':
            case ';':
            case ':':
                out += editing ? ' ' : ch;
                break;
            case '*':
                out += editing ? ch : ' ';
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string spacePunctuation(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) {
        switch (ch) {
            case kEAcute:
                out += kEGrave;
                break;
            case '\'':
                out += "' ";
                break;
            case kRightQuote:
                out += "' ";
                break;
            case '.':
            case ',':
            case '-':
            case ';':
            case ':':
            case '/':
            case '?':
            case '!':
            case '_':
            case '>':
            case '<':
            case '+':
            case kGuillOpen:
            case kGuillClose:
            case kLeftDouble:
            case kRightDouble:
            case '[':
            case ']':
            case '\\':
            case '"':
                out += ' ';
                out += ch;
                out += ' ';
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string collapseSpaces(std::string_view text, bool editing) {
    // Only spaces are ever removed, so the characters around a run of spaces
    // decide alone what is left of it: nothing next to "(" or ")" in an
    // editing context, one space otherwise.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] != ' ') {
            out += text[i++];
            continue;
        }
        size_t j = i;
        while (j < text.size() && text[j] == ' ') ++j;
        bool drop =
            editing && ((i > 0 && text[i - 1] == ')') || (j < text.size() && text[j] == '('));
        if (!drop) out += ' ';
        i = j;
    }
    return out;
}

std::string formString(std::string_view text, FormContext ctx) {
    std::string s = collapseSpaces(spacePunctuation(text), ctx.editing);
    size_t eq = s.find('=');
    if (eq != std::string::npos) {
        std::string joined(text::trimBlanks(std::string_view(s).substr(0, eq)));
        joined += '=';
        joined += text::trimBlanks(std::string_view(s).substr(eq + 1));
        s = std::move(joined);
    }
    text::lowerInPlace(s);
    s = std::string(text::trimBlanks(s));
    if (ctx.editing) s = formNot(s, ctx.inverted);
    return s;
}

namespace {

constexpr std::string_view kNotationCodes[] = {"sm", "sf", "av", "v", "ag", "pm", "pf",
                                               "cg", "pr", "pp", "*", "n",  "a"};

// formNot leaves the entry as it is, given the first "(", the first ")"
// after it and the first "=" (npos when missing): a notation it would rewrite
// must already be one of its codes, directly before the "=" when it closes
// the lemma.
bool notationFormed(std::string_view e, size_t open, size_t close, size_t eq, bool inverted) {
    if (open == std::string_view::npos || close == std::string_view::npos) return true;
    if (eq != std::string_view::npos && open < eq && eq < close) return true;
    const std::string_view inside = e.substr(open + 1, close - open - 1);
    if (std::find(std::begin(kNotationCodes), std::end(kNotationCodes), inside) ==
        std::end(kNotationCodes))
        return false;
    return inverted || eq == std::string_view::npos || eq < close || eq == close + 1;
}

// The test byte by byte, for any entry.
bool formedEntryBytewise(std::string_view e, bool inverted) {
    // Bytes that one of the passes changes: the punctuation that
    // spacePunctuation spaces off or replaces, and capitals.
    static const auto kChanged = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 256; ++c) t[c] = text::lowerChar(char(c)) != char(c);
        for (unsigned char c : std::string_view(".,-;:/?!_><+[]\\\"'")) t[c] = true;
        for (char c : {kEAcute, kRightQuote, kGuillOpen, kGuillClose, kLeftDouble, kRightDouble})
            t[static_cast<unsigned char>(c)] = true;
        return t;
    }();
    if (e.empty()) return true;
    if (e.front() == ' ' || e.back() == ' ') return false;
    size_t open = std::string_view::npos, close = open, eq = open;
    for (size_t i = 0; i < e.size(); ++i) {
        const char c = e[i];
        if (kChanged[static_cast<unsigned char>(c)]) return false;
        switch (c) {
            case ' ': {
                // Blanks are single, and none follows ")" or comes before "(" or "=".
                const char next = e[i + 1];  // a blank is never last
                if (next == ' ' || next == '(' || next == '=' || e[i - 1] == ')') return false;
                break;
            }
            case '=':
                if (i + 1 < e.size() && e[i + 1] == ' ') return false;
                if (eq == std::string_view::npos) eq = i;
                break;
            case '(':
                if (open == std::string_view::npos) open = i;
                break;
            case ')':
                if (open != std::string_view::npos && close == std::string_view::npos) close = i;
                break;
            default:
                break;
        }
    }
    return notationFormed(e, open, close, eq, inverted);
}

#if defined(__SSE2__)
// The same test sixteen bytes at a time, for entries of at most 64
// characters made of lower-case letters, digits, blanks, "=", "(", ")" and
// "*" (nothing else; the others go byte by byte). Bit i of a mask stands for
// character i.
bool formedEntryWide(std::string_view e, bool inverted) {
    const size_t n = e.size();
    if (n == 0 || n > 64) return formedEntryBytewise(e, inverted);
    auto same = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    auto within = [](__m128i x, unsigned char lo, unsigned char hi) {
        const __m128i t = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(lo)));
        return _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(static_cast<char>(hi - lo))), t);
    };
    uint64_t blank = 0, open = 0, close = 0, eq = 0;
    // Sixteen characters starting at `at`, whose masks go to bit `at` on.
    auto chunk = [&](const char* p, size_t at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = same(x, ' '), o = same(x, '('), c = same(x, ')'), q = same(x, '=');
        __m128i ok = _mm_or_si128(within(x, 'a', 'z'), within(x, '0', '9'));
        ok = _mm_or_si128(ok, _mm_andnot_si128(same(x, kEAcute), within(x, 0xDF, 0xFF)));
        ok = _mm_or_si128(ok, _mm_or_si128(_mm_or_si128(b, o), _mm_or_si128(c, q)));
        ok = _mm_or_si128(ok, same(x, '*'));
        if (_mm_movemask_epi8(ok) != 0xFFFF) return false;
        blank |= uint64_t(unsigned(_mm_movemask_epi8(b))) << at;
        open |= uint64_t(unsigned(_mm_movemask_epi8(o))) << at;
        close |= uint64_t(unsigned(_mm_movemask_epi8(c))) << at;
        eq |= uint64_t(unsigned(_mm_movemask_epi8(q))) << at;
        return true;
    };
    if (n < 16) {
        // A short entry is padded with a letter, which changes no mask.
        alignas(16) char buf[16];
        for (size_t i = 0; i < 16; ++i) buf[i] = i < n ? e[i] : 'a';
        if (!chunk(buf, 0)) return formedEntryBytewise(e, inverted);
    } else {
        // Whole chunks, and the last sixteen characters (overlapping the
        // chunk before: their bits are the same).
        for (size_t at = 0; at + 16 <= n; at += 16)
            if (!chunk(e.data() + at, at)) return formedEntryBytewise(e, inverted);
        if (n % 16 && !chunk(e.data() + n - 16, n - 16)) return formedEntryBytewise(e, inverted);
    }
    if ((blank & 1) || (blank >> (n - 1) & 1)) return false;
    if ((blank & ((blank | open | eq) >> 1)) | ((close | eq) & (blank >> 1))) return false;
    constexpr size_t none = std::string_view::npos;
    if (!open) return true;
    const unsigned first = static_cast<unsigned>(std::countr_zero(open));
    const uint64_t after = close & ((~uint64_t(0) << first) << 1);
    return notationFormed(e, first, after ? std::countr_zero(after) : none,
                          eq ? std::countr_zero(eq) : none, inverted);
}
#endif

}  // namespace

bool formedEntry(std::string_view e, bool inverted) {
#if defined(__SSE2__)
    return formedEntryWide(e, inverted);
#else
    return formedEntryBytewise(e, inverted);
#endif
}

}  // namespace quenlor::engine
