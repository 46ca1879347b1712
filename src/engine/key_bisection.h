#pragma once
// The second phase of a line's look-up: the bisection of every run's key,
// the keys that start at one slot searched together.
#include <vector>

#include "engine/line_cut.h"
#include "engine/search.h"

namespace quenlor::engine {

// The bisections of every run key of the line: for the key of words
// j .. j+d-1, where[j * (maxRun + 1) + d]. `needed` marks the keys (same
// index); both are storage kept from line to line.
void bisectKeys(const Line& line, Random::Table table, std::vector<char>& needed,
                std::vector<Random::Bisection>& where);

}  // namespace quenlor::engine
