#include "engine/normalise.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/byte_search.h"
#include "engine/output.h"
#include "text/cp1252.h"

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
    // The passes in one: CR LF becomes a space, "." a CR LF, and a vowel
    // with an apostrophe its accented letter. None of them makes or breaks
    // what another looks for, so one pass left to right gives what the
    // passes one after the other give. An English text keeps its
    // apostrophes. Between the bytes that matter the text is copied whole.
    const bool english =
        text.find("'s") != std::string_view::npos || text.find("'ll") != std::string_view::npos;
    static const auto kMatters = [] {
        std::array<bool, 256> t{};
        t['\r'] = t['.'] = t['\''] = true;
        return t;
    }();
    std::string out(text.size() * 2, '\0');
    char* o = out.data();
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        size_t j = i;
#if defined(__SSE2__)
        // Sixteen bytes at a time up to the next one that matters.
        const __m128i cr = _mm_set1_epi8('\r'), dot = _mm_set1_epi8('.'), apo = _mm_set1_epi8('\'');
        for (; j + 16 <= n; j += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + j));
            const auto m = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, dot)),
                             _mm_cmpeq_epi8(x, apo))));
            if (m) {
                j += static_cast<size_t>(std::countr_zero(m));
                break;
            }
        }
#endif
        while (j < n && !kMatters[static_cast<unsigned char>(text[j])]) ++j;
        std::memcpy(o, text.data() + i, j - i);
        o += j - i;
        if ((i = j) == n) break;
        const char c = text[i];
        if (c == '\r') {
            const bool pair = i + 1 < n && text[i + 1] == '\n';
            *o++ = pair ? ' ' : '\r';
            i += pair;
        } else if (c == '.') {
            *o++ = '\r';
            *o++ = '\n';
        } else {
            // An apostrophe: the vowel before it (copied as it was) takes its accent.
            constexpr std::string_view kVowels = "aeiou", kAccented = "\xE0\xE8\xEC\xF2\xF9";
            const size_t v = i > 0 && !english ? kVowels.find(text[i - 1]) : std::string_view::npos;
            if (v != std::string_view::npos)
                o[-1] = kAccented[v];
            else
                *o++ = '\'';
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

namespace {

// What the filter puts for each byte: up to two bytes (`size` of them).
struct Replacement {
    char bytes[2];
    uint8_t size;
};
using FilterTable = std::array<Replacement, 256>;

FilterTable filterTable(bool editing) {
    FilterTable t{};
    for (int c = 0; c < 256; ++c) t[c] = {{static_cast<char>(c), 0}, 1};
    auto put = [&](char c, const char* to) {
        Replacement& r = t[static_cast<unsigned char>(c)];
        r.size = static_cast<uint8_t>(std::strlen(to));
        std::memcpy(r.bytes, to, r.size);
    };
    for (char c : {',', '-', '/', '_', '>', '<', '+'}) put(c, " ");
    put(kRightQuote, "'");
    put('(', "( ");
    put(')', " )");
    for (char c : {'.', ';', ':'}) {
        const char same[2] = {c, '\0'};
        put(c, editing ? " " : same);
    }
    put('*', editing ? "*" : " ");
    return t;
}

}  // namespace

std::string filterText(std::string_view text, bool editing) {
    static const FilterTable kTables[2] = {filterTable(false), filterTable(true)};
    const FilterTable& t = kTables[editing];
    std::string out;
    out.resize(text.size() * 2);
    char* o = out.data();
    auto put = [&](char ch) {
        const Replacement& r = t[static_cast<unsigned char>(ch)];
        o[0] = r.bytes[0];
        o[1] = r.bytes[1];
        o += r.size;
    };
    const char* p = text.data();
    const size_t n = text.size();
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes that hold none of the bytes the filter may change are
    // copied at once: most of a text. Those bytes are "(" to "/", ":" to
    // ">", "_" and "’" (a few of them kept, which the table tells).
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i may =
            _mm_or_si128(_mm_or_si128(bytesWithin(x, '(', '/'), bytesWithin(x, ':', '>')),
                         _mm_or_si128(bytesEqual(x, '_'), bytesEqual(x, kRightQuote)));
        if (_mm_movemask_epi8(may)) {
            for (size_t k = i; k < i + 16; ++k) put(p[k]);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), x);
        o += 16;
    }
#endif
    for (; i < n; ++i) put(p[i]);
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

