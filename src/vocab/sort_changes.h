#pragma once
// Ordering a table in which only a few slots changed since it was last in
// order: the changed entries are sorted and merged into the others.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quenlor::vocab {

// Sorts list[min..max] in the vocabulary ordering. `changed` names the slots
// (any order, repeats allowed) whose entries may be out of place. When the
// other slots are in order, only the changed ones are sorted and then merged;
// otherwise `sortAll` sorts the whole range. The ordering is total (distinct
// entries never compare equal), so both give the same table.
void sortAfterChanges(std::vector<std::string>& list, int32_t min, int32_t max,
                      std::vector<int32_t> changed, const std::function<void()>& sortAll);

}  // namespace quenlor::vocab
