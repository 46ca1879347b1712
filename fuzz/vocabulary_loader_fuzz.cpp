// The vocabulary loader on any file: it must refuse or read it, never crash
// or read past a line's limit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "vocab/vocabulary_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = quenlor_fuzz::scratchFile(".voc");
    quenlor_fuzz::writeFile(path, data, size);
    // A small limit as well, so that stopping at the limit is reached too.
    for (int32_t limit : {3, 500000}) {
        quenlor::vocab::Store slots;
        auto r = quenlor::vocab::loadVocabulary(path, slots, limit);
        if (r.count < 0 || r.count > limit || r.count != slots.count()) std::abort();
        for (int32_t i = 1; i <= r.count; ++i)
            if (slots[i].size() > quenlor::vocab::kMaxEntryLength + 1) std::abort();
    }
    return 0;
}
