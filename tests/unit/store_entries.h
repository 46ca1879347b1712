#pragma once
// The entries of a store's slots 1..count, for comparing tables in tests.
#include <string>
#include <vector>

#include "vocab/store.h"

namespace quenlor_test {

inline std::vector<std::string> entries(const quenlor::vocab::Store& s) {
    std::vector<std::string> v;
    for (int32_t i = 1; i <= s.count(); ++i) v.emplace_back(s[i]);
    return v;
}

}  // namespace quenlor_test
