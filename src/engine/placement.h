#pragma once
// The last phase of a line's look-up: a found run's translation placed in
// the working line in place of its lemma.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/permutation.h"
#include "engine/search.h"

namespace quenlor::engine {

// The first occurrence of `what` in `in` from `from`, case-sensitive.
size_t findText(const std::string& in, std::string_view what, size_t from);

// Replaces every whole-word occurrence of `from` (blanks or the line's ends
// around it) by `to`, left to right, case-sensitively.
void replaceWords(std::string& line, std::string_view from, std::string_view to);

// What a placement reads besides the look-up record: the lemma as searched
// in the line and the notation cut from it (vocTesto, notaVoc, written), the
// switch "vocaboli con notazioni" and the segment separator; `built` is
// working storage, kept from placement to placement.
struct PlacementContext {
    std::string& vocTesto;
    std::string& notaVoc;
    bool notations;
    const std::string& separator;
    std::string& built;
    // A guess's marker ("¹ ") after every occurrence placed, not the first
    // alone ("somiglianze per parola", "usa radici").
    bool markEach = false;
};

// Places rec.TradCorr (with its notation and the markers) for every
// occurrence of rec.LemmaCorr in `fraseTrad`, each occurrence searched after
// the text the last placement put in. `residuo` counts the characters of the
// line not yet covered; true when it reaches 1 (the whole line is covered).
// `marked`, when given, counts the occurrences placed with the marker.
bool placeTranslation(std::string& fraseTrad, Random::LookupRecord& rec, PermutationState& perm,
                      const PlacementContext& ctx, int64_t& residuo, long* marked = nullptr);

}  // namespace quenlor::engine
