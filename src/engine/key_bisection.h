#pragma once
// The second phase of a line's look-up: the bisection of every run's key,
// the keys that start at one slot searched together.
#include <vector>

#include "engine/key_index.h"
#include "engine/line_cut.h"
#include "engine/search.h"

namespace quenlor::engine {

// The keys of a line, indexed j * (maxRun + 1) + d for the key of words
// j .. j+d-1: storage kept from line to line.
struct LineKeys {
    std::vector<char> needed;  // the keys of the runs
    std::vector<Random::Bisection> where;
    std::vector<KeptResult> kept;  // for the keys found, their search's result when kept
    // With an index, the keys found (slot and words), as the index found them.
    struct Found {
        int j, d;
    };
    std::vector<Found> found;
    std::vector<char> todo;      // the keys still to bisect
    std::vector<int> deepest;    // by slot, the words of its longest key
    std::vector<uint64_t> hash;  // by slot, the keyHash of its next key
    std::vector<int> next;       // by slot, the words of its next key (0: none)
};

// The bisections of every run key of the line, into keys.where.
//
// With an index of the table, a key that no entry allows is not bisected:
// it is not found, and where[...] says nothing more of it (lastMid 0) unless
// `options.similarity` asks for the last probe, from which the similarity
// scan starts. The bisections run are taken from and left in the index,
// with the search's result (ScegliNotato's choice split) for the entries
// found.
// With `foundOnly` (the caller reads the records of the keys found alone,
// in keys.found) an index answers a regular line without setting the other
// keys' records, nor `needed`.
// With `wordProbes` the last probes are asked for the one-word keys alone
// (similarity by words).
void bisectKeys(const Line& line, Random::Table table, const Random::SearchOptions& options,
                KeyIndex* index, LineKeys& keys, bool foundOnly = false, bool wordProbes = false);

}  // namespace quenlor::engine