namespace {

// How spacePunctuation treats a byte.
enum class Spacing : uint8_t { Keep, Apart, Apostrophe, Grave };

const std::array<Spacing, 256> kSpacing = [] {
    std::array<Spacing, 256> t{};
    for (unsigned char c : std::string_view(".,-;:/?!_><+[]\\\"")) t[c] = Spacing::Apart;
    for (char c : {kGuillOpen, kGuillClose, kLeftDouble, kRightDouble})
        t[static_cast<unsigned char>(c)] = Spacing::Apart;
    t['\''] = t[static_cast<unsigned char>(kRightQuote)] = Spacing::Apostrophe;
    t[static_cast<unsigned char>(kEAcute)] = Spacing::Grave;
    return t;
}();

// Writes bytes with the space rule of collapseSpaces: a run of spaces
// becomes one space, or none next to "(" (before it) or ")" (after it) when
// `editing`. Only spaces are ever dropped, so the bytes around a run decide
// alone what is left of it. The room written to is the caller's.
class SpaceCollapser {
public:
    SpaceCollapser(char* out, bool editing) : out_(out), editing_(editing) {}
    void put(char c) {
        if (c == ' ') {
            pending_ = true;
            return;
        }
        if (pending_ && !(editing_ && (last_ == ')' || c == '('))) *out_++ = ' ';
        pending_ = false;
        *out_++ = c;
        last_ = c;
    }
    // Sixteen bytes with no blank before them, none last and no two together,
    // none of which is "(" or ")" in an editing context: they go as they are.
    bool idle() const { return !pending_; }
    void putPlain(const char* p) {
        std::memcpy(out_, p, 16);
        out_ += 16;
        last_ = p[15];
    }
    // The end of what was written.
    char* finish() {
        if (pending_ && !(editing_ && last_ == ')')) *out_++ = ' ';
        pending_ = false;
        return out_;
    }

private:
    char* out_;
    bool editing_;
    bool pending_ = false;
    char last_ = '\0';  // the last byte put that is not a space
};

// spacePunctuation's bytes for `ch`, handed to `put`.
template <class Put>
void spaced(char ch, Put&& put) {
    switch (kSpacing[static_cast<unsigned char>(ch)]) {
        case Spacing::Keep:
            put(ch);
            break;
        case Spacing::Apart:
            put(' ');
            put(ch);
            put(' ');
            break;
        case Spacing::Apostrophe:
            put('\'');
            put(' ');
            break;
        case Spacing::Grave:
            put(kEGrave);
            break;
    }
}

}  // namespace

std::string spacePunctuation(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) spaced(ch, [&](char c) { out += c; });
    return out;
}

std::string collapseSpaces(std::string_view text, bool editing) {
    std::string out(text.size() + 1, '\0');
    SpaceCollapser collapse(out.data(), editing);
    for (char c : text) collapse.put(c);
    out.resize(static_cast<size_t>(collapse.finish() - out.data()));
    return out;
}

std::string formString(std::string_view text, FormContext ctx) {
    // The spacing and the space passes at once (a byte spaced off takes
    // three places at most).
    std::string s(text.size() * 3 + 1, '\0');
    SpaceCollapser collapse(s.data(), ctx.editing);
    auto put = [&](char c) { collapse.put(c); };
    const char* p = text.data();
    const size_t n = text.size();
    size_t i = 0;
#if defined(__SSE2__)
    // Outside editing, sixteen bytes of letters, digits and single blanks
    // (most of a text) need neither pass but the lowering, done after: they
    // are copied at once. The bytes spacing may change are "!" to "/", ":"
    // to "?", "[" to "_" and six bytes above 0x7F; those sixteen go a byte
    // at a time, as do those with a blank last or two together.
    if (!ctx.editing)
        for (; i + 16 <= n; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            __m128i changed =
                _mm_or_si128(_mm_or_si128(bytesWithin(x, '!', '/'), bytesWithin(x, ':', '?')),
                             bytesWithin(x, '[', '_'));
            for (char c :
                 {kRightQuote, kLeftDouble, kRightDouble, kGuillOpen, kGuillClose, kEAcute})
                changed = _mm_or_si128(changed, bytesEqual(x, c));
            const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(bytesEqual(x, ' ')));
            if (!_mm_movemask_epi8(changed) && !(blanks & (blanks >> 1)) && !(blanks & 0x8000u) &&
                collapse.idle()) {
                collapse.putPlain(p + i);
                continue;
            }
            for (size_t k = i; k < i + 16; ++k) spaced(p[k], put);
        }
