// The pronunciation file reader and the sort that writes the fragments back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "pronunciation/fragment_file.h"
#include "vocab/vocabulary_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = quenlor_fuzz::scratchFile(".PRC");
    quenlor_fuzz::writeFile(path, data, size);
    std::vector<std::string> lines;
    std::string error;
    if (!quenlor::vocab::loadLines(path, lines, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const size_t n = lines.size();
    auto sorted = quenlor::pronunciation::sortFragments(lines);
    if (sorted.size() != n) std::abort();
    for (size_t i = 1; i < n; ++i)
        if (sorted[i - 1].size() < sorted[i].size()) std::abort();  // longest first
    auto written = quenlor::pronunciation::fragmentFileLines(sorted);
    if (written.size() > n) std::abort();
    return 0;
}
