#include "text/cp1252.h"

#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenlor::text {
namespace {

constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

struct Tables {
    std::array<uint8_t, 256> lower{}, upper{}, rank{};
    Tables() {
        for (int c = 0; c < 256; ++c) lower[c] = upper[c] = static_cast<uint8_t>(c);
        auto pair = [this](int up, int low) {
            lower[up] = static_cast<uint8_t>(low);
            upper[low] = static_cast<uint8_t>(up);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);  // U+00D7 is the multiplication sign
        pair(0x8A, 0x9A);                    // S caron
        pair(0x8C, 0x9C);                    // OE
        pair(0x8E, 0x9E);                    // Z caron
        pair(0x9F, 0xFF);                    // Y diaeresis
        // Rank by code value: sort the 256 bytes by their Unicode values.
        std::array<int, 256> order{};
        for (int c = 0; c < 256; ++c) order[c] = c;
        for (int i = 1; i < 256; ++i)  // insertion sort, runs once
            for (int j = i; j > 0 && toUnicode(order[j - 1]) > toUnicode(order[j]); --j)
                std::swap(order[j - 1], order[j]);
        for (int r = 0; r < 256; ++r) rank[order[r]] = static_cast<uint8_t>(r);
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

}  // namespace

char32_t toUnicode(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80];
    return c;
}

char fromUnicode(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

namespace {

int foreignDigit(unsigned char b) {
    switch (b) {
        case 0x81:
            return 0;
        case 0x8D:
            return 1;
        case 0x8F:
            return 2;
        case 0x90:
            return 3;
        case 0x9D:
            return 4;
        default:
            return -1;
    }
}

// Bytes of a code value in UTF-8.
size_t utf8Bytes(char32_t cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

}  // namespace

void appendForeign(std::string& out, char32_t cp) {
    char digits[kForeignLength];
    for (size_t k = kForeignLength; k-- > 0; cp /= 5) digits[k] = kForeignDigits[cp % 5];
    out.append(digits, kForeignLength);
}

size_t foreignAt(std::string_view s, char32_t* cp) {
    if (s.size() < kForeignLength) return 0;
    char32_t v = 0;
    for (size_t k = 0; k < kForeignLength; ++k) {
        const int d = foreignDigit(static_cast<unsigned char>(s[k]));
        if (d < 0) return 0;
        v = v * 5 + static_cast<char32_t>(d);
    }
    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    if (cp) *cp = v;
    return kForeignLength;
}

std::string toUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t cp = toUnicode(b);
        if (foreignDigit(b) >= 0 && foreignAt(s.substr(i), &cp)) i += kForeignLength - 1;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t cp = toUnicode(b);
        if (foreignDigit(b) >= 0 && foreignAt(s.substr(i), &cp)) i += kForeignLength - 1;
        n += utf8Bytes(cp);
    }
    return n;
}

std::string fromUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(fromUnicode(cp));
        i += len;
    }
    return out;
}

const std::array<uint8_t, 256>& lowerTable() {
    return tables().lower;
}
const std::array<uint8_t, 256>& upperTable() {
    return tables().upper;
}

char lowerChar(char c) {
    return static_cast<char>(tables().lower[static_cast<unsigned char>(c)]);
}
char upperChar(char c) {
    return static_cast<char>(tables().upper[static_cast<unsigned char>(c)]);
}

namespace {

// `s` through the case table `t`, whose ASCII part moves the letters from
// `first` to `first` + 25 by `shift`. Sixteen bytes at a time while they
// are ASCII, as most of a text is; the table for the rest.
void mapCase(std::string& s, const std::array<uint8_t, 256>& t, char first, char shift) {
    char* p = s.data();
    const size_t n = s.size();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi8(static_cast<char>(first - 1)),
                  above = _mm_set1_epi8(static_cast<char>(first + 26)), by = _mm_set1_epi8(shift);
    for (; i + 16 <= n; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(x)) {  // a byte from 0x80 up
            for (size_t k = i; k < i + 16; ++k)
                p[k] = static_cast<char>(t[static_cast<unsigned char>(p[k])]);
            continue;
        }
        // Signed compares hold for ASCII bytes.
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(x, below), _mm_cmplt_epi8(x, above));
        x = _mm_add_epi8(x, _mm_and_si128(letter, by));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), x);
    }
#else
    (void)first;
    (void)shift;
#endif
    for (; i < n; ++i) p[i] = static_cast<char>(t[static_cast<unsigned char>(p[i])]);
}

}  // namespace

void lowerInPlace(std::string& s) {
    mapCase(s, tables().lower, 'A', 32);
}
void upperInPlace(std::string& s) {
    mapCase(s, tables().upper, 'a', -32);
}
std::string toLower(std::string_view s) {
    std::string r(s);
    lowerInPlace(r);
    return r;
}
std::string toUpper(std::string_view s) {
    std::string r(s);
    upperInPlace(r);
    return r;
}

std::string properCase(std::string_view s, bool everyWord) {
    std::string out(s);
    bool start = true;
    for (char& ch : out) {
        ch = start ? upperChar(ch) : lowerChar(ch);
        start = everyWord && (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' ||
                              ch == '\r' || ch == '\0');
    }
    return out;
}

uint8_t orderRank(unsigned char c) {
    return tables().rank[c];
}

int compareEntries(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
    // Find the first differing byte quickly, then compare the two characters.
    // Eight bytes at a time; where they differ, the lowest differing bit of
    // the two words (little-endian) tells the byte, without a loop whose
    // exit no branch predictor guesses.
    size_t i = 0;
    while (i + 8 <= n) {
        uint64_t x, y;
        std::memcpy(&x, pa + i, 8);
        std::memcpy(&y, pb + i, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little) {
                i += static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
                const auto& r = tables().rank;
                return r[pa[i]] < r[pb[i]] ? -1 : 1;
            }
            break;
        }
        i += 8;
    }
    for (; i < n; ++i) {
        if (pa[i] != pb[i]) {
            const auto& r = tables().rank;
            return r[pa[i]] < r[pb[i]] ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::string_view trimLeftBlanks(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}
std::string_view trimRightBlanks(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}
std::string_view trimBlanks(std::string_view s) {
    return trimRightBlanks(trimLeftBlanks(s));
}

}  // namespace quenlor::text
