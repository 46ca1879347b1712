#include "vocab/quicksort.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "text/cp1252.h"

namespace quenlor::vocab {
namespace {

constexpr int32_t kSmall = 16;

inline bool less(const std::string& a, const std::string& b) {
    return text::compareEntries(a, b) < 0;
}

void insertionSort(std::vector<std::string>& v, int32_t lo, int32_t hi) {
    for (int32_t i = lo + 1; i <= hi; ++i) {
        if (!less(v[i], v[i - 1])) continue;
        std::string x = std::move(v[i]);
        int32_t j = i;
        do {
            v[j] = std::move(v[j - 1]);
            --j;
        } while (j > lo && less(x, v[j - 1]));
        v[j] = std::move(x);
    }
}

int32_t medianOf3(const std::vector<std::string>& v, int32_t a, int32_t b, int32_t c) {
    if (less(v[a], v[b])) return less(v[b], v[c]) ? b : (less(v[a], v[c]) ? c : a);
    return less(v[a], v[c]) ? a : (less(v[b], v[c]) ? c : b);
}

}  // namespace

void quicksort(std::vector<std::string>& list, int32_t min, int32_t max, std::mt19937& rng) {
    if (min < 0) min = 0;
    if (max >= static_cast<int32_t>(list.size())) max = static_cast<int32_t>(list.size()) - 1;
    if (min >= max) return;
    // Deleted entries are empty strings, the smallest of all: gather them at
    // the front in one pass and sort only the rest.
    auto firstFull = std::partition(list.begin() + min, list.begin() + max + 1,
                                    [](const std::string& s) { return s.empty(); });
    min = static_cast<int32_t>(firstFull - list.begin());

    std::vector<std::pair<int32_t, int32_t>> pending;
    int32_t lo = min, hi = max;
    for (;;) {
        while (hi - lo > kSmall) {
            std::uniform_int_distribution<int32_t> pick(lo, hi);
            std::swap(list[lo], list[medianOf3(list, pick(rng), pick(rng), pick(rng))]);
            const std::string& pivot = list[lo];
            int32_t i = lo, j = hi + 1;
            for (;;) {
                while (less(list[++i], pivot))
                    if (i == hi) break;
                while (less(pivot, list[--j])) {
                }
                if (i >= j) break;
                std::swap(list[i], list[j]);
            }
            std::swap(list[lo], list[j]);
            // [lo, j-1] <= pivot = list[j] <= [j+1, hi]: go on with the
            // smaller side and keep the larger one for later.
            if (j - lo < hi - j) {
                pending.emplace_back(j + 1, hi);
                hi = j - 1;
            } else {
                pending.emplace_back(lo, j - 1);
                lo = j + 1;
            }
        }
        insertionSort(list, lo, hi);
        if (pending.empty()) break;
        std::tie(lo, hi) = pending.back();
        pending.pop_back();
    }
}

}  // namespace quenlor::vocab
