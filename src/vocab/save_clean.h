#pragma once
// The cleaning rules of the vocabulary save: which entries of the sorted
// table are written, and in what form.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "text/cp1252.h"
#include "vocab/entry.h"
#include "vocab/view.h"

namespace quenlor::vocab {

// Walks slots 1..count (sorted) and calls emit(line) for every line the save
// writes, in order, or emit(line, slot) with the slot it comes from; emit
// returns false to stop. The rules:
// - an empty slot, or one identical to the slot before it, is skipped;
// - an entry is written as lower case of (trimmed lemma "=" trimmed
//   translation), blanks being code 32 only; one whose trimmed lemma equals
//   its trimmed translation is skipped;
// - after an entry whose lemma holds "(", the next slot is dropped when it is
//   exactly (the lemma before "(") "=" (the translation): the plain twin of
//   an annotated entry;
// - an entry without "=" is written trimmed and in lower case like the
//   others, and skipped only when nothing is left after trimming.
// The slots themselves are not changed.
template <typename Emit>
bool cleanForSave(View slots, Emit&& emit) {
    const int32_t count = slots.count();
    std::string line;
    bool dropNext = false, prevDropped = false;
    for (int32_t i = 1; i <= count; ++i) {
        const bool dropped = dropNext;
        dropNext = false;
        std::string_view e = dropped ? std::string_view() : slots[i];
        std::string_view prev = (i == 1 || prevDropped) ? std::string_view() : slots[i - 1];
        prevDropped = dropped;
        if (e.empty() || e == prev) continue;
        auto sides = splitEntry(e);
        line.clear();
        if (!sides.hasEquals) {
            std::string_view whole = text::trimBlanks(e);
            if (whole.empty()) continue;
            line.append(whole);
        } else {
            std::string_view lemma = text::trimBlanks(sides.lemma);
            std::string_view translation = text::trimBlanks(sides.translation);
            if (lemma == translation) continue;
            size_t q = lemma.find('(');
            if (q != std::string_view::npos && i < count) {
                std::string_view next = slots[i + 1];
                if (next.size() == q + 1 + translation.size() &&
                    next.substr(0, q) == lemma.substr(0, q) && next[q] == '=' &&
                    next.substr(q + 1) == translation)
                    dropNext = true;
            }
            line.append(lemma).append("=").append(translation);
        }
        text::lowerInPlace(line);
        if constexpr (std::is_invocable_v<Emit&, std::string_view, int32_t>) {
            if (!emit(std::string_view(line), i)) return false;
        } else {
            if (!emit(std::string_view(line))) return false;
        }
    }
    return true;
}

// The lines the save writes for slots 1..count.
inline std::vector<std::string> cleanForSave(View slots) {
    std::vector<std::string> lines;
    cleanForSave(slots, [&](std::string_view l) {
        lines.emplace_back(l);
        return true;
    });
    return lines;
}

}  // namespace quenlor::vocab
