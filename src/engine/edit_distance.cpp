#include "engine/edit_distance.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace quenlor::engine::Random {
namespace {

// Myers' bit-parallel edit distance, pattern of 1 to 64 characters.
int myers(std::string_view pattern, std::string_view textSide) {
    // One mask per character, on the stack and left uncleared: only the
    // slots of characters that occur are set, and only those are read.
    std::array<uint64_t, 256> peq;
    const size_t m = pattern.size();
    for (char ch : textSide) peq[static_cast<unsigned char>(ch)] = 0;
    for (char ch : pattern) peq[static_cast<unsigned char>(ch)] = 0;
    for (size_t i = 0; i < m; ++i) peq[static_cast<unsigned char>(pattern[i])] |= uint64_t(1) << i;
    uint64_t pv = m == 64 ? ~uint64_t(0) : (uint64_t(1) << m) - 1;
    uint64_t mv = 0;
    const uint64_t top = uint64_t(1) << (m - 1);
    int score = static_cast<int>(m);
    for (char ch : textSide) {
        const uint64_t eq = peq[static_cast<unsigned char>(ch)];
        const uint64_t xv = eq | mv;
        const uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
        uint64_t ph = mv | ~(xh | pv);
        uint64_t mh = pv & xh;
        if (ph & top)
            ++score;
        else if (mh & top)
            --score;
        ph = (ph << 1) | 1;
        mh <<= 1;
        pv = mh | ~(xv | ph);
        mv = ph & xv;
    }
    return score;
}

// Two rows of the distance matrix (the exact distance, any lengths).
int rowsDistance(std::string_view a, std::string_view b) {
    std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

// The distance when it is at most `t`, otherwise t + 1: only the cells
// within t of the diagonal can hold a value up to t, and the search stops
// once a whole row of the band exceeds t.
int bandDistance(std::string_view a, std::string_view b, int t) {
    const size_t n = a.size(), m = b.size();
    if ((n > m ? n - m : m - n) > size_t(t)) return t + 1;
    const int over = t + 1;
    const size_t w = static_cast<size_t>(t);
    std::vector<int> prev(m + 2, over), cur(m + 2, over);
    for (size_t j = 0; j <= std::min(m, w); ++j) prev[j] = static_cast<int>(j);
    for (size_t i = 1; i <= n; ++i) {
        const size_t lo = i > w ? i - w : 1, hi = std::min(m, i + w);
        cur[lo - 1] = lo == 1 && i <= w ? static_cast<int>(i) : over;
        int rowMin = cur[lo - 1];
        for (size_t j = lo; j <= hi; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int v = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
            cur[j] = v > over ? over : v;
            rowMin = std::min(rowMin, cur[j]);
        }
        cur[hi + 1] = over;  // the next row reads one cell further right
        if (rowMin > t) return over;
        std::swap(prev, cur);
    }
    return std::min(prev[m], over);
}

// The exact distance when `limit` < 0; otherwise the distance if it is at
// most `limit`, and some larger number when it is not.
int distance(std::string_view a, std::string_view b, int limit) {
    if (a.empty()) return static_cast<int>(std::min<size_t>(b.size(), INT_MAX));
    if (b.empty()) return static_cast<int>(std::min<size_t>(a.size(), INT_MAX));
    if (a.size() > b.size()) std::swap(a, b);
    if (a.size() <= 64) return myers(a, b);
    if (limit >= 0 && size_t(limit) < b.size()) return bandDistance(a, b, limit);
    return rowsDistance(a, b);
}

}  // namespace

int16_t MinimoTre(int16_t x, int16_t y, int16_t z) {
    int16_t m = x;
    if (y < m) m = y;
    if (z < m) m = z;
    return m;
}

int boundedDistance(std::string_view a, std::string_view b, int limit) {
    return distance(a, b, limit);
}

int16_t DistanzaEdit(std::string_view a, std::string_view b) {
    if (a.empty()) return static_cast<int16_t>(std::min<size_t>(b.size(), 32767));
    if (b.empty()) return static_cast<int16_t>(std::min<size_t>(a.size(), 32767));
    if (std::min(a.size(), b.size()) <= 64 || std::max(a.size(), b.size()) > 32767)
        return static_cast<int16_t>(std::min(distance(a, b, -1), 32767));
    // Long strings: the rows of the matrix on 16 bits (no cell can pass the
    // longer length, so nothing overflows).
    std::vector<int16_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int16_t>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int16_t>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int16_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            cur[j] =
                MinimoTre(static_cast<int16_t>(prev[j] + 1), static_cast<int16_t>(cur[j - 1] + 1),
                          static_cast<int16_t>(prev[j - 1] + cost));
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

}  // namespace quenlor::engine::Random
