#include "vocab/quicksort.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "text/cp1252.h"

namespace quenlor::vocab {
namespace {

constexpr int32_t kSmall = 16;

template <class Less>
void insertionSort(Slot* v, int32_t lo, int32_t hi, const Less& less) {
    for (int32_t i = lo + 1; i <= hi; ++i) {
        if (!less(v[i], v[i - 1])) continue;
        const Slot x = v[i];
        int32_t j = i;
        do {
            v[j] = v[j - 1];
            --j;
        } while (j > lo && less(x, v[j - 1]));
        v[j] = x;
    }
}

template <class Less>
int32_t medianOf3(const Slot* v, int32_t a, int32_t b, int32_t c, const Less& less) {
    if (less(v[a], v[b])) return less(v[b], v[c]) ? b : (less(v[a], v[c]) ? c : a);
    return less(v[a], v[c]) ? a : (less(v[b], v[c]) ? c : b);
}

}  // namespace

void Store::quicksort(int32_t min, int32_t max, std::mt19937& rng) {
    min = std::max(min, 1);
    max = std::min(max, count_);
    if (min >= max) return;
    const char* arena = arena_.data();
    auto less = [arena](Slot a, Slot b) {
        return text::compareEntries({arena + a.offset, a.length}, {arena + b.offset, b.length}) < 0;
    };
    Slot* list = slots_.data();
    // A table already in order (the usual case after a rewrite that moved
    // nothing) costs one pass; equal entries are identical, so the result is
    // the same either way.
    if (std::is_sorted(list + min, list + max + 1, less)) {
        compact();
        return;
    }
    // What the sort moves, for the history.
    const int32_t first = min, last = max;
    std::vector<Placed> moved;
    if (reporting()) moved = outOfOrder(min, max);
    // Deleted entries are empty, the smallest of all: gather them at the
    // front in one pass and sort only the rest.
    min = static_cast<int32_t>(
        std::partition(list + min, list + max + 1, [](Slot s) { return s.length == 0; }) - list);

    std::vector<std::pair<int32_t, int32_t>> pending;
    int32_t lo = min, hi = max;
    for (;;) {
        while (hi - lo > kSmall) {
            std::uniform_int_distribution<int32_t> pick(lo, hi);
            std::swap(list[lo], list[medianOf3(list, pick(rng), pick(rng), pick(rng), less)]);
            const Slot pivot = list[lo];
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
        insertionSort(list, lo, hi, less);
        if (pending.empty()) break;
        std::tie(lo, hi) = pending.back();
        pending.pop_back();
    }
    ordered_ = false;
    recordChange(false);
    compact();
    reportReorder(first, last, std::move(moved));
}

}  // namespace quenlor::vocab
