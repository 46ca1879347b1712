#pragma once
// Reordering the words of a run that has no entry: permuta generates the
// orderings of an index string, permutaEl tries each ordering of a run
// against the vocabulary. Texts are Windows-1252 bytes.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/random.h"

namespace quenlor::engine {

inline const std::string kMarcaPerm = "\xB2 ";  // superscript two and a blank

// More words than this are never permuted: the index string names each word
// by one digit, and 10! orderings would block the window for minutes.
constexpr size_t kMaxPermutedWords = 9;

// Calls `leaf` with every complete ordering prefisso + (an arrangement of
// resto). Swaps stay in force inside resto, which the call changes; with
// distinct characters the orderings come in ascending lexicographic order.
void permuta(const std::string& prefisso, std::string& resto,
             const std::function<void(const std::string&)>& leaf);

// The strings of permutaEl that outlast one call.
struct PermutationState {
    std::array<std::string, 11> parolePerm;  // slots 1..10: the words, each with its trailing blank
    std::string permVoc, permTrad;           // the last ordering found
    std::string marcaPerm;                   // "² " after a success
};

// The start of permutaEl: parolePerm emptied and filled with the words of
// the run (trimmed, plus one blank, cut after each blank; at most ten kept).
// Returns the number of words.
size_t cutRunWords(std::string_view run, std::array<std::string, 11>& parolePerm);

// True when a run of `words` words is permuted with `limit` in Text3: the
// index string ("123...") is no longer than the limit, and no more than
// kMaxPermutedWords words.
bool permutable(size_t words, double limit);

// permutaEl on record.ParolaRic. `search` runs RicercaVoc on
// record.ParolaRic, leaving its results in the record. On return
// LemmaCorr/TradCorr hold the last ordering found with a space in it,
// exactly an entry's lemma and different from the run (empty if none), and
// ParolaRic the last ordering tried.
void permutaEl(Random::LookupRecord& record, double limit, PermutationState& state,
               const std::function<void(Random::LookupRecord&)>& search);

}  // namespace quenlor::engine
