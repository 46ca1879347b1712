#pragma once
// The reordering of a missing run in a line's look-up (permutaEl with the
// orderings' bisections shared), keeping its storage from run to run.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/permutation.h"
#include "engine/search.h"
#include "engine/shared_bisection.h"
#include "engine/similarity_scan.h"

namespace quenlor::engine {

class RunPermuter {
public:
    // What the groups of each prefix came to, for the line: overlapping runs
    // meet the same prefixes.
    using Memo = std::unordered_map<std::string, Random::GroupOutcome>;

    // A new line: what was learnt of the last one no longer holds.
    void startLine() { memo_.clear(); }

    // permutaEl on the run in record.ParolaRic, leaving in the record and
    // `perm` what the literal permutaEl leaves.
    void permute(Random::Table table, Random::LookupRecord& record, PermutationState& perm,
                 const Random::SearchOptions& search, double permutationLimit,
                 Random::SimilarityScan& scan);

private:
    Memo memo_;
    std::vector<std::string> prefixes_;
};

}  // namespace quenlor::engine
