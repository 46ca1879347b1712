#include "vocab/sort_changes.h"

#include <algorithm>

#include "text/cp1252.h"

namespace quenlor::vocab {

void Store::sortAfterChanges(int32_t min, int32_t max, std::vector<int32_t> changed,
                             const std::function<void()>& sortAll) {
    min = std::max(min, 1);
    max = std::min(max, count_);
    if (min >= max) return;
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    std::erase_if(changed, [&](int32_t s) { return s < min || s > max; });
    const size_t n = static_cast<size_t>(max - min + 1);
    if (changed.size() * 4 > n) {
        sortAll();
        return;
    }
    auto compare = [this](Slot a, Slot b) { return text::compareEntries(bytes(a), bytes(b)); };
    Slot* list = slots_.data();

    // The unchanged entries must be in order among themselves.
    const Slot* last = nullptr;
    size_t k = 0;
    for (int32_t i = min; i <= max; ++i) {
        if (k < changed.size() && changed[k] == i) {
            ++k;
            continue;
        }
        if (last && compare(*last, list[i]) > 0) {
            sortAll();
            return;
        }
        last = &list[i];
    }

    if (changed.empty()) {
        compact();
        return;
    }
    // The changed entries are those that move, for the history.
    std::vector<Placed> before;
    if (reporting())
        for (int32_t s : changed) before.push_back({s, std::string(bytes(list[s]))});
    std::vector<Slot> moved;
    moved.reserve(changed.size());
    for (int32_t s : changed) moved.push_back(list[s]);
    std::sort(moved.begin(), moved.end(), [&](Slot a, Slot b) { return compare(a, b) < 0; });

    // Close up the unchanged entries at the front of the range, then merge
    // from the back so that nothing is overwritten before it is moved.
    int32_t write = min;
    k = 0;
    for (int32_t i = min; i <= max; ++i) {
        if (k < changed.size() && changed[k] == i) {
            ++k;
            continue;
        }
        list[write++] = list[i];
    }
    int32_t a = write - 1;  // last unchanged
    auto b = static_cast<int32_t>(moved.size()) - 1;
    for (int32_t out = max; b >= 0; --out) {
        if (a >= min && compare(list[a], moved[b]) > 0)
            list[out] = list[a--];
        else
            list[out] = moved[b--];
    }
    ordered_ = false;
    recordChange(false);
    compact();
    reportReorder(min, max, std::move(before));
}

}  // namespace quenlor::vocab