#endif
    for (; i < n; ++i) spaced(p[i], put);
    s.resize(static_cast<size_t>(collapse.finish() - s.data()));
    // No blanks at the ends, nor around the first "=": spaces come single
    // here, so there is at most one in each place.
    const size_t eq = s.find('=');
    if (eq != std::string::npos) {
        if (eq + 1 < s.size() && s[eq + 1] == ' ') s.erase(eq + 1, 1);
        if (eq > 0 && s[eq - 1] == ' ') s.erase(eq - 1, 1);
    }
    text::lowerInPlace(s);
    if (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty() && s.front() == ' ') s.erase(0, 1);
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
    // Every code has one or two characters: longer ones are no code.
    if (inside.size() > 2 || std::find(std::begin(kNotationCodes), std::end(kNotationCodes),
                                       inside) == std::end(kNotationCodes))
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
// The rules on the masks of an entry of at most 64 characters, all of them
// allowed ones: bit i stands for character i.
bool formedMasks(std::string_view e, bool inverted, uint64_t blank, uint64_t open, uint64_t close,
                 uint64_t eq) {
    const size_t n = e.size();
    if ((blank & 1) || (blank >> (n - 1) & 1)) return false;
    if ((blank & ((blank | open | eq) >> 1)) | ((close | eq) & (blank >> 1))) return false;
    constexpr size_t none = std::string_view::npos;
    if (!open) return true;
    const unsigned first = static_cast<unsigned>(std::countr_zero(open));
    const uint64_t after = close & ((~uint64_t(0) << first) << 1);
    return notationFormed(e, first, after ? std::countr_zero(after) : none,
                          eq ? std::countr_zero(eq) : none, inverted);
}

// The classes of sixteen characters at once: the mask of the blanks, "(",
// ")" and "=", and of the characters that none of the rules above allows.
struct ChunkMasks {
    unsigned bad, blank, open, close, eq;
};
inline ChunkMasks chunkMasks(const char* p) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = bytesEqual(x, ' '), o = bytesEqual(x, '('), c = bytesEqual(x, ')'),
                  q = bytesEqual(x, '=');
    __m128i ok = _mm_or_si128(bytesWithin(x, 'a', 'z'), bytesWithin(x, '0', '9'));
    ok = _mm_or_si128(ok, _mm_andnot_si128(bytesEqual(x, kEAcute), bytesWithin(x, 0xDF, 0xFF)));
    ok = _mm_or_si128(ok, _mm_or_si128(_mm_or_si128(b, o), _mm_or_si128(c, q)));
    ok = _mm_or_si128(ok, bytesEqual(x, '*'));
    return {~unsigned(_mm_movemask_epi8(ok)) & 0xFFFFu, unsigned(_mm_movemask_epi8(b)),
            unsigned(_mm_movemask_epi8(o)), unsigned(_mm_movemask_epi8(c)),
            unsigned(_mm_movemask_epi8(q))};
}

// The same test sixteen bytes at a time, for entries of at most 64
// characters made of lower-case letters, digits, blanks, "=", "(", ")" and
// "*" (nothing else; the others go byte by byte). Bit i of a mask stands for
// character i.
bool formedEntryWide(std::string_view e, bool inverted, size_t readable) {
    const size_t n = e.size();
    if (n == 0 || n > 64) return formedEntryBytewise(e, inverted);
    uint64_t blank = 0, open = 0, close = 0, eq = 0;
    if (readable >= ((n + 15) & ~size_t(15))) {
        // In an arena: whole chunks from the entry's start, the bytes past
        // it read but masked off, and one test of the characters at the
        // end rather than one a chunk (fewer branches that lengths decide).
        uint64_t bad = 0;
        for (size_t at = 0; at < n; at += 16) {
            const ChunkMasks m = chunkMasks(e.data() + at);
            bad |= uint64_t(m.bad) << at;
            blank |= uint64_t(m.blank) << at;
            open |= uint64_t(m.open) << at;
            close |= uint64_t(m.close) << at;
            eq |= uint64_t(m.eq) << at;
        }
        const uint64_t own = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
        if (bad & own) return formedEntryBytewise(e, inverted);
        blank &= own;
        open &= own;
        close &= own;
        eq &= own;
        return formedMasks(e, inverted, blank, open, close, eq);
    }
    // Sixteen characters starting at `at`, whose masks go to bit `at` on.
    auto chunk = [&](const char* p, size_t at) {
        const ChunkMasks m = chunkMasks(p);
        if (m.bad) return false;
        blank |= uint64_t(m.blank) << at;
        open |= uint64_t(m.open) << at;
        close |= uint64_t(m.close) << at;
        eq |= uint64_t(m.eq) << at;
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
    return formedMasks(e, inverted, blank, open, close, eq);
}
#endif

}  // namespace

bool formedEntry(std::string_view e, bool inverted) {
    return formedEntry(e, inverted, e.size());
}

bool formedEntry(std::string_view e, bool inverted, size_t readable) {
#if defined(__SSE2__)
    return formedEntryWide(e, inverted, readable);
#else
    (void)readable;
    return formedEntryBytewise(e, inverted);
#endif
}

}  // namespace quenlor::engine
