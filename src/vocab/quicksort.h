#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quenlor::vocab {

// Sorts list[min..max] in place in the vocabulary ordering; nothing happens
// when min >= max. Random pivots keep sorted input fast; the partition stops
// on equal entries, so long runs of equal (for example emptied) slots split
// evenly, and the pending ranges are kept on a stack of logarithmic depth.
void quicksort(std::vector<std::string>& list, int32_t min, int32_t max, std::mt19937& rng);

}  // namespace quenlor::vocab
