#pragma once
// The work of the advanced panel on the vocabulary table and on its two text
// areas, as plain functions. Texts are Windows-1252 bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/view.h"

namespace quenlor::pronunciation {

// The slots of the table by the lemma of their entry (the text before the
// first "="), so that the panel finds every entry of a lemma without reading
// the whole table. Slots are kept in ascending order; the index holds slot
// numbers only, so that an entry may be replaced or emptied in place: readers
// check each slot's current text.
class LemmaIndex {
public:
    // Slots 1 .. count of `table`; entries without "=" are left out.
    void build(vocab::View table);
    // Adds a slot past every slot indexed so far.
    void add(int32_t slot, std::string_view lemma);
    // Calls f(slot) in ascending order for the slots whose lemma may equal
    // `lemma` (equal hashes); f returns false to stop.
    template <typename F>
    void forEachCandidate(std::string_view lemma, F&& f) const {
        if (heads_.empty()) return;
        for (int32_t s = heads_[bucket(lemma)]; s != 0; s = next_[s])
            if (!f(s)) return;
    }
    bool built() const { return !heads_.empty(); }

private:
    size_t bucket(std::string_view lemma) const;
    std::vector<int32_t> heads_, tails_, next_;  // 0 ends a chain
    size_t mask_ = 0;
};

// The lemma of an entry: the text before its first "=", or the whole entry
// with `hasEquals` false when it has none.
struct Lemma {
    std::string_view text;
    bool hasEquals;
};
inline Lemma lemmaOf(std::string_view entry) {
    size_t p = entry.find('=');
    if (p == std::string_view::npos) return {entry, false};
    return {entry.substr(0, p), true};
}

// The compaction of a text area: each line trimmed of blanks, empty lines
// dropped, every kept line followed by CR LF. `kept` counts them.
std::string compactText(std::string_view text, int& kept);

// Alternating lines of `text` (lemma, translation, ...) split in two: the
// odd lines go to `first`, the even ones are appended to `second`, each with
// CR LF. A last line without a line break is moved like the others. When the
// number of lines is odd, `unpaired` is the last one (else it is emptied).
void splitAlternating(std::string_view text, std::string& first, std::string& second,
                      std::string& unpaired);

}  // namespace quenlor::pronunciation
